#pragma once
// The text the bills kept at close are stored as (history/kept_bills.h): a
// JSON list of {"fmt", "number", "rows": [[cid, con], ...]}. JSON keeps
// every character of a content, line breaks and separators included.
#include "automation/held_bills.h"

#include <QString>

#include <vector>

namespace history {

QString KeptBillsText(const std::vector<automation::HeldBill>& bills);

// The bills text holds, in their order. The store is outside the program's
// hands (a damaged or hand-edited file): a bill whose number is no bill
// number or whose row names no box, and a text that is no list of bills,
// are left out with a warning on standard error.
std::vector<automation::HeldBill> ReadKeptBills(const QString& text);

}  // namespace history
