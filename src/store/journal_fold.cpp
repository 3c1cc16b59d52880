#include "store/journal_fold.h"

#include "store/connection.h"
#include "store/connection_setup.h"
#include "store/db_operate.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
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

bool& FoldRunning() {
    static bool running = false;
    return running;
}

// The fold's own thread: copying the journal's pages into DATA.mdb and
// syncing the file may take a while on a busy disk, and the window must
// not wait for it.
QThreadPool& FoldThread() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

// On a connection of its own, passive: no reader or writer of the program
// waits for it. True when every page of the journal is in DATA.mdb; a
// transaction still open (a batch files its bills in one) or a reader
// keeps pages out of reach, and the fold comes again later.
bool FoldOnOwnConnection(const QByteArray& path) {
    sqlite3* db = nullptr;
    bool whole = false;
    // A connection that has read nothing yet has not opened the journal,
    // and its checkpoint would do nothing and say it was done.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) {
        int frames = -1;
        int copied = -1;
        whole = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied) == SQLITE_OK &&
                frames >= 0 && frames == copied;
    }
    sqlite3_close_v2(db);
    return whole;
}

void Fold() {
    FoldPending() = false;
    sqlite3* db = detail::OpenHandleOrNull();
    if (db == nullptr)
        return;
    if (FoldRunning()) {
        ScheduleFold();
        return;
    }
    FoldRunning() = true;
    const QByteArray path(sqlite3_db_filename(db, "main"));
    FoldThread().start([path] {
        const bool whole = FoldOnOwnConnection(path);
        QMetaObject::invokeMethod(
            &FoldThread(),
            [whole] {
                FoldRunning() = false;
                if (!whole)
                    ScheduleFold();
            },
            Qt::QueuedConnection);
    });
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

void WaitForJournalFold() {
    // The fold's answer to the event loop never comes once the loop is over.
    if (std::exchange(FoldRunning(), false))
        FoldThread().waitForDone();
}

void FoldJournalAfterWrites() {
    AddConnectionSetup([](sqlite3* db) { sqlite3_wal_hook(db, &AfterCommit, nullptr); });
    // What was written before (the start-up's own writes) is folded too.
    ScheduleFold();
}

}  // namespace store
