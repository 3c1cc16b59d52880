#include "store/journal_fold.h"

#include "store/connection.h"
#include "store/connection_setup.h"
#include "store/db_operate.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <utility>

namespace store {
namespace {

// The engine's own automatic checkpoint, which a hook of our own replaces
// (sqlite3_wal_autocheckpoint's default of 1000 pages): the journal still
// never grows beyond that during a long run of writes.
constexpr int kAutoCheckpointPages = 1000;

bool& FoldPending() {
    static bool pending = false;
    return pending;
}

void Fold();

void ScheduleFold() {
    if (std::exchange(FoldPending(), true))
        return;
    QTimer::singleShot(kJournalFoldDelayMs, QCoreApplication::instance(), &Fold);
}

// Passive: a reader or a writer of this program is never made to wait. A
// transaction still open (a batch files its bills in one) keeps its pages
// out of reach until it ends, so the fold comes again later.
void Fold() {
    FoldPending() = false;
    sqlite3* db = detail::OpenHandleOrNull();
    if (db == nullptr)
        return;
    if (TransactionOpen() || sqlite3_get_autocommit(db) == 0) {
        ScheduleFold();
        return;
    }
    int frames = -1;
    int copied = -1;
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied) != SQLITE_OK ||
        frames != copied)
        ScheduleFold();
}

// Called by the engine after each commit, inside it: it may start no
// statement on the connection, only look and schedule.
int AfterCommit(void*, sqlite3* db, const char* name, int pages) {
    if (pages >= kAutoCheckpointPages)
        sqlite3_wal_checkpoint(db, name);
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return SQLITE_OK;
    if (QThread::currentThread() == app->thread())
        ScheduleFold();
    else
        QMetaObject::invokeMethod(app, &ScheduleFold, Qt::QueuedConnection);
    return SQLITE_OK;
}

}  // namespace

void FoldJournalAfterWrites() {
    AddConnectionSetup([](sqlite3* db) { sqlite3_wal_hook(db, &AfterCommit, nullptr); });
    // What was written before (the start-up's own writes) is folded too.
    ScheduleFold();
}

}  // namespace store
