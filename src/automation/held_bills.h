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
// never gives it to a later bill.
//
// The store is their one owner (table 待存单据, history/kept_bills.h),
// changed only in the transactions that hold, file or release them; the
// readers here ask it every time, through the reader the history
// installs, so that no copy in memory can disagree with it. With no
// reader installed no bill is held.
#include "automation/bill_rows.h"

#include <QString>
#include <QtGlobal>

#include <functional>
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
    QString jobName;    // what the program named the job, and the time
    qint64 jobCreated = 0;  // CUPS took it (platform/printing/cups_job_identity.h)
};

// The bills held for format, in the order they were held. A failing read
// passes to the caller (store::DbError).
using HeldBillsReader = std::function<std::vector<HeldBill>(const QString& format)>;
void SetHeldBillsReader(HeldBillsReader reader);

// The bills held for format now, in the order they were held.
std::vector<HeldBill> HeldBills(const QString& format);

// The bill of format held under number; nullopt when none is.
std::optional<HeldBill> FindHeldBill(const QString& format, qint64 number);

// The highest number held for format, gaps included; 0 when none is.
qint64 HighestHeldNumber(const QString& format);

// The numbers and contents of box cid in the held bills of format that
// have a row of that box, highest number first.
std::vector<std::pair<qint64, QString>> HeldBoxContents(const QString& format, qint64 cid);

}  // namespace automation
