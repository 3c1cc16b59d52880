#include "history/kept_bills_text.h"

#include "platform/printing/cups_job_identity.h"
#include "platform/printing/cups_queue.h"
#include "platform/program/warn.h"
#include "platform/runtime/vb_runtime.h"
#include "store/format_name.h"
#include "store/format_value_limits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace history {
namespace {

// A bill number as the history counts them, from 1 up one by one: a
// whole number a Long holds. Anything else (NaN, 1e15) would number every
// later bill past it.
std::optional<qint64> StoredBillNumber(double v) {
    const std::optional<qint32> number = platform::TryCLng(v);
    if (!number || *number < 1 || double(*number) != v) return std::nullopt;
    return *number;
}

// A whole number the engine gave back: an integer, or a real that is one
// (the column's type is the file's to decide). Text and blobs are none.
std::optional<double> StoredNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return double(value.toLongLong());
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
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

// The boxes of a bill; nullopt when any is out of range. A number whose
// job ended without printing has none.
std::optional<automation::BillRows> StoredRows(const QJsonValue& rows) {
    if (!rows.isArray()) return std::nullopt;
    automation::BillRows bill;
    for (const QJsonValue& row : rows.toArray()) {
        const std::optional<automation::BillRow> stored = StoredRow(row);
        if (!stored) return std::nullopt;
        bill.push_back(*stored);
    }
    return bill;
}

QJsonArray RowsJson(const automation::BillRows& rows) {
    QJsonArray json;
    for (const automation::BillRow& row : rows) json.append(QJsonArray{double(row.cid), row.con});
    return json;
}

bool SoundFormat(const QVariant& fmt) {
    return fmt.typeId() == QMetaType::QString && !fmt.toString().isEmpty() && !store::FormatNameTooLong(fmt.toString());
}

// A queue CUPS could have named, with the job it gave (1 up); job 0 for a
// bill no job can be asked after any more, its queue kept or none.
bool SoundJob(const QString& queue, double job) {
    if (queue.toUtf8().size() > platform::kMaxCupsQueueBytes) return false;
    if (job == 0) return true;
    return !queue.isEmpty() && job >= 1 && job <= std::numeric_limits<int>::max() && job == double(qint64(job));
}

// The name the program gave the job, or none for a row an older version
// wrote; nullopt for one the program never gives (too long, not text).
std::optional<QString> StoredJobName(const QVariant& name) {
    if (name.isNull()) return QString();
    if (name.typeId() != QMetaType::QString || name.toString().toUtf8().size() > platform::kMaxCupsJobNameBytes)
        return std::nullopt;
    return name.toString();
}

// time-at-creation: an IPP integer, not below 0; 0 (or none) when CUPS did
// not say.
std::optional<qint64> StoredJobCreated(const QVariant& created) {
    if (created.isNull()) return 0;
    const std::optional<double> time = StoredNumber(created);
    if (!time || *time < 0 || *time > std::numeric_limits<qint32>::max() || *time != double(qint64(*time)))
        return std::nullopt;
    return qint64(*time);
}

void WarnRefused(const QString& what, const QString& text) {
    platform::Warn(QStringLiteral("%1 out of range, ignored: %2").arg(what, text.left(160)));
}

}  // namespace

StoredHeldBill StoredColumns(const automation::HeldBill& bill) {
    return {bill.format, bill.number, bill.queue, bill.job,
            QString::fromUtf8(QJsonDocument(RowsJson(bill.rows)).toJson(QJsonDocument::Compact)),
            bill.jobName, bill.jobCreated};
}

std::optional<automation::HeldBill> ReadStoredBill(const StoredHeldBill& row) {
    const std::optional<double> id = StoredNumber(row.id);
    const std::optional<qint64> number = id ? StoredBillNumber(*id) : std::nullopt;
    const std::optional<double> job = row.job.isNull() ? std::optional<double>(0.0) : StoredNumber(row.job);
    const bool queueText = row.queue.isNull() || row.queue.typeId() == QMetaType::QString;
    const QJsonDocument rows = row.con.typeId() == QMetaType::QString
                                   ? QJsonDocument::fromJson(row.con.toString().toUtf8())
                                   : QJsonDocument();
    const std::optional<automation::BillRows> boxes = StoredRows(rows.isArray() ? QJsonValue(rows.array()) : QJsonValue());
    const std::optional<QString> jobName = StoredJobName(row.jobName);
    const std::optional<qint64> jobCreated = StoredJobCreated(row.jobCreated);
    if (number && job && queueText && SoundFormat(row.fmt) && SoundJob(row.queue.toString(), *job) && boxes &&
        jobName && jobCreated) {
        const QString name = row.jobName.isNull() && *job > 0 ? platform::kUnnamedJobsName : *jobName;
        return automation::HeldBill{row.fmt.toString(), *number, *boxes, row.queue.toString(), int(*job), name, *jobCreated};
    }
    WarnRefused(QStringLiteral("held bill"), QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                                 .arg(row.fmt.toString(), row.id.toString(), row.queue.toString(),
                                                      row.job.toString(), row.con.toString(), row.jobName.toString(),
                                                      row.jobCreated.toString()));
    return std::nullopt;
}

std::vector<automation::HeldBill> ReadKeptBills(const QString& text) {
    std::vector<automation::HeldBill> bills;
    if (text.isEmpty()) return bills;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isArray()) platform::Warn(QStringLiteral("kept bills unreadable, ignored: ") + text.left(80));
    for (const QJsonValue& value : doc.array()) {
        const QJsonObject json = value.toObject();
        const QJsonValue number = json.value(QStringLiteral("number"));
        const QJsonValue rows = json.value(QStringLiteral("rows"));
        // Kept before their jobs were stored: no job to ask after.
        StoredHeldBill row{json.value(QStringLiteral("fmt")).toVariant(),
                           number.isDouble() ? QVariant(number.toDouble()) : QVariant(), QVariant(), QVariant(),
                           QString::fromUtf8(QJsonDocument(rows.toArray()).toJson(QJsonDocument::Compact))};
        if (!rows.isArray()) row.con = QVariant();
        if (std::optional<automation::HeldBill> bill = ReadStoredBill(row)) bills.push_back(std::move(*bill));
    }
    return bills;
}

}  // namespace history
