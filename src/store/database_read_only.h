#pragma once
// Whether DATA.mdb can be written: asked once at start, so that the user
// hears of a read-only file before any save fails into a log line.
#include <QString>

namespace store {

// True when DATA.mdb opens but only for reading (the file cannot be
// written): every write would fail. False when it does not open at all,
// which OpenConn tells.
bool DatabaseReadOnly();

// True when a file can be made and removed in the folder of DATA.mdb, as
// the database must for its journal at every save: tried, not guessed
// from the folder's modes (a read-only mount, an immutable folder, root).
bool DatabaseFolderWritable();

// The folder of DATA.mdb, as the user finds it.
QString DatabaseFolder();

}  // namespace store
