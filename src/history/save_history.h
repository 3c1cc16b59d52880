#pragma once
// `SaveHistory`: files a bill in the print history, table `历史`, one row
// per input box that holds something: (`Fmt`, `ID`, `CID`, `Con`) = (the
// format's name, the bill number, the box's `Fmt.ID`, its content).
//
// The bill comes as plain data, gathered once from the boxes by the main
// window (the same snapshot the bill is printed from), so filing needs no
// window. A bill is filed whole or not at all: the number and every row go
// in one transaction, and a failure is the caller's to report.
#include "automation/bill_rows.h"
#include "platform/printing/cups_job_identity.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace history {

using automation::BillRow;
using automation::BillRows;

// Files rows under format fmt as the format's next bill: the largest number
// the format has in `历史` or holds for a waiting bill (HoldBills) plus 1,
// or 1 for its first bill. Rows with an
// empty content are no part of the bill; a bill without any other row is
// not filed, takes no number, and gives 0. Otherwise the number given, or
// nullopt when the bill could not be filed; then nothing of it is in the
// table (the reason is left on standard error).
std::optional<qint64> SaveHistory(const QString& fmt, const BillRows& rows);

// Files bills under fmt, in their order, as one job: every bill or none.
// False when any bill could not be filed; then none of them is in the
// table.
bool SaveHistoryBills(const QString& fmt, const std::vector<BillRows>& bills);

// Numbers bills, printed under fmt on a job that has not completed, as
// the format's next bills in their order and holds them so, with the job
// (automation/held_bills.h), in the store, their one owner
// (history/kept_bills.h), until FileHeldBills or ReleaseHeldBills. A bill
// without any row of content takes no number: 0 stands for it. The
// numbers, or nullopt, with the clerk's words for the failure, when they
// could not be stored; then nothing is held.
std::optional<std::vector<qint64>> HoldBills(const QString& fmt, const std::vector<BillRows>& bills,
                                             const platform::CupsJobIdentity& job, QString* reason = nullptr);

// Files the bills held under numbers, each under its own number and as
// the store keeps it, as one job: every bill or none, and the store holds
// them no longer; false, and still held, when any could not be filed. A
// number the store holds no bill under (its format deleted) files nothing.
bool FileHeldBills(const QString& fmt, const std::vector<qint64>& numbers);

// Each of the three below changes the held bills in the store, in one
// transaction: false, with a warning on standard error, and nothing
// changed, when it refused.

// The bills held under numbers give up their text: their job ended
// without printing them. Their numbers stay taken (gaps).
bool ReleaseHeldBills(const QString& fmt, const std::vector<qint64>& numbers);

// The bills held under numbers are held no more, and their numbers are
// free again: their job, followed from its hand-over, ended without
// printing them before any later bill was numbered.
bool UnholdBills(const QString& fmt, const std::vector<qint64>& numbers);

// The bills held under numbers are asked after no more: CUPS no longer
// knows their job. They may be on paper, and keep their text and numbers.
bool DropHeldBillsJob(const QString& fmt, const std::vector<qint64>& numbers);

}  // namespace history
