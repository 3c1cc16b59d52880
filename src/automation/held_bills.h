#pragma once
// Bills printed on a job that has not completed yet (a CUPS job the clerk
// let wait in a stopped queue): the history files them only once their
// printer completes them, yet each holds the bill number it will be filed
// under from the moment it printed. The automatic numbers count on from
// them and the next bill number skips them, so that a bill filed late
// still takes its place in the order the bills were printed and no later
// bill is given its automatic number again. A bill whose job never
// completes leaves its number unused. Held while the program runs.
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
    BillRows rows;
};

void HoldBill(HeldBill bill);

// The bill of format held under number; nullptr when none is.
const HeldBill* FindHeldBill(const QString& format, qint64 number);

// Forgets the bill held under number; its number is left unused.
void ReleaseHeldBill(const QString& format, qint64 number);

// Every bill held now, of every format, in the order they were held.
const std::vector<HeldBill>& HeldBills();

// Forgets every held bill: the run they were held for ends.
void ReleaseAllHeldBills();

// The highest number held for format; 0 when none is.
qint64 HighestHeldNumber(const QString& format);

// The number and content of box cid in the held bill of format with the
// highest number that has a row of that box; nullopt when none has.
std::optional<std::pair<qint64, QString>> NewestHeldContent(const QString& format, qint64 cid);

}  // namespace automation
