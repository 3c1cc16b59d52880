#pragma once
// The newest content a box has in the print history, bills held for a
// waiting job included: what an automatic number counts on from.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace automation {

// The `Con` of the row of format and box id with the highest bill number
// (`ID`), among the history and the held bills (held_bills.h); nullopt
// when the box has no row in either.
// A query that fails throws store::DbError.
std::optional<QString> NewestHistoryContent(const QString& format, qint32 id);

// The history's statement behind it, its two "?" values (format, box ID)
// unbound, for checking its query plan.
extern const QString kNewestHistoryContentSql;

}  // namespace automation
