#pragma once
#include <QString>

namespace store {

// Gives a column of a table a new declared type. SQLite cannot change a
// column's type in place, so the table is rebuilt under the new definition
// in one transaction: rows, indexes and the auto-number counter are kept,
// so an ID is never handed out twice.
//   Returns false when the table has no such column; nothing changes when
//   the column already has that type. Other failures throw DbError and
//   leave the table as it was.
bool AlterColumnType(const QString& table, const QString& column, const QString& sqlType);

// The CREATE TABLE text with the column's type replaced (exposed for tests).
QString ReplaceColumnType(const QString& createSql, const QString& column, const QString& sqlType);

}  // namespace store
