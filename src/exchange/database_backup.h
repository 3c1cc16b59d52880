#pragma once
// The copy of DATA.mdb made before the user is told of a new version: a
// whole, consistent database file beside it, readable by its owner only.
#include <QString>

namespace exchange {

// The first of BAK_data000.DAT, BAK_data001.DAT … BAK_data1000.DAT that no
// file in folder holds; BAK_data1000.DAT when all 1001 exist (it is then
// replaced).
QString NextBackupPath(const QString& folder);

// Copies the database at source to target with SQLite's backup API, so a
// write of our own in between cannot tear the copy. The copy is a plain
// rollback-journal file of mode 0600, written under a temporary name and
// renamed over target only when whole. False (target untouched) on any
// failure; error then says why.
bool BackupDatabase(const QString& source, const QString& target, QString* error = nullptr);

}  // namespace exchange
