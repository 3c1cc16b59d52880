#pragma once
// The newest content a box has in the print history: what an automatic
// number counts on from. Database only.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace automation {

// The `Con` of the history row of format and box id with the highest bill
// number (`ID`); nullopt when the box has no row in that format's history.
// A query that fails throws store::DbError.
std::optional<QString> NewestHistoryContent(const QString& format, qint32 id);

// The statement behind it, its two "?" values (format, box ID) unbound,
// for checking its query plan.
extern const QString kNewestHistoryContentSql;

}  // namespace automation
