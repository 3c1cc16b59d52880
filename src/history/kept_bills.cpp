/*
 * Keeps the held bills as rows of 待存单据 and turns those rows back into HeldBill values. The
 * functions that change a row each run one statement and open no transaction, so their caller
 * decides what commits together. The readers share one column list and pass each row through
 * ReadStoredBill, which refuses a damaged one. HoldStoredBills runs at start: it first brings in
 * the bills from the settings, then deletes the rows that no longer guard a number.
 */
#include "history/kept_bills.h"

#include "history/kept_bills_text.h"
#include "platform/program/warn.h"
#include "store/db_error.h"
#include "store/db_operate.h"
#include "store/format_name.h"
#include "store/settings_table.h"

#include <vector>

namespace history {
namespace {

// Where a version before the table kept the bills held at close.
const QString kKeptBillsKey = QStringLiteral("留在打印队列中的单据");

// MAX gives one row even for a format with nothing filed; its NULL then reads as 0, below every
// bill number.
qint64 HighestFiledNumber(const QString& fmt) {
    store::Recordset rs = store::OpenRs(QStringLiteral("SELECT MAX(ID) FROM 历史 WHERE Fmt=?"), {fmt});
    return rs.Eof() ? 0 : rs.Field(0).toLongLong();
}

// A gap below a filed bill keeps no number from anything; a bill of a
// format gone numbers nothing any more (a rename carries the bills along).
bool Forgettable(const automation::HeldBill& bill) {
    if (!store::FormatHasRows(bill.format)) return true;
    // With 9 the highest filed number, gap 7 may go; with 6 the highest it must stay, or 7 would
    // be given out again. A bill that still has boxes stays whatever its number.
    return bill.rows.empty() && bill.number <= HighestFiledNumber(bill.format);
}

// The columns a bill is read back from, and the row they give from the
// column first of rs on.
const QString kBillColumns = QStringLiteral("Fmt, ID, Queue, Job, Con, JobName, JobCreated");

// The fields are filled by position and are all QVariant, so a changed order in kBillColumns or
// StoredHeldBill would still compile and mix up the values.
StoredHeldBill StoredRow(const store::Recordset& rs, int first) {
    return {rs.Field(first),     rs.Field(first + 1), rs.Field(first + 2), rs.Field(first + 3),
            rs.Field(first + 4), rs.Field(first + 5), rs.Field(first + 6)};
}

void MoveKeptBillsIntoTable() {
    const QString kept = store::GetParam(kKeptBillsKey);
    if (kept.isEmpty()) return;
    const std::vector<automation::HeldBill> bills = ReadKeptBills(kept);
    // Inserts and delete commit together: after a failure the settings value is still whole for
    // the next start, and no bill is stored twice.
    if (!store::RunInTransaction([&] {
            for (const automation::HeldBill& bill : bills) StoreHeldBill(bill);
            store::ExecuteSQL(QStringLiteral("DELETE FROM 参数 WHERE Var=?"), {kKeptBillsKey});
        }))
        throw store::DbError(QStringLiteral("kept bills not moved into 待存单据"));
}

// Installed wherever the history is linked, before main runs: the held
// bills have no reader of their own in memory.
[[maybe_unused]] const bool kReaderInstalled = (automation::SetHeldBillsReader(ReadHeldBills), true);

}  // namespace

const QString kHeldBillsNotStored = QStringLiteral("数据库写入出错，单据的编号无法记下");

void StoreHeldBill(const automation::HeldBill& bill) {
    const StoredHeldBill row = StoredColumns(bill);
    store::ExecuteSQL(QStringLiteral("INSERT INTO 待存单据(Fmt, ID, Queue, Job, Con, JobName, JobCreated) "
                                     "VALUES(?, ?, ?, ?, ?, ?, ?)"),
                      {row.fmt, row.id, row.queue, row.job, row.con, row.jobName, row.jobCreated});
}

void UnstoreHeldBill(const QString& fmt, qint64 number) {
    store::ExecuteSQL(QStringLiteral("DELETE FROM 待存单据 WHERE Fmt=? AND ID=?"), {fmt, number});
}

void StoreReleasedNumber(const QString& fmt, qint64 number) {
    // Con becomes '[]', not NULL: ReadStoredBill takes an empty list as a bill without boxes but
    // refuses a NULL, and HoldStoredBills would then delete the row and free its number.
    store::ExecuteSQL(QStringLiteral("UPDATE 待存单据 SET Queue='', Job=0, Con='[]', JobName='', JobCreated=0 "
                                     "WHERE Fmt=? AND ID=?"),
                      {fmt, number});
}

void StoreJobDropped(const QString& fmt, qint64 number) {
    store::ExecuteSQL(QStringLiteral("UPDATE 待存单据 SET Job=0 WHERE Fmt=? AND ID=?"), {fmt, number});
}

KeptRow ReadKeptRow(const QString& fmt, qint64 number) {
    store::Recordset rs = store::OpenRs(
        QStringLiteral("SELECT %1 FROM 待存单据 WHERE Fmt=? AND ID=? ORDER BY rowid LIMIT 1").arg(kBillColumns),
        {fmt, number});
    if (rs.Eof()) return {};
    return {true, ReadStoredBill(StoredRow(rs, 0))};
}

// The where text goes into the statement as it is, with its own leading space; values belong in
// params.
static std::vector<automation::HeldBill> ReadRows(const QString& where, const QVariantList& params) {
    std::vector<automation::HeldBill> bills;
    for (store::Recordset rs = store::OpenRs(
             QStringLiteral("SELECT %1 FROM 待存单据%2 ORDER BY rowid").arg(kBillColumns, where), params);
         !rs.Eof(); rs.MoveNext())
        if (std::optional<automation::HeldBill> bill = ReadStoredBill(StoredRow(rs, 0)))
            bills.push_back(std::move(*bill));
    return bills;
}

std::vector<automation::HeldBill> ReadHeldBills(const QString& fmt) {
    return ReadRows(QStringLiteral(" WHERE Fmt=?"), {fmt});
}

std::vector<automation::HeldBill> ReadAllHeldBills() { return ReadRows(QString(), {}); }

void HoldStoredBills() {
    MoveKeptBillsIntoTable();
    std::vector<qint64> forgotten;  // rowids
    for (store::Recordset rs =
             store::OpenRs(QStringLiteral("SELECT rowid, %1 FROM 待存单据 ORDER BY rowid").arg(kBillColumns));
         !rs.Eof(); rs.MoveNext()) {
        // Column 0 is the rowid here, so the bill's columns start at 1.
        const std::optional<automation::HeldBill> bill = ReadStoredBill(StoredRow(rs, 1));
        if (!bill || Forgettable(*bill))
            forgotten.push_back(rs.Field(0).toLongLong());
    }
    if (forgotten.empty()) return;
    // A failure here only warns, as the rows left behind are judged again at the next start.
    if (!store::RunInTransaction([&] {
            for (const qint64 rowid : forgotten)
                store::ExecuteSQL(QStringLiteral("DELETE FROM 待存单据 WHERE rowid=?"), {rowid});
        }))
        platform::Warn(QStringLiteral("held bills forgotten stay in 待存单据"));
}

}  // namespace history
