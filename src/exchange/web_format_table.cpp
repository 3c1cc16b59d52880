/*
 * Deletes the old rows first, then inserts the records one by one in the order given, so an empty
 * vector leaves the table with no rows.
 */
#include "exchange/web_format_table.h"

#include "store/db_operate.h"

namespace exchange {

bool ReplaceWebFormats(const QVector<WebFormatRecord>& records) {
    return store::RunInTransaction([&records] {
        store::ExecuteSQL(QStringLiteral("DELETE FROM 网站格式"));
        const QString insert =
            QStringLiteral("INSERT INTO 网站格式(Clas, Name, fPath, pPath, Dat) VALUES(?, ?, ?, ?, ?)");
        for (const WebFormatRecord& r : records)
            store::ExecuteSQL(insert, {r.clas, r.name, r.fPath, r.pPath, r.dat});
    });
}

}  // namespace exchange
