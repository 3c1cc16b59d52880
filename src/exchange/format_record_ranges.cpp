#include "exchange/format_record_ranges.h"

#include "boxes/box_kind.h"
#include "boxes/page_geometry.h"
#include "platform/runtime/vb_runtime.h"
#include "store/format_params.h"
#include "store/format_value_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace exchange {
namespace {

// A number field as the store will hold it. An empty one (or blanks) is
// nothing, 0 to every reader; any other must be a number text through and
// through, or it is no number at all (NaN, outside every limit): Val
// would read "1.#INF" as 1 and "inf" as 0, and the store would hold a
// number the file never said.
double Number(const RecordFields& fields, int field) {
    const QString& text = fields[field];
    if (!ReadsAsNumber(text))
        return std::numeric_limits<double>::quiet_NaN();
    return FieldNumber(text);
}

// The first number field, of any column, that is no number text.
QString NotANumber(const RecordFields& fields) {
    for (int f = 0; f < kRecordFields; ++f)
        if (IsNumberField(f) && !ReadsAsNumber(fields[f]))
            return QStringLiteral("字段%1的值“%2”不是数字").arg(RecordColumns()[f], fields[f].left(40));
    return QString();
}

int FieldOfColumn(const QString& column) {
    const auto& columns = RecordColumns();
    return int(std::find(columns.begin(), columns.end(), column) - columns.begin());
}

QString OutOfRange(int field, const QString& text, store::FormatValue value) {
    return QStringLiteral("字段%1的值“%2”超出本程序可设定的范围（%3）")
        .arg(RecordColumns()[field], text.left(40), store::LimitRangeText(value));
}

}  // namespace

bool IsNumberField(int field) {
    return field != kFieldLBL && field != kFieldFName && field != kFieldMem &&
           (field < kFieldFBold || field > kFieldFStrikethru);
}

bool ReadsAsNumber(const QString& text) { return platform::ValReadsWhole(text); }

QString RecordRangeRefusal(const RecordFields& fields) {
    const double kind = Number(fields, kFieldClas);
    if (!store::WithinLimit(store::FormatValue::BoxKind, kind))
        return QStringLiteral("字段Clas的值“%1”不是输入框的种类（0～4）").arg(fields[kFieldClas].left(40));
    const bool whole = fields[kFieldLBL] == store::kWholeFormatLabel;
    const bool line = int(kind) == boxes::kLineBox;
    const auto fault = store::FirstValueFault(whole, line, [&](const QString& column) {
        return Number(fields, FieldOfColumn(column));
    });
    if (fault)
        return OutOfRange(FieldOfColumn(fault->column), fields[FieldOfColumn(fault->column)], fault->value);
    if (const QString why = NotANumber(fields); !why.isEmpty())
        return why;
    // A page the canvas cannot draw is judged by its height, as the
    // dialog that sets it asks for the ratio last.
    if (whole && !boxes::IsDrawablePageSize(Number(fields, kFieldW), Number(fields, kFieldH)))
        return QStringLiteral("字段H的值“%1”与宽度之比超出1：20到20：1").arg(fields[kFieldH].left(40));
    return QString();
}

bool NumbersWithinLimits(bool whole, const RecordNumbers& numbers) {
    for (int f = 0; f < kRecordFields; ++f)
        if (IsNumberField(f) && std::isnan(numbers[f]))
            return false;
    const double kind = numbers[kFieldClas];
    if (!store::WithinLimit(store::FormatValue::BoxKind, kind))
        return false;
    const bool line = int(kind) == boxes::kLineBox;
    if (store::FirstValueFault(whole, line, [&](const QString& column) { return numbers[FieldOfColumn(column)]; }))
        return false;
    return !whole || boxes::IsDrawablePageSize(numbers[kFieldW], numbers[kFieldH]);
}

QString RecordBoxName(const RecordFields& fields) {
    if (fields[kFieldLBL] == store::kWholeFormatLabel)
        return QStringLiteral("单据整体格式参数");
    const QString firstLine = fields[kFieldLBL].section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    return QStringLiteral("输入框“%1”（ID %2）").arg(firstLine.left(40), fields[kFieldID]);
}

QString ContentRangeRefusal(const FormatFileContent& content) {
    for (const RecordFields& fields : content.records)
        if (const QString why = RecordRangeRefusal(fields); !why.isEmpty())
            return RecordBoxName(fields) + QStringLiteral("的") + why;
    return QString();
}

}  // namespace exchange
