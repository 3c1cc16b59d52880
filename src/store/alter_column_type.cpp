/*
 * Changes a column's declared type by building the SQLite table anew under a scratch name.
 * AlterColumnType leaves early when the column is missing or already has the type; otherwise
 * RebuildTable runs in a transaction. It edits the stored CREATE TABLE text, copies the rows,
 * drops the old table and renames the new one. Indexes and the autonumber counter go with the old
 * table, so they are read before the drop and put back after the rename.
 */
#include "store/alter_column_type.h"

#include "store/db_error.h"
#include "store/db_operate.h"

#include <QStringList>
#include <optional>

namespace store {
namespace {

// Words that end a column's type name and begin its constraints.
bool IsConstraintWord(const QString& word) {
    static const QStringList words = {
        QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("NOT"),
        QStringLiteral("NULL"),       QStringLiteral("UNIQUE"),  QStringLiteral("CHECK"),
        QStringLiteral("DEFAULT"),    QStringLiteral("COLLATE"), QStringLiteral("REFERENCES"),
        QStringLiteral("GENERATED"),  QStringLiteral("AS")};
    return words.contains(word.toUpper());
}

// Splits the text between a CREATE TABLE's outer parentheses at the commas
// that stand outside parentheses and quotes.
QStringList SplitDefinitions(const QString& body) {
    QStringList parts;
    int depth = 0;
    QChar quote;
    int start = 0;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (!quote.isNull()) {
            // A doubled quote, as in 'it''s', closes here and opens again on the next character,
            // so commas after it are still seen as quoted.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            // "a INT, b DECIMAL(10,2)" is cut once: the second comma is met at depth 1. Blanks
            // around a part are kept.
            parts << body.mid(start, i - start);
            start = i + 1;
        }
    }
    parts << body.mid(start);
    return parts;
}

// The column name a definition starts with (unquoted) and where it ends.
QString LeadingName(const QString& def, int* end) {
    int i = 0;
    while (i < def.size() && def[i].isSpace())
        ++i;
    // A blank definition gives an empty name and leaves *end as the caller set it.
    if (i >= def.size())
        return QString();
    const QChar open = def[i];
    QChar close;
    if (open == QLatin1Char('"') || open == QLatin1Char('`'))
        close = open;
    else if (open == QLatin1Char('['))
        close = QLatin1Char(']');
    if (!close.isNull()) {
        // Without a closing quote the name runs to the end of the definition.
        const int stop = def.indexOf(close, i + 1);
        *end = stop < 0 ? def.size() : stop + 1;
        return def.mid(i + 1, (stop < 0 ? def.size() : stop) - i - 1);
    }
    int j = i;
    while (j < def.size() && !def[j].isSpace() && def[j] != QLatin1Char('('))
        ++j;
    *end = j;
    return def.mid(i, j - i);
}

// Where the type name after the column name ends: at the first constraint
// word, or the end of the definition.
int TypeEnd(const QString& def, int from) {
    // Goes word by word, so a type of several words is passed whole: in " DOUBLE PRECISION NOT
    // NULL" it stops at NOT.
    int i = from;
    while (i < def.size()) {
        while (i < def.size() && def[i].isSpace())
            ++i;
        int j = i;
        while (j < def.size() && (def[j].isLetterOrNumber() || def[j] == QLatin1Char('_')))
            ++j;
        // An empty word means the end of the text or a sign that cannot belong to a type name; the
        // type ends there too.
        if (j == i || IsConstraintWord(def.mid(i, j - i)))
            return i;
        i = j;
        while (i < def.size() && def[i].isSpace())
            ++i;
        if (i < def.size() && def[i] == QLatin1Char('(')) {  // e.g. DECIMAL(10,2)
            const int close = def.indexOf(QLatin1Char(')'), i);
            i = close < 0 ? def.size() : close + 1;
        }
    }
    return def.size();
}

// The name is compared exactly, so table must be spelt as the schema stores it.
QString TableSql(const QString& table) {
    Recordset rs = OpenRs(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?"),
                          {table});
    if (rs.Eof())
        throw DbError(QStringLiteral("no table %1").arg(table));
    return rs.Field(0).toString();
}

// Indexes SQLite makes itself for UNIQUE or PRIMARY KEY have no sql; they come back with the new
// table's constraints.
QStringList IndexSqls(const QString& table) {
    Recordset rs = OpenRs(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL"),
        {table});
    QStringList sqls;
    for (; !rs.Eof(); rs.MoveNext())
        sqls << rs.Field(0).toString();
    return sqls;
}

// The column's declared type, or nothing when the table lacks the column.
std::optional<QString> DeclaredType(const QString& table, const QString& column) {
    Recordset rs = OpenRs(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name=?"),
                          {table, column});
    if (rs.Eof())
        return std::nullopt;
    return rs.Field(0).toString();
}

// SQLite makes sqlite_sequence only once a table uses AUTOINCREMENT. A null result means there is
// no counter to restore.
QVariant AutoNumberCounter(const QString& table) {
    if (!TableExists(QStringLiteral("sqlite_sequence")))
        return QVariant();
    Recordset rs = OpenRs(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"), {table});
    return rs.Eof() ? QVariant() : rs.Field(0);
}

void RebuildTable(const QString& table, const QString& column, const QString& sqlType) {
    const QString scratch = QStringLiteral("__rebuild_") + table;
    QString create = ReplaceColumnType(TableSql(table), column, sqlType);
    const int open = create.indexOf(QLatin1Char('('));
    // Only the text before the first parenthesis is replaced, so constraints and a suffix such as
    // WITHOUT ROWID are carried over.
    create = QStringLiteral("CREATE TABLE %1").arg(QuoteIdent(scratch)) + create.mid(open);
    const QStringList indexes = IndexSqls(table);
    const QVariant counter = AutoNumberCounter(table);

    ExecuteSQL(create);
    // SELECT * matches columns by position; this holds because the edited definition keeps their
    // order and number.
    ExecuteSQL(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(QuoteIdent(scratch), QuoteIdent(table)));
    ExecuteSQL(QStringLiteral("DROP TABLE %1").arg(QuoteIdent(table)));
    // Must follow the drop, which frees the name, and come before the indexes, whose statements
    // name the original table.
    ExecuteSQL(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QuoteIdent(scratch), QuoteIdent(table)));
    for (const QString& index : indexes)
        ExecuteSQL(index);
    // The copy counts only up to the highest number still in use. With a counter of 50 and a last
    // row of 42, max keeps 50, so numbers of deleted rows are not given out again.
    if (!counter.isNull())
        ExecuteSQL(QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq,?) WHERE name=?"), {counter, table});
}

}  // namespace

