/*
 * Reads or deletes bills in table 历史, where a bill is the set of rows sharing one format and bill
 * number.
 */
#include "history/history_bills.h"

#include "store/db_operate.h"

namespace history {

QHash<qint64, QString> ReadBill(const QString& fmt, qint64 bill) {
    store::Recordset rs = store::OpenRs(
        QStringLiteral("SELECT CID, Con FROM 历史 WHERE Fmt=? AND ID=? ORDER BY CID, rowid"), {fmt, bill});
    QHash<qint64, QString> contents;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 cid = rs.Field(0).toLongLong();
        // QHash::insert would overwrite, so this check lets the first row win; rowid settles which
        // comes first within a CID.
        if (!contents.contains(cid))
            contents.insert(cid, rs.Field(1).toString());
    }
    return contents;
}

bool DeleteBills(const QString& fmt, const std::vector<qint64>& bills) {
    return store::RunInTransaction([&] {
        for (qint64 bill : bills)
            store::ExecuteSQL(QStringLiteral("DELETE FROM 历史 WHERE Fmt=? AND ID=?"), {fmt, bill});
    });
}

}  // namespace history
