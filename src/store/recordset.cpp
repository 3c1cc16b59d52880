/*
 * Loads a whole query result into memory and writes single rows back by their row id. Read first
 * tries the query with a row id column in front and, where that does not work, reads it as given.
 * SetField and AddNew touch memory only; Update then writes the changed columns of the current row
 * and reads that row back, while Delete removes a stored row at once. Names, origins, kinds,
 * values and changed flags share one column numbering, which leaves out the added row id.
 */
#include "store/recordset.h"

#include "store/connection.h"
#include "store/db_error.h"
#include "store/db_operate.h"
#include "store/recordset_reader.h"

#include <optional>

namespace store {
namespace {

// The name the row id is read under; no table of ours has such a column.
const QString kRowIdColumn = QStringLiteral("__velmora_rowid");

// True when the query itself (not a sub-select in parentheses) groups its
// rows: the engine then gives a row id of any one row of each group, and
// a write through it would change that arbitrary row.
bool GroupsRows(const QString& sql) {
    // Splits the text into upper-case words and skips quoted parts. In "a FROM t GROUP BY a" the
    // word BY follows GROUP and the answer is true; in ORDER BY it follows ORDER and the scan goes
    // on.
    int depth = 0;
    QChar quote;
    QString word;
    QString previous;  // the last word outside parentheses
    for (int i = 0; i <= sql.size(); ++i) {
        // The extra blank after the end closes a last word that the text itself leaves open.
        const QChar c = i < sql.size() ? sql[i] : QLatin1Char(' ');
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            word += c.toUpper();
            continue;
        }
        // The word is judged before the parenthesis after it changes depth, so a word just before
        // ")" still counts as inside.
        if (!word.isEmpty() && depth == 0) {
            if (word == QLatin1String("HAVING") ||
                (word == QLatin1String("BY") && previous == QLatin1String("GROUP")))
                return true;
            previous = word;
        }
        word.clear();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
            quote = c;
        else if (c == QLatin1Char('['))
            quote = QLatin1Char(']');
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
    }
    return false;
}

// "SELECT a, b FROM t ..." becomes "SELECT rowid AS __velmora_rowid, a, b
// FROM t ...". Joins and compound selects make the engine refuse the row
// id, a sub-select in FROM gives none, and the query is then read as it
// stands (read-only).
std::optional<QString> WithRowId(const QString& sql) {
    const QString trimmed = sql.trimmed();
    static const QString select = QStringLiteral("SELECT ");
    if (!trimmed.startsWith(select, Qt::CaseInsensitive))
        return std::nullopt;
    const QString rest = trimmed.mid(select.size());
    // With a row id in front every row would differ, and DISTINCT would no longer drop duplicates.
    if (rest.trimmed().startsWith(QStringLiteral("DISTINCT"), Qt::CaseInsensitive) || GroupsRows(rest))
        return std::nullopt;
    return select + QStringLiteral("rowid AS ") + kRowIdColumn + QStringLiteral(", ") + rest;
}

// The one table every result column comes from, or empty when the columns
// are computed or come from several tables.
QString SingleSourceTable(const detail::Statement& statement, int firstColumn) {
    QString table;
    for (int i = firstColumn; i < statement.ColumnCount(); ++i) {
        // SQLite names no table for an expression such as COUNT(*), so one computed column is
        // enough to give the empty answer.
        const char* name = sqlite3_column_table_name(statement.Raw(), i);
        if (name == nullptr)
            return QString();
        const QString current = QString::fromUtf8(name);
        if (table.isEmpty())
            table = current;
        else if (table != current)
            return QString();
    }
    return table;
}

}  // namespace

// The order of the tests matters: SMALLINT and INT16 must be met before the search for INT, which
// would take them as Int32. Types with a length match by their start or a part, so VARCHAR(50) is
// Text and DECIMAL(10,2) is Number. A computed column has no declared type and is Other.
FieldKind FieldKindOfDeclType(const QString& declType) {
    const QString t = declType.trimmed().toUpper();
    if (t.isEmpty())
        return FieldKind::Other;
    if (t == QLatin1String("SMALLINT") || t == QLatin1String("SHORT") || t == QLatin1String("INT16"))
        return FieldKind::Int16;
    if (t == QLatin1String("BOOLEAN") || t == QLatin1String("YESNO") || t == QLatin1String("BIT"))
        return FieldKind::YesNo;
    if (t.startsWith(QLatin1String("DATE")) || t == QLatin1String("TIMESTAMP"))
        return FieldKind::Date;
    if (t.contains(QLatin1String("INT")) || t == QLatin1String("LONG") || t == QLatin1String("COUNTER"))
        return FieldKind::Int32;
    if (t.startsWith(QLatin1String("DOUBLE")) || t.startsWith(QLatin1String("REAL")) ||
        t.startsWith(QLatin1String("FLOAT")) || t == QLatin1String("SINGLE"))
        return FieldKind::Double;
    if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")) ||
        t.startsWith(QLatin1String("NUMBER")) || t == QLatin1String("CURRENCY"))
        return FieldKind::Number;
    if (t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CHAR")) ||
        t.contains(QLatin1String("CLOB")) || t == QLatin1String("MEMO"))
        return FieldKind::Text;
    return FieldKind::Other;
}