QString ReplaceColumnType(const QString& createSql, const QString& column, const QString& sqlType) {
    const int open = createSql.indexOf(QLatin1Char('('));
    // The last parenthesis closes the outer pair; those of types and checks lie inside it.
    const int close = createSql.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        throw DbError(QStringLiteral("cannot read the table definition"));
    QStringList defs = SplitDefinitions(createSql.mid(open + 1, close - open - 1));
    bool found = false;
    for (QString& def : defs) {
        int nameEnd = 0;
        if (LeadingName(def, &nameEnd).compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const int typeEnd = TypeEnd(def, nameEnd);
        QString rest = def.mid(typeEnd).trimmed();
        // With column a and type REAL, "a INT NOT NULL" becomes "a REAL NOT NULL"; the other
        // definitions stay as written.
        def = def.left(nameEnd) + QLatin1Char(' ') + sqlType + (rest.isEmpty() ? QString() : QLatin1Char(' ') + rest);
        found = true;
    }
    // Stops before a rebuild that would change nothing.
    if (!found)
        throw DbError(QStringLiteral("no column %1 in the table definition").arg(column));
    return createSql.left(open + 1) + defs.join(QLatin1Char(',')) + createSql.mid(close);
}

bool AlterColumnType(const QString& table, const QString& column, const QString& sqlType) {
    const std::optional<QString> current = DeclaredType(table, column);
    if (!current)
        return false;
    // Letter case is ignored but spacing counts: "DECIMAL(10,2)" and "DECIMAL(10, 2)" differ and
    // cause a rebuild.
    if (current->compare(sqlType, Qt::CaseInsensitive) == 0)
        return true;
    // Between the drop and the rename no table has the old name, so the steps must succeed or be
    // undone together.
    if (!RunInTransaction([&] { RebuildTable(table, column, sqlType); }))
        throw DbError(QStringLiteral("column %1.%2 kept its type").arg(table, column));
    return true;
}

}  // namespace store
