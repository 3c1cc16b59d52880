#pragma once
#include <QString>
#include <QStringList>

namespace store {

// The distinct non-empty values of one column of `Fmt`, in the database's
// text order (letter case ignored). A list that cannot be read is empty.
// With column "Fmt" these are the names of every format that has any row,
// never the empty name of the program-state row.
QStringList FmtColumnValues(const QString& column);

}  // namespace store
