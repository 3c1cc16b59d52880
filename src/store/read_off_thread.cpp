/*
 * Runs one query to its end on a database handle of its own and hands back all rows together. The
 * worker function fills rows or failed, and the caller looks at them only after WaitOffThread has
 * returned. A stop request reaches the running query through SQLite's progress handler.
 */
#include "store/read_off_thread.h"

#include "platform/runtime/wait_off_thread.h"
#include "store/connection.h"
#include "store/db_error.h"

#include <atomic>
#include <memory>

namespace store {
namespace {

// Virtual machine steps between two looks at the stop flag: a look costs
// next to nothing, and a stop is seen within a millisecond.
constexpr int kStepsBetweenLooks = 10000;

int StopWhenAsked(void* stop) { return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0; }

std::vector<QVariantList> ReadAll(sqlite3* db, const QString& sql, const QVariantList& params) {
    detail::Statement statement = detail::PrepareOnce(db, sql);
    statement.Bind(params);
    std::vector<QVariantList> rows;
    while (statement.Step()) {
        QVariantList row;
        for (int i = 0; i < statement.ColumnCount(); ++i)
            row << statement.Column(i);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::optional<std::vector<QVariantList>> ReadOffThread(const QString& sql, const QVariantList& params,
                                                      const std::function<bool()>& cancelled) {
    QString reason;
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(detail::OpenOwnHandle(&reason), sqlite3_close_v2);
    if (!db)
        throw DbError(reason, true);
    std::vector<QVariantList> rows;
    std::optional<DbError> failed;
    const bool stopped = platform::WaitOffThread(
        [&](const std::atomic<bool>& stop) {
            // The const_cast only fits the void pointer parameter; StopWhenAsked reads the flag
            // and never writes it.
            sqlite3_progress_handler(db.get(), kStepsBetweenLooks, StopWhenAsked,
                                     const_cast<std::atomic<bool>*>(&stop));
            try {
                rows = ReadAll(db.get(), sql, params);
            } catch (const DbError& e) {
                // Kept here and thrown again below, after the wait, so the error does not leave
                // the worker function as an exception.
                failed = e;
            }
        },
        cancelled);
    // Asked before failed, because the interrupt can itself end the query with a DbError.
    if (stopped)
        return std::nullopt;
    if (failed)
        throw *failed;
    return rows;
}

}  // namespace store
