#include "history/kept_bills.h"

#include "automation/held_bills.h"
#include "platform/warn.h"
#include "store/db_operate.h"
#include "store/format_name.h"
#include "store/settings_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace history {
namespace {

// Each bill as {"fmt", "number", "rows": [[cid, con], ...]}: JSON keeps
// every character of a content, line breaks and separators included.
QJsonObject BillToJson(const automation::HeldBill& bill) {
    QJsonArray rows;
    for (const automation::BillRow& row : bill.rows) rows.append(QJsonArray{double(row.cid), row.con});
    return {{QStringLiteral("fmt"), bill.format}, {QStringLiteral("number"), double(bill.number)},
            {QStringLiteral("rows"), rows}};
}

automation::HeldBill BillFromJson(const QJsonObject& json) {
    automation::HeldBill bill{json.value(QStringLiteral("fmt")).toString(),
                              qint64(json.value(QStringLiteral("number")).toDouble()),
                              {}};
    for (const QJsonValue& row : json.value(QStringLiteral("rows")).toArray())
        bill.rows.push_back({qint64(row.toArray().at(0).toDouble()), row.toArray().at(1).toString()});
    return bill;
}

// What the key holds; a value that is no list of bills (written by no
// version of ours) is ignored with a warning, and written over next.
QJsonArray ReadKept() {
    const QString value = store::GetParam(kKeptBillsKey);
    if (value.isEmpty()) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(value.toUtf8());
    if (!doc.isArray()) platform::Warn(QStringLiteral("kept bills unreadable, ignored: ") + value.left(80));
    return doc.array();
}

void WriteKept(const QJsonArray& kept) {
    store::SetParam(kKeptBillsKey,
                    kept.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
}

qint64 HighestFiledNumber(const QString& fmt) {
    store::Recordset rs = store::OpenRs(QStringLiteral("SELECT MAX(ID) FROM 历史 WHERE Fmt=?"), {fmt});
    return rs.Eof() ? 0 : rs.Field(0).toLongLong();
}

// A bill of a format gone (deleted, renamed) numbers nothing any more.
bool Passed(const automation::HeldBill& bill) {
    return bill.number <= HighestFiledNumber(bill.format) || !store::FormatHasRows(bill.format);
}

}  // namespace

const QString kKeptBillsKey = QStringLiteral("留在打印队列中的单据");

void KeepHeldBills(const QString& fmt, const std::vector<qint64>& numbers) {
    QJsonArray kept = ReadKept();
    for (const qint64 number : numbers)
        if (const automation::HeldBill* bill = automation::FindHeldBill(fmt, number)) kept.append(BillToJson(*bill));
    WriteKept(kept);
}

void HoldKeptBills() {
    const QJsonArray kept = ReadKept();
    QJsonArray still;
    for (const QJsonValue& value : kept) {
        automation::HeldBill bill = BillFromJson(value.toObject());
        if (Passed(bill)) continue;
        still.append(value);
        if (!automation::FindHeldBill(bill.format, bill.number)) automation::HoldBill(std::move(bill));
    }
    if (still.size() != kept.size()) WriteKept(still);
}

}  // namespace history
