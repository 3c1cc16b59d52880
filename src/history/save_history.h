#pragma once
// `SaveHistory`: files a bill in the print history, table `历史`, one row
// per input box that holds something: (`Fmt`, `ID`, `CID`, `Con`) = (the
// format's name, the bill number, the box's `Fmt.ID`, its content).
//
// The bill comes as plain data, gathered once from the boxes by the main
// window (the same snapshot the bill is printed from), so filing needs no
// window. A bill is filed whole or not at all: the number and every row go
// in one transaction, and a failure is the caller's to report.
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace history {

// One box of a bill as the history keeps it: the box's identity (`Fmt.ID`,
// negative for a box not saved yet) and its content, by kind: a text box's
// text unchanged (blanks and line breaks kept), a check box's value "1"
// ticked or "2" greyed, a picture box's `LinkItem`.
struct BillRow {
    qint64 cid = 0;
    QString con;
};
using BillRows = std::vector<BillRow>;

// Files rows under format fmt as the format's next bill: the largest number
// the format has in `历史` plus 1, or 1 for its first bill. Rows with an
// empty content are no part of the bill; a bill without any other row is
// not filed, takes no number, and gives 0. Otherwise the number given, or
// nullopt when the bill could not be filed; then nothing of it is in the
// table (the reason is left on standard error).
std::optional<qint64> SaveHistory(const QString& fmt, const BillRows& rows);

// Files bills under fmt, in their order, as one job: every bill or none.
// False when any bill could not be filed; then none of them is in the
// table.
bool SaveHistoryBills(const QString& fmt, const std::vector<BillRows>& bills);

}  // namespace history
