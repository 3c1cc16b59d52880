#pragma once
// The journal (DATA.mdb-wal) folded into DATA.mdb soon after each write,
// while the program runs: an end no handler sees (a kill, a lost X
// connection at a logout) leaves DATA.mdb alone at most that far behind,
// and the copy the clerk takes of it holds the session.

namespace store {

// How long after the first write not yet folded the fold runs: long enough
// that a run of writes (a batch, a bill's rows) is folded once, short
// enough that a shutdown right after a bill finds it in DATA.mdb.
constexpr int kJournalFoldDelayMs = 2000;

// From now on the journal is folded kJournalFoldDelayMs after a write,
// scheduled from the event loop of the program's thread and done on a
// thread and a connection of its own, without waiting for any reader or
// writer (a passive checkpoint); what was written before is folded that
// long after this call. Called once, with an application object present
// and DATA.mdb in use.
void FoldJournalAfterWrites();

// Waits for a fold under way to end: before the store closes at the
// program's end.
void WaitForJournalFold();

}  // namespace store
