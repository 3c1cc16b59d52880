#include "exchange/format_store.h"

#include "exchange/format_record_ranges.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"
#include "store/format_params.h"
#include "store/format_value_limits.h"
#include "store/save_fmt_as.h"
#include "store/transaction_failure.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace exchange {
namespace {

const QString kCustomKeyMark = QStringLiteral("自定义类型");
// The key prefix compared as the store compares names, "%" and "_" plain.
const QString kKeysWithPrefix = QStringLiteral("substr(Var, 1, length(?)) = ? COLLATE NOCASE");

bool IsBoolColumn(int field) { return field >= kFieldFBold && field <= kFieldFStrikethru; }
bool IsTextColumn(int field) { return field == kFieldLBL || field == kFieldFName || field == kFieldMem; }

// A number column's value as the store holds it. What is no finite number
// is written as the store shows it ("Inf", "-Inf", "abc", "''" for an
// empty text), never as a number read from it ("1.#INF" reads back as 1,
// "abc" became 0): the checks of the limits then judge the stored value
// itself, and the message quotes it.
QString StoredNumberText(const QVariant& value) {
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong) {
        const double number = value.toDouble();
        if (std::isinf(number))
            return number > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
        return platform::NumText(number);
    }
    const QString text = value.toString();
    return text.trimmed().isEmpty() ? QStringLiteral("'%1'").arg(text) : text;
}

QString FieldText(int field, const QVariant& value) {
    if (value.isNull())
        return QString();
    if (IsBoolColumn(field))
        return platform::BoolText(value.toBool());
    if (IsTextColumn(field))
        return value.toString();
    return StoredNumberText(value);
}

// The `WholeFormatRow` holds the page, the offsets and the screen width;
// its other columns are read by nothing and set by nothing the clerk can
// reach, so a damaged value there could never be mended by a save. Such a
// value is left out of the file (the import stores nothing there) rather
// than written as a number it is not, or keeping the format from export.
void DropUnreadWholeRowValues(RecordFields& fields) {
    if (fields[kFieldLBL] != store::kWholeFormatLabel)
        return;
    const std::vector<store::ColumnLimit> held = store::RowColumnLimits(true, false);
    for (int f = 1; f < kRecordFields; ++f) {
        const bool isHeld = std::any_of(held.begin(), held.end(), [&](const store::ColumnLimit& c) {
            return c.column == RecordColumns()[f];
        });
        if (IsNumberField(f) && !isHeld && !ReadsAsNumber(fields[f]))
            fields[f].clear();
    }
}

// Where each field's column stands in the rows, looked up once for all of
// them. A column the store lacks is -1, which the row's read refuses.
using ColumnIndexes = std::array<int, kRecordFields>;

store::Recordset OpenFormatRows(const QString& name) {
    return store::OpenRs(QStringLiteral("SELECT * FROM Fmt WHERE Fmt=? ORDER BY ID"), {name});
}

ColumnIndexes IndexesOf(const store::Recordset& rows) {
    ColumnIndexes indexes;
    for (int f = 0; f < kRecordFields; ++f)
        indexes[f] = rows.FieldIndex(RecordColumns()[f]);
    return indexes;
}

// The current row's fields as the file writes them.
RecordFields RowFields(const store::Recordset& rows, const ColumnIndexes& columns) {
    RecordFields fields;
    for (int f = 0; f < kRecordFields; ++f)
        fields[f] = FieldText(f, rows.Field(columns[f]));
    DropUnreadWholeRowValues(fields);
    return fields;
}

// A number column's stored value as the limits judge it: nothing is 0, as
// its empty field reads; a finite number is itself; anything else (a
// text, an infinity) NaN, which sends the row to the judgement of its text.
double StoredNumber(const QVariant& value) {
    if (value.isNull())
        return 0;
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::LongLong)
        return std::numeric_limits<double>::quiet_NaN();
    const double number = value.toDouble();
    return std::isfinite(number) ? number : std::numeric_limits<double>::quiet_NaN();
}

