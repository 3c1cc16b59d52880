#pragma once
// The store's end with the program's.

namespace store {

// `ReleaseConnection` at the program's end: the journal (DATA.mdb-wal) is
// written into DATA.mdb before the connection closes, so that a copy of
// DATA.mdb alone holds every format and bill. False, with a warning that
// names why, when the journal still holds some of them.
bool CloseDatabase();

}  // namespace store
