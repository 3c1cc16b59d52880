#pragma once
// The one connection to DATA.mdb that the operations of db_operate.h share,
// with a cache of prepared statements. Internal to the store.
#include "store/db_error.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <sqlite3.h>

namespace store::detail {

// A prepared statement from the cache, bound and ready to step; reset and
// handed back to the cache when it goes out of scope, so no statement stays
// active between operations (an active one would block DROP TABLE).
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt, bool* busyFlag, unsigned generation)
        : db_(db), stmt_(stmt), busyFlag_(busyFlag), generation_(generation) {}
    Statement(Statement&& other) noexcept
        : db_(other.db_), stmt_(other.stmt_), busyFlag_(other.busyFlag_), generation_(other.generation_) {
        other.stmt_ = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    void Bind(const QVariantList& params);
    // Steps once: true with a row, false when done; DbError on failure.
    bool Step();
    int ColumnCount() const { return sqlite3_column_count(stmt_); }
    QString ColumnName(int i) const;
    // Index of a result column by name, letter case ignored as the engine
    // does; -1 when there is none.
    int ColumnIndex(const QString& name) const;
    QVariant Column(int i) const;
    sqlite3_stmt* Raw() const { return stmt_; }
    QString ErrorText() const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    bool* busyFlag_;        // the cache entry's flag, or nullptr for a private copy
    unsigned generation_;   // cache generation the entry belongs to
};

// The open handle, opened or reopened as needed: when DATA.mdb has been
// replaced by another file or removed, the old handle is closed first.
// Returns nullptr when the file cannot be opened as a database; reason then
// says why.
sqlite3* Handle(QString* reason = nullptr);

// The handle open now, without opening one; nullptr when none is open or
// DATA.mdb's name leads to another file than the one it was opened on.
sqlite3* OpenHandleOrNull();

// A prepared statement for sql on the handle (from the cache when the same
// text was prepared before). Throws DbError when sql does not compile or
// holds more than one statement.
Statement Prepare(sqlite3* db, const QString& sql);

// A handle of its own to DATA.mdb, set up as the shared one, for one long
// read on another thread (the journal lets it read beside the shared
// handle); nullptr when the file cannot be opened. Close it with
// sqlite3_close_v2.
sqlite3* OpenOwnHandle(QString* reason = nullptr);

// A statement prepared on db for one use, never cached: for a handle of
// its own. Throws DbError as Prepare does.
Statement PrepareOnce(sqlite3* db, const QString& sql);

// Closes the handle and finalizes every cached statement.
void Close();

// Close, and forget where DATA.mdb is.
void Release();

// Close at the program's end: every page of the journal (DATA.mdb-wal)
// written into DATA.mdb first, so that the file alone holds all the
// session wrote. "" when it does, or when nothing was open or could have
// been written (a read-only file); else why not: the session's work then
// still lies in the journal beside it, where the next start reads it.
QString CloseFolded();

// The error text of the handle's last failure.
QString LastError(sqlite3* db);

// The system's reason for the last statement that failed (an errno value:
// ENOSPC for a full disk), 0 when it failed for another reason; kept
// until ForgetOsError, as the engine's own code changes with the rollback.
int LastOsError();
void ForgetOsError();

// Runs SQL without caching (schema changes, transaction control).
void ExecDirect(sqlite3* db, const char* sql);

}  // namespace store::detail