RecordNumbers RowNumbers(const store::Recordset& rows, const ColumnIndexes& columns) {
    RecordNumbers numbers{};
    for (int f = 0; f < kRecordFields; ++f)
        if (IsNumberField(f))
            numbers[f] = StoredNumber(rows.Field(columns[f]));
    return numbers;
}

// A link column's value as a file field reads.
double LinkValue(const QString& field) { return FieldNumber(field); }

// What a number field goes into its column as. An empty field is how the
// export writes a column that held nothing (and how a record of an older
// file without `SumID1` and `RCtl1` ends): it goes back as nothing, not as
// 0, since the store tells the two apart: a `WholeFormatRow` whose screen
// width is 0 was saved on the old screen and has its fonts scaled, one
// without a width has not; a row without a kind is in no list of boxes
// chosen by kind.
QVariant FieldValue(int field, const QString& text) {
    if (IsBoolColumn(field))
        return FieldBool(text);
    if (IsTextColumn(field))
        return text;  // LBL and Mem hold their line breaks already
    if (text.isEmpty())
        return QVariant();
    if (field == kFieldDir)
        return platform::TryCInt(FieldNumber(text)).value_or(0);
    return FieldNumber(text);
}

QString InsertSql() {
    QStringList columns{QStringLiteral("Fmt")};
    for (int f = 1; f < kRecordFields; ++f)
        columns << RecordColumns()[f];
    return QStringLiteral("INSERT INTO Fmt(%1) VALUES(?%2)").arg(columns.join(','), QStringLiteral(",?").repeated(kRecordFields - 1));
}

std::vector<qint64> InsertRows(const QString& name, const FormatFileContent& content) {
    const QString sql = InsertSql();
    std::vector<qint64> ids;
    ids.reserve(content.records.size());
    for (const RecordFields& fields : content.records) {
        QVariantList values{name};
        for (int f = 1; f < kRecordFields; ++f)
            values << FieldValue(f, fields[f]);
        store::ExecuteSQL(sql, values);
        ids.push_back(store::OpenRs(QStringLiteral("SELECT last_insert_rowid()")).Field(0).toLongLong());
    }
    return ids;
}

// The writer's identity of a record. One no store could have given (a
// damaged or hostile file) becomes -1, which no link names.
qint64 OldId(const QString& field) {
    const double id = platform::Fix(FieldNumber(field));
    return id >= 1 && id < 9.0e15 ? qint64(id) : -1;
}

void MoveLinks(const FormatFileContent& content, const std::vector<qint64>& newIds) {
    std::vector<qint64> oldIds;
    for (const RecordFields& fields : content.records)
        oldIds.push_back(OldId(fields[kFieldID]));
    static const int kLinks[] = {kFieldRCtl, kFieldRCtl1, kFieldSumID, kFieldSumID1};
    for (size_t i = 0; i < content.records.size(); ++i) {
        QVariantList values;
        bool moved = false;
        for (int field : kLinks) {
            const double old = LinkValue(content.records[i][field]);
            const double now = RemapLink(old, oldIds, newIds);
            moved = moved || now != old;
            // An empty link stays empty when another of the row moves.
            values << (content.records[i][field].isEmpty() ? QVariant() : QVariant(now));
        }
        if (!moved)
            continue;
        values << newIds[i];
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET RCtl=?, RCtl1=?, SumID=?, SumID1=? WHERE ID=?"), values);
    }
}

// The file's custom contents replace the name's: a key given twice keeps
// its last value, as setting it twice would.
void WriteCustoms(const QString& name, const FormatFileContent& content) {
    const QString prefix = FormatKeyPrefix(name);
    store::ExecuteSQL(QStringLiteral("DELETE FROM 参数 WHERE ") + kKeysWithPrefix, {prefix, prefix});
    QStringList order;
    QHash<QString, QString> values;
    for (const CustomContent& custom : content.customs) {
        if (!values.contains(custom.key))
            order << custom.key;
        values.insert(custom.key, custom.value);
    }
    for (const QString& key : order)
        store::ExecuteSQL(QStringLiteral("INSERT INTO 参数(Var, Con) VALUES(?, ?)"), {prefix + key, values.value(key)});
}

}  // namespace

