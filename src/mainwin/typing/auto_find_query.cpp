#include "mainwin/typing/auto_find_query.h"

#include "store/db_operate.h"

namespace mainwin {

// Every content that begins with ?3 lies in [?3, ?3 + U+10FFFF) in binary
// (code point) order, the highest character there is; only a content whose
// next character is that non-character itself would fall outside. Asking
// for the first and the last of the range instead of grouping it keeps a
// one-letter prefix of a box with 100,000 bills two index look-ups.
// DISTINCT changes nothing in the one row; it tells the store the result
// is read as it stands, with no row id to be tried on it first.
const char* const kAutoFindSql =
    "SELECT DISTINCT"
    " (SELECT Con FROM 历史 WHERE Fmt=?1 AND CID=?2"
    " AND Con COLLATE BINARY>=?3 AND Con COLLATE BINARY<?3||char(1114111)"
    " ORDER BY Con COLLATE BINARY LIMIT 1),"
    " (SELECT Con FROM 历史 WHERE Fmt=?1 AND CID=?2"
    " AND Con COLLATE BINARY>=?3 AND Con COLLATE BINARY<?3||char(1114111)"
    " ORDER BY Con COLLATE BINARY DESC LIMIT 1)";

std::optional<QString> AutoFindMatch(const QString& format, qint64 cid, const QString& typed) {
    // A null text would be bound as NULL, and NULL begins nothing.
    const QString prefix = typed.isNull() ? QStringLiteral("") : typed;
    static const QString sql = QString::fromUtf8(kAutoFindSql);
    store::Recordset rs = store::OpenRs(sql, {format, cid, prefix});
    const QVariant first = rs.Field(0);
    const QVariant last = rs.Field(1);
    if (first.isNull() || last.isNull())
        return std::nullopt;
    const QString content = first.toString();
    if (content != last.toString())
        return std::nullopt;
    return content;
}

}  // namespace mainwin
