#pragma once
// Bills still held when the program closed: of jobs the clerk kept in
// their queue, of jobs whose cancel CUPS refused or that CUPS no longer
// knows, of jobs that printed but could not be filed. They may be on
// paper or print at any time after, and are never filed. So that no later
// bill is given their numbers, they are written to the settings table and
// held again (automation/held_bills.h) by the next run, until a bill of
// their format has been filed past them.
#include <QString>

namespace history {

// The settings key they are written under.
extern const QString kKeptBillsKey;

// At quit: adds every bill still held (automation/held_bills.h) to those
// kept: each may be on paper, or may print yet. A database failure passes
// to the caller (store::DbError).
void KeepHeldBills();

// At start: holds the kept bills again that no filed bill of their format
// has passed, and forgets the others. A kept value no version of ours
// wrote (a number that is no bill number, a row that names no box) is
// forgotten with a warning on standard error. A database failure passes
// to the caller (store::DbError).
void HoldKeptBills();

}  // namespace history
