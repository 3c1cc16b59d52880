#pragma once
// A long read of DATA.mdb that must not hold the window: the query runs on
// a connection of its own (the journal lets it read beside the shared one)
// on a thread of its own, while the calling thread runs its events.
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace store {

// Every row of sql with params bound. cancelled is asked a few times a
// second; once it says yes the query is interrupted and the answer is
// nullopt. A file that cannot be opened or a query that fails throws
// DbError. Without cancelled the query runs on this thread.
std::optional<std::vector<QVariantList>> ReadOffThread(const QString& sql, const QVariantList& params,
                                                      const std::function<bool()>& cancelled);

}  // namespace store