// The variable first tells which text is being read: 1 when column 0 is the added row id, 0 when
// the query runs as given. In the second case table_ stays empty and the rows get no row id from
// the result.
Recordset RecordsetReader::Read(sqlite3* db, const QString& sql, const QVariantList& params) {
    Recordset rs;
    std::optional<detail::Statement> statement;
    int first = 0;
    if (const auto withRowId = WithRowId(sql)) {
        try {
            statement.emplace(detail::Prepare(db, *withRowId));
            // The row id counts too: a sub-select in FROM has none (NULL).
            rs.table_ = SingleSourceTable(*statement, 0);
            if (rs.table_.isEmpty())
                statement.reset();
            else
                first = 1;
        } catch (const DbError&) {
            // The error is dropped here because a mistake in the caller's own query shows again
            // when that query is prepared below.
            statement.reset();
        }
    }
    if (!statement)
        statement.emplace(detail::Prepare(db, sql));
    // The added row id brings no placeholder, so the parameters fit either text.
    statement->Bind(params);
    // The columns are read after the first step: a statement cached before
    // a table changed is prepared afresh by it and only then lists the
    // table's current columns.
    bool more = statement->Step();

    for (int i = first; i < statement->ColumnCount(); ++i) {
        // For "SELECT Fmt AS F" the name is F and the origin Fmt: callers look fields up by the
        // name, while writes use the origin.
        rs.names_ << statement->ColumnName(i);
        const char* origin = sqlite3_column_origin_name(statement->Raw(), i);
        rs.originNames_ << (origin ? QString::fromUtf8(origin) : QString());
        const char* decl = sqlite3_column_decltype(statement->Raw(), i);
        rs.kinds_ << FieldKindOfDeclType(decl ? QString::fromUtf8(decl) : QString());
    }
    // Starts with the row the first step already fetched; stepping again before taking it would
    // lose that row.
    for (; more; more = statement->Step()) {
        Recordset::Row row;
        if (first == 1)
            row.rowid = sqlite3_column_int64(statement->Raw(), 0);
        row.values.reserve(rs.names_.size());
        for (int i = first; i < statement->ColumnCount(); ++i)
            row.values << statement->Column(i);
        row.changed.fill(false, row.values.size());
        rs.rows_ << row;
    }
    rs.open_ = true;
    rs.MoveFirst();
    return rs;
}

// Without a row left that is not deleted, the cursor stops at rows_.size(), one past the last row.
void Recordset::MoveFirst() {
    cur_ = 0;
    while (cur_ < rows_.size() && rows_[cur_].deleted)
        ++cur_;
}

// Also leaves a row deleted while it was current. With row 1 of 0 to 2 deleted, the cursor goes
// from 0 to 2; once past the last row it stays there.
void Recordset::MoveNext() {
    if (cur_ < rows_.size())
        ++cur_;
    while (cur_ < rows_.size() && rows_[cur_].deleted)
        ++cur_;
}

int Recordset::RecordCount() const {
    int count = 0;
    for (const Row& row : rows_)
        count += row.deleted ? 0 : 1;
    return count;
}

// Letter case is ignored, and of two columns with the same name the first one wins.
int Recordset::FieldIndex(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Recordset::Field(const QString& name) const {
    const int index = FieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("no field %1 in the recordset").arg(name));
    return Field(index);
}

QVariant Recordset::Field(int index) const {
    RequireCurrent();
    if (index < 0 || index >= names_.size())
        throw DbError(QStringLiteral("no field number %1 in the recordset").arg(index));
    return rows_[cur_].values[index];
}

void Recordset::SetField(const QString& name, const QVariant& value) {
    const int index = FieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("no field %1 in the recordset").arg(name));
    SetField(index, value);
}

// Changes the copy in memory and marks the column for the next Update. Moving to another row
// neither writes nor discards the change, but Update handles the current row alone, so it must be
// called before moving on.
void Recordset::SetField(int index, const QVariant& value) {
    RequireCurrent();
    RequireUpdatable();
    if (index < 0 || index >= names_.size() || originNames_[index].isEmpty())
        throw DbError(QStringLiteral("field number %1 cannot be written").arg(index));
    rows_[cur_].values[index] = value;
    rows_[cur_].changed[index] = true;
}

