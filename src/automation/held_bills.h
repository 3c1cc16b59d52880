#pragma once
// Bills that may be on paper and are not filed yet: printed on a CUPS job
// that has not completed (one the clerk let wait in a stopped queue), or
// on a job whose end nobody can know any more. The history files each only
// once its printer completes it, yet each holds the bill number it will be
// filed under from the moment it printed. The automatic numbers count on
// from them and the next bill number skips them, so that a bill filed late
// still takes its place in the order the bills were printed and no later
// bill is given its automatic number again.
//
// A bill whose job ended without printing (cancelled, aborted) gives its
// text up, but its bill number stays taken: a gap, so that the history
// never gives it to a later bill. This is the run's view of them; the
// store keeps the same bills from the moment they are held, whatever ends
// the program (history/kept_bills.h).
#include "automation/bill_rows.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace automation {

struct HeldBill {
    QString format;
    qint64 number = 0;  // the bill number (`历史.ID`) it is to be filed under
    BillRows rows;      // none for a number whose job ended without printing
    QString queue;      // the CUPS queue and job it printed on; job 0 when
    int job = 0;        // no job can be asked after any more
};

void HoldBill(HeldBill bill);

// The bill of format held under number; nullptr when none is.
const HeldBill* FindHeldBill(const QString& format, qint64 number);

// The bill held under number gives up its text and its job: it never
// printed. Its number stays taken.
void ReleaseHeldBill(const QString& format, qint64 number);

// The bill held under number is held no longer: it is filed.
void ForgetHeldBill(const QString& format, qint64 number);

// The bill held under number is no longer followed on its job (CUPS no
// longer knows it): it may be on paper, and keeps its text and number.
void DropHeldBillJob(const QString& format, qint64 number);

// The bills of oldName are held under newName: the format was renamed.
void RenameHeldBills(const QString& oldName, const QString& newName);

// Every bill held now, of every format, in the order they were held.
const std::vector<HeldBill>& HeldBills();

// Forgets every held bill: the run they were held for ends (the store
// keeps them for the next).
void ReleaseAllHeldBills();

// The highest number held for format, gaps included; 0 when none is.
qint64 HighestHeldNumber(const QString& format);

// The numbers and contents of box cid in the held bills of format that
// have a row of that box, highest number first.
std::vector<std::pair<qint64, QString>> HeldBoxContents(const QString& format, qint64 cid);

}  // namespace automation
