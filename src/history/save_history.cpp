#include "history/save_history.h"

#include "automation/held_bills.h"
#include "history/kept_bills.h"
#include "platform/program/warn.h"
#include "store/db_error.h"
#include "store/db_operate.h"

#include <algorithm>

namespace history {
namespace {

BillRows FiledRows(const BillRows& rows) {
    BillRows filed;
    for (const BillRow& row : rows) {
        if (!row.con.isEmpty())
            filed.push_back(row);
    }
    return filed;
}

// Read inside the transaction that files the bill: its write lock keeps
// another writer from taking the same number between this read and the
// rows. The index 历史(Fmt, ID) answers it without a scan. A number held
// for a waiting bill is taken already.
qint64 NextBillNumber(const QString& fmt) {
    store::Recordset rs =
        store::OpenRs(QStringLiteral("SELECT ID FROM 历史 WHERE Fmt=? AND ID IS NOT NULL ORDER BY ID DESC LIMIT 1"),
                      {fmt});
    const qint64 filed = rs.Eof() ? 0 : rs.Field(0).toLongLong();
    return std::max(filed, automation::HighestHeldNumber(fmt)) + 1;
}

// The rows go in a few multi-row INSERTs rather than one a row: a bill of
// 40 boxes takes two statements (32 + 8 rows). Chunks of powers of two
// keep the statement texts, and so the prepared statements the store
// caches, down to six whatever the bill's size.
constexpr std::size_t kLargestChunk = 32;

QString InsertText(std::size_t rows) {
    QString sql = QStringLiteral("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)");
    for (std::size_t i = 1; i < rows; ++i)
        sql += QStringLiteral(", (?, ?, ?, ?)");
    return sql;
}

void AppendRows(const QString& fmt, qint64 id, const BillRows& rows) {
    std::size_t next = 0;
    while (next < rows.size()) {
        std::size_t chunk = kLargestChunk;
        while (chunk > rows.size() - next)
            chunk /= 2;
        QVariantList values;
        values.reserve(int(chunk * 4));
        for (std::size_t i = next; i < next + chunk; ++i)
            values << fmt << id << rows[i].cid << rows[i].con;
        store::ExecuteSQL(InsertText(chunk), values);
        next += chunk;
    }
}

// The store is the held bills' one owner: a change it refused leaves them
// held as they were (their numbers taken, their text kept), for this run
// and the next start alike.
bool ChangeHeldBills(const QString& fmt, const std::vector<qint64>& numbers, void (*inStore)(const QString&, qint64)) {
    if (store::RunInTransaction([&] {
            for (const qint64 number : numbers)
                if (number > 0) inStore(fmt, number);
        }))
        return true;
    platform::Warn(QStringLiteral("held bills of %1 not changed in 待存单据").arg(fmt));
    return false;
}

}  // namespace

std::optional<std::vector<qint64>> HoldBills(const QString& fmt, const std::vector<BillRows>& bills,
                                             const platform::CupsJobIdentity& job, QString* reason) {
    std::vector<qint64> numbers;
    // Each stored as it is numbered, so that the next bill of the job
    // numbers past it.
    const bool done = store::RunInTransaction([&] {
        numbers.clear();
        for (const BillRows& bill : bills) {
            BillRows filed = FiledRows(bill);
            if (filed.empty()) {
                numbers.push_back(0);
                continue;
            }
            const automation::HeldBill held{fmt, NextBillNumber(fmt), std::move(filed), job.queue, job.id, job.name, job.created};
            StoreHeldBill(held);
            numbers.push_back(held.number);
        }
    });
    if (done) return numbers;
    if (reason) *reason = kHeldBillsNotStored;
    return std::nullopt;
}

// The bills are filed as the store keeps them: a bill whose row is gone
// (its format deleted meanwhile, the clerk told) is filed nowhere.
bool FileHeldBills(const QString& fmt, const std::vector<qint64>& numbers) {
    return store::RunInTransaction([&] {
        for (const qint64 number : numbers) {
            if (number <= 0) continue;
            const KeptRow kept = ReadKeptRow(fmt, number);
            if (!kept.bill || kept.bill->rows.empty()) continue;
            AppendRows(fmt, number, kept.bill->rows);
            UnstoreHeldBill(fmt, number);
        }
    });
}

bool ReleaseHeldBills(const QString& fmt, const std::vector<qint64>& numbers) {
    return ChangeHeldBills(fmt, numbers, StoreReleasedNumber);
}

bool UnholdBills(const QString& fmt, const std::vector<qint64>& numbers) {
    return ChangeHeldBills(fmt, numbers, UnstoreHeldBill);
}

bool DropHeldBillsJob(const QString& fmt, const std::vector<qint64>& numbers) {
    return ChangeHeldBills(fmt, numbers, StoreJobDropped);
}

std::optional<qint64> SaveHistory(const QString& fmt, const BillRows& rows) {
    const BillRows filed = FiledRows(rows);
    if (filed.empty())
        return 0;
    qint64 id = 0;
    const bool done = store::RunInTransaction([&] {
        id = NextBillNumber(fmt);
        AppendRows(fmt, id, filed);
    });
    if (!done)
        return std::nullopt;
    return id;
}

bool SaveHistoryBills(const QString& fmt, const std::vector<BillRows>& bills) {
    store::TransactionGroup group;
    if (!group.Active()) return false;
    for (const BillRows& bill : bills)
        if (!SaveHistory(fmt, bill)) return false;
    return group.Commit();
}

}  // namespace history