// Appends an empty row and makes it current. RecordCount includes it from now on, though the
// database gets it only with Update.
void Recordset::AddNew() {
    RequireUpdatable();
    Row row;
    row.isNew = true;
    row.values.fill(QVariant(), names_.size());
    row.changed.fill(false, names_.size());
    rows_ << row;
    cur_ = rows_.size() - 1;
}

// A new row is inserted even when no field was set; a stored row without changed fields is not
// written.
void Recordset::Update() {
    RequireCurrent();
    RequireUpdatable();
    Row& row = rows_[cur_];
    if (row.isNew)
        InsertRow(row);
    else
        UpdateRow(row);
}

void Recordset::Delete() {
    RequireCurrent();
    RequireUpdatable();
    Row& row = rows_[cur_];
    // The database goes first: if it refuses, the exception leaves the row undeleted here as well.
    // A row that was never inserted needs only the mark.
    if (!row.isNew)
        ExecuteOrThrow(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(QuoteIdent(table_)),
                       {row.rowid});
    // The row stays the current one, as deleted, until the caller moves on.
    row.deleted = true;
}

void Recordset::Close() {
    open_ = false;
    table_.clear();
    names_.clear();
    originNames_.clear();
    kinds_.clear();
    rows_.clear();
    cur_ = -1;
}

// Guards the direct use of rows_[cur_] in the methods that read or write a row. A row just deleted
// is refused too, although the cursor still stands on it.
void Recordset::RequireCurrent() const {
    if (Eof() || rows_[cur_].deleted)
        throw DbError(QStringLiteral("no current row"));
}

void Recordset::RequireUpdatable() const {
    if (!Updatable())
        throw DbError(QStringLiteral("the recordset cannot be changed"));
}

// Names the changed columns only, so that the engine fills the others with their defaults. The
// three lists grow together, which keeps each value at its own placeholder.
void Recordset::InsertRow(Row& row) {
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < names_.size(); ++i) {
        if (!row.changed[i])
            continue;
        columns << QuoteIdent(originNames_[i]);
        marks << QStringLiteral("?");
        values << row.values[i];
    }
    // An empty column list is no valid SQL in SQLite, so a row without set fields uses the DEFAULT
    // VALUES form.
    const QString sql =
        columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteIdent(table_))
            : QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                  .arg(QuoteIdent(table_), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // The row takes its id and stops being new before the reload. Should reading it back fail,
    // another Update then changes the stored row instead of inserting it twice.
    row.rowid = ExecuteOrThrow(sql, values);
    row.isNew = false;
    ReloadRow(row);
}

void Recordset::UpdateRow(Row& row) {
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < names_.size(); ++i) {
        if (!row.changed[i])
            continue;
        sets << QuoteIdent(originNames_[i]) + QStringLiteral("=?");
        values << row.values[i];
    }
    if (sets.isEmpty())
        return;
    // The row id comes last because its placeholder, in WHERE, follows those of the SET list.
    values << row.rowid;
    ExecuteOrThrow(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                       .arg(QuoteIdent(table_), sets.join(QLatin1Char(','))),
                   values);
    ReloadRow(row);
}

// Reads the row back, so the recordset shows what the engine stored: the
// assigned ID of an added row, defaults, and values in the column's type.
void Recordset::ReloadRow(Row& row) {
    // One entry for each result column, in the same order, so column i lands in values[i]; unlike
    // in Read, no row id stands in front.
    QStringList columns;
    for (const QString& origin : originNames_)
        columns << (origin.isEmpty() ? QStringLiteral("NULL") : QuoteIdent(origin));
    sqlite3* db = detail::Handle();
    if (db == nullptr)
        throw DbError(QStringLiteral("no connection"));
    detail::Statement statement = detail::Prepare(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                .arg(columns.join(QLatin1Char(',')), QuoteIdent(table_)));
    statement.Bind({row.rowid});
    // If no row has this id, the values in memory stay as they are.
    if (statement.Step()) {
        for (int i = 0; i < row.values.size(); ++i)
            row.values[i] = statement.Column(i);
    }
    row.changed.fill(false);
}

// Writes go through the handle of detail::Handle(), whichever one Read was given. The result means
// something only after an INSERT: for other statements SQLite still reports the connection's
// previous insert, and UpdateRow and Delete ignore it.
qint64 Recordset::ExecuteOrThrow(const QString& sql, const QVariantList& params) {
    sqlite3* db = detail::Handle();
    if (db == nullptr)
        throw DbError(QStringLiteral("no connection"));
    detail::Statement statement = detail::Prepare(db, sql);
    statement.Bind(params);
    statement.Step();
    return sqlite3_last_insert_rowid(db);
}

}  // namespace store
