#include "store/db_operate.h"

#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "platform/warn.h"
#include "store/connection.h"
#include "store/recordset_reader.h"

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

bool RunInTransaction(const std::function<void()>& body) {
    sqlite3* db = HandleOrMessage();
    if (db == nullptr)
        return false;
    const bool outermost = g_transactionDepth == 0;
    // IMMEDIATE takes the write lock at once, so a transaction never fails
    // half way for want of it.
    try {
        detail::ExecDirect(db, outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
    } catch (const DbError& e) {
        if (!outermost)
            throw;
        platform::Warn(QStringLiteral("transaction not started: ") + e.Text());
        return false;
    }
    ++g_transactionDepth;
    try {
        body();
        detail::ExecDirect(db, outermost ? "COMMIT" : "RELEASE nested");
        --g_transactionDepth;
        return true;
    } catch (const std::exception& e) {
        --g_transactionDepth;
        try {
            detail::ExecDirect(db, outermost ? "ROLLBACK" : "ROLLBACK TO nested");
            if (!outermost)
                detail::ExecDirect(db, "RELEASE nested");
        } catch (const DbError&) {
            // The engine has already rolled back on its own.
        }
        if (!outermost)
            throw;
        platform::Warn(QStringLiteral("transaction rolled back: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

void ReleaseConnection() { detail::Release(); }

}  // namespace store
