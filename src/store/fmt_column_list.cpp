/*
 * Lists the distinct values of one Fmt column, turning a database failure into a warning and
 * whatever was read so far.
 */
#include "store/fmt_column_list.h"

#include "platform/program/warn.h"
#include "store/db_operate.h"

namespace store {

QStringList FmtColumnValues(const QString& column) {
    QStringList values;
    try {
        // A column name cannot be bound as a parameter, so it is quoted and put into the statement
        // text.
        const QString name = QuoteIdent(column);
        Recordset rs = OpenRs(QStringLiteral("SELECT %1 FROM Fmt GROUP BY %1 ORDER BY %1").arg(name));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant value = rs.Field(0);
            if (!value.isNull() && !value.toString().isEmpty())
                values << value.toString();
        }
        CloseRs(rs);
    } catch (const DbError& e) {
        platform::Warn(QStringLiteral("Fmt.%1 not listed: %2").arg(column, e.Text()));
    }
    return values;
}

}  // namespace store
