#include "automation/page_formats.h"

#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"

namespace automation {

QStringList GetPageFormats(const QString& format) {
    QStringList pages{format};
    const qsizetype lastBar = format.lastIndexOf(QLatin1Char('_'));
    if (lastBar < 0)
        return pages;
    // The prefix is compared as a plain text of its own length, never as a
    // LIKE pattern: a "_" or "%" in a user's format name would match any
    // character there. substr and length count the same characters, and
    // the name comparison ignores letter case as the column does.
    const QString prefix = format.left(lastBar + 1);
    store::Recordset rs = store::OpenRs(
        QStringLiteral("SELECT Fmt FROM Fmt WHERE substr(Fmt, 1, length(?)) = ? COLLATE NOCASE"
                       " AND Fmt <> ? GROUP BY Fmt ORDER BY Fmt"),
        {prefix, prefix, format});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        pages.append(rs.Field(0).toString());
    return pages;
}

double PageNumber(const QString& format) {
    return platform::Val(format.mid(format.lastIndexOf(QLatin1Char('_')) + 1));
}

}  // namespace automation
