#include "history/kept_bills_text.h"

#include "platform/vb_runtime.h"
#include "platform/warn.h"
#include "store/format_value_limits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace history {
namespace {

QJsonObject BillToJson(const automation::HeldBill& bill) {
    QJsonArray rows;
    for (const automation::BillRow& row : bill.rows) rows.append(QJsonArray{double(row.cid), row.con});
    return {{QStringLiteral("fmt"), bill.format}, {QStringLiteral("number"), double(bill.number)},
            {QStringLiteral("rows"), rows}};
}

// A bill number as the history counts them, from 1 up one by one: a
// whole number a Long holds. Anything else (NaN, 1e15) would number every
// later bill past it.
std::optional<qint64> StoredBillNumber(const QJsonValue& value) {
    const double v = value.toDouble(-1);
    const std::optional<qint32> number = platform::TryCLng(v);
    if (!number || *number < 1 || double(*number) != v) return std::nullopt;
    return *number;
}

// A box of the bill: a saved box's ID, within the IDs a link can name, and
// its text.
std::optional<automation::BillRow> StoredRow(const QJsonValue& value) {
    const QJsonArray row = value.toArray();
    const double cid = row.at(0).toDouble(-1);
    if (row.size() != 2 || !row.at(1).isString() || cid < 1 ||
        !store::WithinLimit(store::FormatValue::RelationLink, cid))
        return std::nullopt;
    return automation::BillRow{qint64(cid), row.at(1).toString()};
}

std::optional<automation::HeldBill> BillFromJson(const QJsonValue& value) {
    const QJsonObject json = value.toObject();
    const std::optional<qint64> number = StoredBillNumber(json.value(QStringLiteral("number")));
    const QJsonValue format = json.value(QStringLiteral("fmt"));
    automation::HeldBill bill{format.toString(), number.value_or(0), {}};
    bool sound = number && format.isString() && !bill.format.isEmpty();
    for (const QJsonValue& row : json.value(QStringLiteral("rows")).toArray()) {
        const std::optional<automation::BillRow> stored = StoredRow(row);
        sound = sound && stored;
        if (stored) bill.rows.push_back(*stored);
    }
    if (sound) return bill;
    platform::Warn(QStringLiteral("kept bill out of range, ignored: ") +
                   QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)).left(160));
    return std::nullopt;
}

}  // namespace

QString KeptBillsText(const std::vector<automation::HeldBill>& bills) {
    if (bills.empty()) return {};
    QJsonArray list;
    for (const automation::HeldBill& bill : bills) list.append(BillToJson(bill));
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

std::vector<automation::HeldBill> ReadKeptBills(const QString& text) {
    std::vector<automation::HeldBill> bills;
    if (text.isEmpty()) return bills;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isArray()) platform::Warn(QStringLiteral("kept bills unreadable, ignored: ") + text.left(80));
    for (const QJsonValue& value : doc.array())
        if (std::optional<automation::HeldBill> bill = BillFromJson(value)) bills.push_back(std::move(*bill));
    return bills;
}

}  // namespace history
