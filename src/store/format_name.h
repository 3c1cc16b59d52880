#pragma once
// Format names as the store compares them. Table Fmt and the settings keys
// match names with SQLite's NOCASE collation, which folds the ASCII letters
// A-Z only; two names that differ only in those letters are one format, in
// the program's own comparisons too.
#include <QString>

namespace store {

// True when the store takes a and b for one name: equal after folding
// A-Z to a-z, every other character compared exactly.
bool SameFormatName(const QString& a, const QString& b);

// The spelling under which the format name is stored: that of its
// `WholeFormatRow`, else of any of its rows, else name itself. A format
// asked for in other letter case keeps its stored name. Database failures
// pass to the caller (DbError).
QString StoredFormatName(const QString& name);

// True when table Fmt holds any row of the format name (letter case as
// the store compares it).
bool FormatHasRows(const QString& name);

}  // namespace store
