#pragma once
// Bills of jobs the clerk kept in their queue when the program closed:
// they may print at any time after, and are never filed. So that no later
// bill is given their numbers, they are written to the settings table and
// held again (automation/held_bills.h) by the next run, until a bill of
// their format has been filed past them.
#include <QString>
#include <QtGlobal>

#include <vector>

namespace history {

// The settings key they are written under.
extern const QString kKeptBillsKey;

// Adds the bills of fmt held under numbers to those kept. A database
// failure passes to the caller (store::DbError).
void KeepHeldBills(const QString& fmt, const std::vector<qint64>& numbers);

// At start: holds the kept bills again that no filed bill of their format
// has passed, and forgets the others. A database failure passes to the
// caller (store::DbError).
void HoldKeptBills();

}  // namespace history
