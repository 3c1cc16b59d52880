#pragma once
// How the bills held for their jobs are stored (history/kept_bills.h): one
// row of table 待存单据 a bill, its boxes in column Con as a JSON list of
// [cid, con] (JSON keeps every character of a content, line breaks and
// separators included). A version before the table kept them at close in
// one settings value: a JSON list of {"fmt", "number", "rows"}, read once
// more at the first start of this one.
#include "automation/held_bills.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace history {

// One row of 待存单据, its columns as the engine gives them back.
struct StoredHeldBill {
    QVariant fmt;
    QVariant id;
    QVariant queue;
    QVariant job;
    QVariant con;
    QVariant jobName;     // null in a row an older version wrote
    QVariant jobCreated;  // as jobName
};

// The row bill is stored as.
StoredHeldBill StoredColumns(const automation::HeldBill& bill);

// The bill a row holds. The store is outside the program's hands (a
// damaged or hand-edited file): a row whose format is no format name,
// whose number is no bill number, whose queue, job, job name or creation
// time is none CUPS gives, or whose boxes name no box gives nullopt, with
// a warning on standard error, so that it cannot number every later bill
// past it. A job of a row without a job name (held by a version that gave
// every job the program's name) is known by that name.
std::optional<automation::HeldBill> ReadStoredBill(const StoredHeldBill& row);

// The bills the settings value of an older version holds, in their order,
// checked as ReadStoredBill checks a row; a text that is no list of bills
// gives none, with a warning.
std::vector<automation::HeldBill> ReadKeptBills(const QString& text);

}  // namespace history
