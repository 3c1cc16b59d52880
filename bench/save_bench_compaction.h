#pragma once
// Part (c) of the save benchmark: compacting a 200 MB DATA.mdb whose print
// history lost a fifth of its rows, against baseline C, the sqlite3
// shell's VACUUM INTO a copy, then quick_check and sync of that copy.
// Target: CompactDB at most 1.5x C.

namespace savebench {

// Builds the database in a temporary folder of its own (the backup goes
// there too, never to the user's temporary folder), runs C and then
// CompactDB on fresh copies of the same file (medians of three rounds),
// prints its figures and removes the folder.
// True when the target was met and the compacted file holds every row.
bool RunCompactionCase();

}  // namespace savebench