QString FormatKeyPrefix(const QString& name) { return name + QStringLiteral("=>"); }

FormatFileContent ReadFormatForFile(const QString& name) {
    FormatFileContent content;
    content.name = name;
    store::Recordset rows = OpenFormatRows(name);
    const ColumnIndexes columns = IndexesOf(rows);
    for (; !rows.Eof(); rows.MoveNext())
        content.records.push_back(RowFields(rows, columns));
    const QString prefix = FormatKeyPrefix(name);
    store::Recordset keys = store::OpenRs(
        QStringLiteral("SELECT Var, Con FROM 参数 WHERE ") + kKeysWithPrefix + QStringLiteral(" ORDER BY rowid"),
        {prefix, prefix});
    for (; !keys.Eof(); keys.MoveNext()) {
        const QString key = keys.Field(0).toString().mid(prefix.size());
        if (key.contains(kCustomKeyMark))
            content.customs.push_back({key, keys.Field(1).toString()});
    }
    return content;
}

QString StoredFormatRangeRefusal(const QString& name) {
    store::Recordset rows = OpenFormatRows(name);
    const ColumnIndexes columns = IndexesOf(rows);
    for (; !rows.Eof(); rows.MoveNext()) {
        const bool whole = rows.Field(columns[kFieldLBL]).toString() == store::kWholeFormatLabel;
        if (NumbersWithinLimits(whole, RowNumbers(rows, columns)))
            continue;
        const RecordFields fields = RowFields(rows, columns);
        if (const QString why = RecordRangeRefusal(fields); !why.isEmpty())
            return RecordBoxName(fields) + QStringLiteral("的") + why;
    }
    return QString();
}

QString ContentRefusal(const FormatFileContent& content) {
    for (size_t i = 0; i < content.records.size(); ++i) {
        const QString why = RecordRefusal(content.records[i]);
        if (!why.isEmpty())
            return QStringLiteral("第%1条记录（ID %2）%3").arg(i + 1).arg(content.records[i][kFieldID], why);
    }
    for (const CustomContent& custom : content.customs) {
        const QString why = CustomRefusal(custom);
        if (!why.isEmpty())
            return why;
    }
    // A number the reader refuses: made before its dialog knew the limit,
    // or in a damaged store.
    return ContentRangeRefusal(content);
}

double RemapLink(double value, const std::vector<qint64>& oldIds, const std::vector<qint64>& newIds) {
    if (value == 0)
        return value;
    const double magnitude = std::fabs(value);
    const double whole = std::floor(magnitude);
    // The add-negated mark of a `SumLink`: a tenth above the identity,
    // within what the text form of the number can hold. Any other fraction
    // (a typed 7.5 an older dialog let through) marks it too, and is kept
    // as the file's text writes it.
    const bool marked = std::fabs(magnitude - whole - 0.1) < 1e-6;
    for (size_t k = 0; k < oldIds.size() && k < newIds.size(); ++k) {
        if (double(oldIds[k]) != whole)
            continue;
        const double moved = marked ? double(newIds[k]) + 0.1
                                    : platform::Val(platform::NumText(double(newIds[k]) + (magnitude - whole)));
        return value < 0 ? -moved : moved;
    }
    return value;
}

std::optional<std::vector<qint64>> StoreImportedFormat(const QString& name, const FormatFileContent& content,
                                                       int* osError) {
    std::vector<qint64> ids;
    const bool stored = store::RunInTransaction(
        [&] {
            ids = InsertRows(name, content);
            WriteCustoms(name, content);
            MoveLinks(content, ids);
            store::FileFormatInStoredTree(name);
        },
        osError);
    if (!stored)
        return std::nullopt;
    return ids;
}

}  // namespace exchange
