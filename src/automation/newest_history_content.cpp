#include "automation/newest_history_content.h"

#include "store/db_operate.h"

namespace automation {

// "+ID" keeps the engine off the (Fmt, ID) index: walking a format's whole
// history newest first to find a box that was never printed would take
// long on a big history, whereas the (CID, Fmt, …) index of the typed-text
// completion holds just this box's rows, Con and ID included, and sorting
// those is cheap.
const QString kNewestHistoryContentSql =
    QStringLiteral("SELECT Con FROM 历史 WHERE Fmt=? AND CID=? ORDER BY +ID DESC LIMIT 1");

std::optional<QString> NewestHistoryContent(const QString& format, qint32 id) {
    store::Recordset rs = store::OpenRs(kNewestHistoryContentSql, {format, id});
    if (rs.Eof())
        return std::nullopt;
    const QString content = rs.Field(0).toString();
    store::CloseRs(rs);
    return content;
}

}  // namespace automation
