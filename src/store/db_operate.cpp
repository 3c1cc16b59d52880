#include "store/db_operate.h"

#include "platform/files/program_folder.h"
#include "platform/program/warn.h"
#include "platform/tell/message_box.h"
#include "store/close_database.h"
#include "store/connection.h"
#include "store/recordset_reader.h"
#include "store/transaction_failure.h"

#include <QCoreApplication>
#include <QThread>

namespace store {

const QString kNoConnectionMessage = QStringLiteral("无法建立数据库连接！");

namespace {

// Depth of RunInTransaction calls under way. Inside one, a failing
// statement must abort the transaction instead of being skipped.
int g_transactionDepth = 0;

sqlite3* HandleOrThrow() {
    QString reason;
    sqlite3* db = detail::Handle(&reason);
    if (db == nullptr)
        throw DbError(QStringLiteral("cannot open the database: ") + reason, true);
    return db;
}

sqlite3* HandleOrMessage() {
    QString reason;
    sqlite3* db = detail::Handle(&reason);
    if (db == nullptr) {
        platform::MsgBox(kNoConnectionMessage);
        platform::Warn(QStringLiteral("cannot open the database: ") + reason);
    }
    return db;
}

}  // namespace

QString DatabasePath() { return platform::ProgramFolder() + QStringLiteral("/DATA.mdb"); }

QString QuoteIdent(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool OpenConn() { return HandleOrMessage() != nullptr; }

Recordset OpenRs(const QString& sql, const QVariantList& params) {
    return RecordsetReader::Read(HandleOrThrow(), sql, params);
}

void CloseRs(Recordset& rs) { rs.Close(); }

void ExecuteSQL(const QString& sql, const QVariantList& params) {
    sqlite3* db = HandleOrMessage();
    try {
        if (db == nullptr)
            throw DbError(QStringLiteral("no connection"), true);
        detail::Statement statement = detail::Prepare(db, sql);
        statement.Bind(params);
        while (statement.Step()) {
        }
    } catch (const DbError& e) {
        if (g_transactionDepth > 0)
            throw;
        platform::Warn(QStringLiteral("statement failed (%1): %2").arg(e.Text(), sql));
    }
}

bool TableExists(const QString& name) {
    sqlite3* db = HandleOrMessage();
    if (db == nullptr)
        throw DbError(QStringLiteral("no connection"), true);
    // "=" on sqlite_master.name compares exactly, letter case included.
    detail::Statement statement =
        detail::Prepare(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"));
    statement.Bind({name});
    return statement.Step();
}

bool FieldExists(const QString& table, const QString& field) {
    sqlite3* db = HandleOrThrow();
    detail::Statement statement =
        detail::Prepare(db, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(QuoteIdent(table)));
    // A statement cached before the table changed still lists the old
    // columns; stepping prepares it afresh against the current schema.
    statement.Step();
    for (int i = 0; i < statement.ColumnCount(); ++i) {
        if (statement.ColumnName(i) == field)
            return true;
    }
    return false;
}

void AddFieldIfMissing(const QString& table, const QString& field, const QString& sqlType) {
    if (FieldExists(table, field))
        return;
    // The new column and its zeros land together or not at all.
    RunInTransaction([&] {
        ExecuteSQL(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                       .arg(QuoteIdent(table), QuoteIdent(field), sqlType));
        ExecuteSQL(QStringLiteral("UPDATE %1 SET %2=0").arg(QuoteIdent(table), QuoteIdent(field)));
    });
}

void DropTable(const QString& name) {
    if (!TableExists(name))
        return;
    {
        detail::Statement statement =
            detail::Prepare(HandleOrThrow(), QStringLiteral("DROP TABLE %1").arg(QuoteIdent(name)));
        statement.Step();
    }
    // The drop is seen at once on our own connection; the wait stays for a
    // file shared with another process, and is bounded so that a table that
    // never goes away cannot hang the program.
    for (int attempt = 0; attempt < 100 && TableExists(name); ++attempt) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    if (TableExists(name))
        throw DbError(QStringLiteral("table %1 is still there after DROP TABLE").arg(name));
}

QVariant GetValueByID(const QString& table, qint64 id, const QString& field) {
    return GetValueWhere(table, QStringLiteral("ID=?"), field, {id});
}

QVariant GetValueWhere(const QString& table, const QString& where, const QString& field,
                       const QVariantList& params) {
    detail::Statement statement = detail::Prepare(
        HandleOrThrow(), QStringLiteral("SELECT * FROM %1 WHERE %2").arg(QuoteIdent(table), where));
    statement.Bind(params);
    if (!statement.Step())
        return QVariant(QString());
    const int index = statement.ColumnIndex(field);
    if (index < 0)
        throw DbError(QStringLiteral("no field %1 in %2").arg(field, table));
    return statement.Column(index);
}

namespace {

// The statements that open, keep and undo one RunInTransaction call: a
// transaction of its own, a savepoint inside an outer call, or a savepoint
// of the open TransactionGroup.
struct TransactionStatements {
    const char* begin;
    const char* keep;
    const char* undo;
    const char* undoEnd;  // after undo; nullptr when undo ends it
};

constexpr TransactionStatements kOwnTransaction{"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK", nullptr};
constexpr TransactionStatements kNested{"SAVEPOINT nested", "RELEASE nested", "ROLLBACK TO nested",
                                        "RELEASE nested"};
constexpr TransactionStatements kInGroup{"SAVEPOINT grouped", "RELEASE grouped", "ROLLBACK TO grouped",
                                         "RELEASE grouped"};

// Set while a TransactionGroup holds the write transaction on this handle.
sqlite3* g_groupHandle = nullptr;

// A group files many bills into the history's indexes, each bill a page
// or more of every index, before it commits: with the engine's small
// default cache the changed pages spill into the journal half way and are
// written again later. The group gets a larger cache for its length; single
// transactions keep the default, under which they run faster.
constexpr const char* kGroupCacheSize = "PRAGMA cache_size=-65536";  // KiB
constexpr const char* kDefaultCacheSize = "PRAGMA cache_size=-2000";
// Each bill of a group is a savepoint: the first change of a page after it
// keeps the page's old image in a statement journal. A bill touches a page
// of every index for each of its boxes, and past 64 KiB the engine moves
// that journal to a temporary file, written bill after bill and never
// read unless the bill goes back. The group keeps it in memory: it holds
// the pages one bill changed, no more. The setting applies to transactions
// begun after it.
constexpr const char* kGroupTempStore = "PRAGMA temp_store=MEMORY";
constexpr const char* kDefaultTempStore = "PRAGMA temp_store=DEFAULT";

void SetPragma(sqlite3* db, const char* pragma) {
    try {
        detail::ExecDirect(db, pragma);
    } catch (const DbError&) {
        // Only the speed depends on it.
    }
}

// A group whose transaction the engine has thrown away (or whose
// connection was replaced) takes no more work: a savepoint there would
// start a transaction of its own and commit behind the group's back.
bool GroupLost(sqlite3* db) { return db != g_groupHandle || sqlite3_get_autocommit(db) != 0; }

}  // namespace

bool RunInTransaction(const std::function<void()>& body) { return RunInTransaction(body, nullptr); }

bool RunInTransaction(const std::function<void()>& body, int* osError) {
    if (osError)
        *osError = 0;
    if (g_transactionDepth == 0)
        detail::ForgetOsError();
    sqlite3* db = HandleOrMessage();
    if (db == nullptr)
        return false;
    const bool outermost = g_transactionDepth == 0;
    const bool grouped = outermost && g_groupHandle != nullptr;
    const TransactionStatements& sql = !outermost ? kNested : grouped ? kInGroup : kOwnTransaction;
    // IMMEDIATE takes the write lock at once, so a transaction never fails
    // half way for want of it.
    try {
        if (grouped && GroupLost(db))
            throw DbError(QStringLiteral("the transaction group was rolled back"));
        detail::ExecDirect(db, sql.begin);
    } catch (const DbError& e) {
        if (!outermost)
            throw;
        platform::Warn(QStringLiteral("transaction not started: ") + e.Text());
        if (osError)
            *osError = detail::LastOsError();
        return false;
    }
    ++g_transactionDepth;
    try {
        body();
        detail::ExecDirect(db, sql.keep);
        --g_transactionDepth;
        return true;
    } catch (const std::exception& e) {
        --g_transactionDepth;
        try {
            detail::ExecDirect(db, sql.undo);
            if (sql.undoEnd != nullptr)
                detail::ExecDirect(db, sql.undoEnd);
        } catch (const DbError&) {
            // The engine has already rolled back on its own.
        }
        if (!outermost)
            throw;
        platform::Warn(QStringLiteral("transaction rolled back: ") + QString::fromUtf8(e.what()));
        if (osError)
            *osError = detail::LastOsError();
        return false;
    }
}

namespace {

bool CommitGroup(sqlite3* db) {
    if (sqlite3_get_autocommit(db) != 0) {
        platform::Warn(QStringLiteral("transaction group lost before its commit"));
        return false;
    }
    try {
        detail::ExecDirect(db, "COMMIT");
        return true;
    } catch (const DbError& e) {
        try {
            detail::ExecDirect(db, "ROLLBACK");
        } catch (const DbError&) {
        }
        platform::Warn(QStringLiteral("transaction group rolled back: ") + e.Text());
        return false;
    }
}

}  // namespace

TransactionGroup::TransactionGroup() {
    if (g_transactionDepth > 0 || g_groupHandle != nullptr) {
        joined_ = true;
        return;
    }
    sqlite3* db = HandleOrMessage();
    if (db == nullptr)
        return;
    SetPragma(db, kGroupTempStore);
    try {
        detail::ExecDirect(db, "BEGIN IMMEDIATE");
    } catch (const DbError& e) {
        SetPragma(db, kDefaultTempStore);
        platform::Warn(QStringLiteral("transaction group not started: ") + e.Text());
        return;
    }
    g_groupHandle = db;
    active_ = true;
    SetPragma(db, kGroupCacheSize);
}

TransactionGroup::~TransactionGroup() {
    if (!active_)
        return;
    active_ = false;
    sqlite3* db = g_groupHandle;
    g_groupHandle = nullptr;
    QString reason;
    if (detail::Handle(&reason) != db)
        return;
    if (sqlite3_get_autocommit(db) == 0) {
        try {
            detail::ExecDirect(db, "ROLLBACK");
        } catch (const DbError&) {
        }
    }
    SetPragma(db, kDefaultCacheSize);
    SetPragma(db, kDefaultTempStore);
}

bool TransactionGroup::Commit() {
    if (joined_)
        return true;
    if (!active_)
        return false;
    active_ = false;
    sqlite3* db = g_groupHandle;
    g_groupHandle = nullptr;
    QString reason;
    if (detail::Handle(&reason) != db) {
        platform::Warn(QStringLiteral("transaction group lost before its commit"));
        return false;
    }
    const bool committed = CommitGroup(db);
    SetPragma(db, kDefaultCacheSize);
    SetPragma(db, kDefaultTempStore);
    return committed;
}

bool TransactionOpen() { return g_transactionDepth > 0 || g_groupHandle != nullptr; }

void ReleaseConnection() { detail::Release(); }

bool CloseDatabase() {
    const QString failure = detail::CloseFolded();
    if (!failure.isEmpty())
        platform::Warn(QStringLiteral("DATA.mdb closed with its journal beside it: ") + failure);
    return failure.isEmpty();
}

}  // namespace store
