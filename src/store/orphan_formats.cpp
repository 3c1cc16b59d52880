#include "store/orphan_formats.h"

#include "store/db_operate.h"
#include "store/format_params.h"

namespace store {
namespace {

// The names of table's rows that no `WholeFormatRow` claims; NOT IN
// compares with the column's own collation, without letter case.
QStringList NamesWithoutWholeRow(const QString& table) {
    Recordset rs = OpenRs(QStringLiteral("SELECT Fmt FROM %1 WHERE Fmt<>'' AND Fmt NOT IN "
                                         "(SELECT Fmt FROM Fmt WHERE LBL=? AND Fmt IS NOT NULL) "
                                         "GROUP BY Fmt ORDER BY Fmt")
                              .arg(QuoteIdent(table)),
                          {kWholeFormatLabel});
    QStringList names;
    for (; !rs.Eof(); rs.MoveNext())
        names << rs.Field(0).toString();
    return names;
}

}  // namespace

OrphanNames FindOrphanNames() {
    return {NamesWithoutWholeRow(QStringLiteral("Fmt")), NamesWithoutWholeRow(QStringLiteral("默认"))};
}

bool DeleteRememberedOf(const QStringList& names) {
    if (names.isEmpty())
        return true;
    return RunInTransaction([&] {
        for (const QString& name : names)
            ExecuteSQL(QStringLiteral("DELETE FROM 默认 WHERE Fmt=?"), {name});
    });
}

}  // namespace store
