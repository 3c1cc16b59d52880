#include "exchange/format_record_ranges.h"

#include "boxes/box_kind.h"
#include "boxes/page_geometry.h"
#include "store/format_params.h"

#include <cmath>

namespace exchange {
namespace {

// Identities are SQLite row ids read through a double: whole and exact.
constexpr double kMaxId = 9007199254740992.0;  // 2^53
// `SpacingAlign`: a spacing below 1000 mm plus 1000 for each of the
// alignments 0 to 2.
constexpr double kMaxSpacingAlign = 3000;
// `BoxDataType` codes and their packed counts (114.05, 306, 208) and line
// border styles are all below this.
constexpr double kMaxDataType = 1000;
constexpr double kMaxColor = 0xFFFFFF;
constexpr int kMaxLabelSide = 3;

double Number(const RecordFields& fields, int field) { return FieldNumber(fields[field]); }

bool Whole(double v) { return std::isfinite(v) && v == std::floor(v); }

// Written so that NaN is outside every range.
bool Within(double v, double low, double high) { return v >= low && v <= high; }

QString OutOfRange(int field, const QString& text) {
    return QStringLiteral("字段%1的值“%2”超出本程序可设定的范围").arg(RecordColumns()[field], text.left(40));
}

// `RelationLink`: 0 or a box's identity, negated for "相关".
bool IsRelationLink(double v) { return v == 0 || (Whole(v) && Within(std::fabs(v), 1, kMaxId)); }

// `SumLink`: a relation link, or an identity with the 0.1 mark of "取负".
bool IsSumLink(double v) {
    if (IsRelationLink(v))
        return true;
    const double magnitude = std::fabs(v);
    const double whole = std::floor(magnitude);
    return Within(whole, 1, kMaxId) && std::fabs(magnitude - whole - 0.1) < 1e-6;
}

QString WholeRowRefusal(const RecordFields& fields) {
    for (int field : {kFieldX, kFieldY})
        if (!Within(Number(fields, field), -kMaxFormatLengthMm, kMaxFormatLengthMm))
            return OutOfRange(field, fields[field]);
    const double w = Number(fields, kFieldW);
    const double h = Number(fields, kFieldH);
    if (!Within(w, 0, kMaxFormatLengthMm))
        return OutOfRange(kFieldW, fields[kFieldW]);
    if (!Within(h, 0, kMaxFormatLengthMm) || !boxes::IsDrawablePageSize(w, h))
        return OutOfRange(kFieldH, fields[kFieldH]);
    if (!Within(Number(fields, kFieldColor), 0, kMaxScreenWidthTwips))
        return OutOfRange(kFieldColor, fields[kFieldColor]);
    return QString();
}

// A line keeps its two end points in X, Y, W and H; dragged, they may
// leave the page on any side. Any other box stands on the page (positions
// from 0) with a size from 0: the canvas keeps a thousandth of a
// millimetre, so a box squeezed to nothing stores 0.
QString PlaceRefusal(const RecordFields& fields, bool line) {
    for (int field : {kFieldX, kFieldY, kFieldW, kFieldH})
        if (!Within(Number(fields, field), line ? -kMaxFormatLengthMm : 0, kMaxFormatLengthMm))
            return OutOfRange(field, fields[field]);
    return QString();
}

QString BoxRowRefusal(const RecordFields& fields, double kind) {
    const double side = Number(fields, kFieldDir);
    if (!Whole(side) || !Within(side, 0, kMaxLabelSide))
        return OutOfRange(kFieldDir, fields[kFieldDir]);
    if (const QString place = PlaceRefusal(fields, kind == double(boxes::kLineBox)); !place.isEmpty())
        return place;
    const struct {
        int field;
        double low, high;
    } ranges[] = {
        {kFieldS, -kMaxFormatLengthMm, kMaxFormatLengthMm},
        {kFieldL, -kMaxSpacingAlign, kMaxSpacingAlign},
        {kFieldFSize, 0, kMaxFontPoints},
        {kFieldCash, 0, kMaxDataType},
    };
    for (const auto& r : ranges)
        if (!Within(Number(fields, r.field), r.low, r.high))
            return OutOfRange(r.field, fields[r.field]);
    const double color = Number(fields, kFieldColor);
    if (!Whole(color) || !Within(color, 0, kMaxColor))
        return OutOfRange(kFieldColor, fields[kFieldColor]);
    for (int field : {kFieldRCtl, kFieldRCtl1})
        if (!IsRelationLink(Number(fields, field)))
            return OutOfRange(field, fields[field]);
    for (int field : {kFieldSumID, kFieldSumID1})
        if (!IsSumLink(Number(fields, field)))
            return OutOfRange(field, fields[field]);
    return QString();
}

}  // namespace

QString RecordRangeRefusal(const RecordFields& fields) {
    const double kind = Number(fields, kFieldClas);
    if (!Whole(kind) || !Within(kind, 0, boxes::kBoxKindCount - 1))
        return QStringLiteral("字段Clas的值“%1”不是输入框的种类（0～4）").arg(fields[kFieldClas].left(40));
    if (fields[kFieldLBL] == store::kWholeFormatLabel)
        return WholeRowRefusal(fields);
    return BoxRowRefusal(fields, kind);
}

}  // namespace exchange
