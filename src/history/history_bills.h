#pragma once
// Whole bills of the print history, named by format and bill number: read
// back for restore and reprint, and deleted.
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace history {

// The stored contents of the bill, by box identity (`CID`). A box stored
// twice keeps its first value in `CID` order. A query that fails passes to
// the caller (store::DbError).
QHash<qint64, QString> ReadBill(const QString& fmt, qint64 bill);

// Deletes every row of the bills, all in one transaction: true when all
// are gone, false when none is (the reason is left on standard error).
bool DeleteBills(const QString& fmt, const std::vector<qint64>& bills);

}  // namespace history
