#pragma once
// The bills held for their jobs (automation/held_bills.h), kept by the
// store alone, in table 待存单据: each from the moment it is held until it is
// filed, so that whatever ends the program (a kill, a shutdown, the end of
// the session) the next start knows every bill that may be on paper and
// the job it printed on, and gives none of their numbers again. A number
// whose job ended without printing stays there without its text (a gap)
// until a filed bill has passed it; a bill no job can be asked after any
// more stays for good.
//
// The writes run inside the caller's transaction (RunInTransaction), so a
// bill enters the history and leaves the table together; a failure passes
// to the caller (store::DbError).
#include "automation/held_bills.h"

#include <QString>

#include <optional>
#include <vector>

namespace history {

// Said where bills could not be stored: the clerk's words for what failed,
// the engine's reason is left on standard error.
extern const QString kHeldBillsNotStored;

void StoreHeldBill(const automation::HeldBill& bill);

// The bill is filed: the table holds it no longer.
void UnstoreHeldBill(const QString& fmt, qint64 number);

// Its job ended without printing: the row keeps the number alone.
void StoreReleasedNumber(const QString& fmt, qint64 number);

// Its job is known no more: the row keeps the bill, asked after never again.
void StoreJobDropped(const QString& fmt, qint64 number);

// The row the table keeps for the bill of fmt held under number: none
// (stored false) when the table has no row for it, as after the format
// was deleted; a row that does not read back as a bill (ReadStoredBill)
// is stored, with no bill. A failing read passes to the caller.
struct KeptRow {
    bool stored = false;
    std::optional<automation::HeldBill> bill;
};
KeptRow ReadKeptRow(const QString& fmt, qint64 number);

// The bills the table holds for fmt, in the order they were held: what
// automation::HeldBills reads (this reader is installed for it wherever
// the history is linked). A row that does not read back as a bill is left
// out, with a warning. A database failure passes to the caller.
std::vector<automation::HeldBill> ReadHeldBills(const QString& fmt);

// Every bill the table holds, of every format, in the order they were held.
std::vector<automation::HeldBill> ReadAllHeldBills();

// At start: tidies the table (and moves into it the bills an older version
// kept in its settings). A row no version of ours wrote (a number that is
// no bill number, a row that names no box) is forgotten with a warning on
// standard error, as is a gap a filed bill has passed or a bill of a
// format gone. A database failure passes to the caller (store::DbError).
void HoldStoredBills();

}  // namespace history
