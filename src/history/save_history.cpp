#include "history/save_history.h"

#include "store/db_operate.h"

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
// rows. The index 历史(Fmt, ID) answers it without a scan.
qint64 NextBillNumber(const QString& fmt) {
    store::Recordset rs =
        store::OpenRs(QStringLiteral("SELECT ID FROM 历史 WHERE Fmt=? AND ID IS NOT NULL ORDER BY ID DESC LIMIT 1"),
                      {fmt});
    return rs.Eof() ? 1 : rs.Field(0).toLongLong() + 1;
}

void AppendRows(const QString& fmt, qint64 id, const BillRows& rows) {
    for (const BillRow& row : rows)
        store::ExecuteSQL(QStringLiteral("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)"),
                          {fmt, id, row.cid, row.con});
}

}  // namespace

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

}  // namespace history
