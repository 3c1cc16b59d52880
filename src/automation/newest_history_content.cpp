#include "automation/newest_history_content.h"

#include "automation/held_bills.h"
#include "store/db_operate.h"

namespace automation {

// "+ID" keeps the engine off the (Fmt, ID) index: walking a format's whole
// history newest first to find a box that was never printed would take
// long on a big history, whereas the (CID, Fmt, …) index of the typed-text
// completion holds just this box's rows, Con and ID included, and sorting
// those is cheap.
const QString kNewestHistoryContentSql =
    QStringLiteral("SELECT ID, Con FROM 历史 WHERE Fmt=? AND CID=? ORDER BY +ID DESC LIMIT 1");

std::optional<QString> NewestHistoryContent(const QString& format, qint32 id) {
    // A bill printed and waiting for its printer holds its number already:
    // the content it brings is newer than any filed below that number.
    std::optional<std::pair<qint64, QString>> newest = NewestHeldContent(format, id);
    store::Recordset rs = store::OpenRs(kNewestHistoryContentSql, {format, id});
    if (!rs.Eof() && (!newest || rs.Field(0).toLongLong() > newest->first))
        newest = std::pair(rs.Field(0).toLongLong(), rs.Field(1).toString());
    store::CloseRs(rs);
    if (!newest)
        return std::nullopt;
    return newest->second;
}

}  // namespace automation
