#pragma once
#include <QString>

namespace store {

// Makes a new DATA.mdb at path with every table of the program and the one
// program-state row, readable by the user only (mode 0600). The file is
// built under a scratch name and linked into place, so an existing file is
// never overwritten: returns false (and leaves it alone) when path exists
// or the new file cannot be made.
bool CreateDatabase(const QString& path);

// Creates DATA.mdb in the program folder when it is missing (the
// installation). Returns true when the file exists afterwards.
bool EnsureDatabase();

// Brings an older file's table Fmt up to date, gives 历史 the index of
// the completion while typing and makes the table of the bills held for
// their jobs (待存单据) and that of the numbers printed on labels (标签编号);
// runs at every start.
void UpgradeFmtSchema();

}  // namespace store
