#pragma once
// DB_Operate: every read and write of DATA.mdb goes through these
// operations. Callers write SQLite SQL with "?" placeholders and pass the
// values separately; a value is never pasted into statement text.
//
// Each call behaves as if it ran on a connection of its own: nothing (no
// transaction, no open statement) spans two calls unless the caller asks
// for a transaction with RunInTransaction. Under the hood one connection
// per process is kept open with its prepared statements, and reopened when
// DATA.mdb has been replaced (compaction) or removed, so that the program
// is fast and no write ever fails because another of our own connections
// holds the file.
#include "store/db_error.h"
#include "store/recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace store {

// "无法建立数据库连接！", shown when DATA.mdb cannot be opened.
extern const QString kNoConnectionMessage;

// Full path of DATA.mdb in the program folder.
QString DatabasePath();

// Opens (or checks) the connection to DATA.mdb. On failure shows
// kNoConnectionMessage and returns false; the caller is not told otherwise.
bool OpenConn();

// Runs a query and reads all its rows (a keyset-like recordset positioned
// on the first row). Failures pass to the caller as DbError, with no
// message. A query over a single table gives an updatable recordset.
Recordset OpenRs(const QString& sql, const QVariantList& params = {});

// Releases a recordset; every failure ignored.
void CloseRs(Recordset& rs);

// Runs one statement that returns no rows. Every failure is ignored and
// leaves a warning on standard error; when DATA.mdb cannot be opened the
// user sees kNoConnectionMessage. Inside RunInTransaction a failure throws
// instead, so that the whole transaction is rolled back.
void ExecuteSQL(const QString& sql, const QVariantList& params = {});

// True when the database has a table of exactly that name (letter case
// included). Connection failure: message, then DbError.
bool TableExists(const QString& name);

// True when the table has a column of exactly that name (letter case
// included). Failures pass to the caller.
bool FieldExists(const QString& table, const QString& field);

// Adds the column when it is missing and sets it to 0 in every row.
void AddFieldIfMissing(const QString& table, const QString& field, const QString& sqlType);

// Drops the table when it exists and waits (bounded) until it is gone.
// A drop that fails passes to the caller.
void DropTable(const QString& name);

// Value of column field in the first row whose ID equals id; an empty
// text when there is none.
QVariant GetValueByID(const QString& table, qint64 id, const QString& field);

// Value of column field in the first row that the condition where (with
// its "?" values) selects; an empty text when there is none.
QVariant GetValueWhere(const QString& table, const QString& where, const QString& field,
                       const QVariantList& params = {});

// Runs body as one transaction: every statement in it is committed
// together or, when any of them (or body itself) fails, none is. Nested
// calls join the outer transaction. Returns false after a rollback (with
// a warning on standard error); nested calls rethrow instead so that the
// outermost one rolls back everything.
bool RunInTransaction(const std::function<void()>& body);

// One write transaction that the RunInTransaction calls made while it
// lives join, each as a savepoint of its own: such a call still keeps or
// throws away its statements as a unit and answers false after a failure,
// as a call outside the group does, but what it kept reaches the file only
// when the group commits. Filing many bills this way writes the journal
// once for all of them instead of once a bill. Statements run outside any
// RunInTransaction call while the group is open belong to it as well.
// Made while a transaction is already open, the group takes no part: the
// outer transaction decides, and Commit answers true.
class TransactionGroup {
public:
    // BEGIN IMMEDIATE; when that fails (no connection, the write lock held
    // elsewhere), a warning on standard error and Active() is false.
    TransactionGroup();
    // Rolls back what was not committed.
    ~TransactionGroup();
    TransactionGroup(const TransactionGroup&) = delete;
    TransactionGroup& operator=(const TransactionGroup&) = delete;

    bool Active() const { return active_; }
    // Commits and ends the group. False, with everything of the group
    // rolled back and a warning, when the engine refused, or had thrown
    // the transaction away already (a disk full, the file replaced).
    bool Commit();

private:
    bool active_ = false;
    bool joined_ = false;
};

// Whether a write transaction of the store is open: a RunInTransaction
// body runs, or a TransactionGroup lives. No user event may run then: a
// handler's writes would join a transaction it knows nothing of, and go
// back with it.
bool TransactionOpen();

// Closes the kept connection and its statements. Needed before the file
// is replaced or removed by us; harmless at any time.
void ReleaseConnection();

// An identifier (table or column name) quoted for SQL text. Names are the
// program's own constants; quoting keeps a name with a blank or a Chinese
// character one token.
QString QuoteIdent(const QString& name);

}  // namespace store
