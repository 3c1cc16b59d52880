#include "store/connection.h"

#include "store/connection_setup.h"
#include "store/db_operate.h"
#include "store/durable_files.h"

#include <QDate>
#include <QDateTime>
#include <cerrno>
#include <sys/stat.h>
#include <unordered_map>

namespace store::detail {
namespace {

// The kept handle and what it was opened on. A statement handed out is
// marked busy; asking for the same text again while it is out prepares a
// private copy instead.
struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool busy = false;
};

struct SharedConnection {
    sqlite3* db = nullptr;
    QByteArray path;          // DATA.mdb's path, found once per opening
    unsigned generation = 0;  // bumped when the cache is thrown away
    dev_t dev = 0;
    ino_t ino = 0;
    std::unordered_map<std::string, CachedStatement> cache;
};

// Enough for every statement text the program sends over and over; beyond
// it the cache starts afresh rather than growing without bound.
constexpr size_t kMaxCachedStatements = 256;

SharedConnection& Shared() {
    static SharedConnection shared;
    return shared;
}

bool OpensAsDatabase(sqlite3* db, QString* reason) {
    // Reading the schema is what fails on a file that is not a database or
    // whose header is damaged; it writes nothing to the file.
    char* err = nullptr;
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
    if (rc != SQLITE_OK && reason)
        *reason = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    return rc == SQLITE_OK;
}

// True when DATA.mdb's name still leads to the file the handle was opened on.
bool StillInPlace(const SharedConnection& shared) {
    struct stat st {};
    return ::stat(shared.path.constData(), &st) == 0 && st.st_dev == shared.dev && st.st_ino == shared.ino;
}

sqlite3* OpenHandle(const QByteArray& path, QString* reason) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK || !OpensAsDatabase(db, reason)) {
        if (rc != SQLITE_OK && reason)
            *reason = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Our own connections never wait long for each other; the wait covers a
    // second copy of the program running its start-up statements.
    sqlite3_busy_timeout(db, 5000);
    // A name in double quotes (QuoteIdent) that is no column would
    // otherwise be read as a text constant, and a misspelt column would
    // give its own name as the value instead of an error.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    RunConnectionSetups(db);
    return db;
}

}  // namespace

namespace {

int g_lastOsError = 0;

// The engine says a full disk in its own code and keeps no errno for it;
// for a failed read or write it keeps the system's.
void KeepOsError(sqlite3* db) {
    switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_FULL: g_lastOsError = ENOSPC; break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: g_lastOsError = sqlite3_system_errno(db); break;
    default: break;
    }
}

}  // namespace

Statement::~Statement() {
    if (stmt_ == nullptr)
        return;  // moved from
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (busyFlag_ != nullptr && generation_ == Shared().generation)
        *busyFlag_ = false;
    else
        sqlite3_finalize(stmt_);  // a private copy, or the cache was thrown away
}

void Statement::Bind(const QVariantList& params) {
    const int expected = sqlite3_bind_parameter_count(stmt_);
    if (expected != params.size())
        throw DbError(QStringLiteral("statement wants %1 values, got %2")
                          .arg(expected)
                          .arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const int at = i + 1;
        int rc = SQLITE_OK;
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(stmt_, at);
            break;
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt_, at, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, at, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, at, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            rc = sqlite3_bind_blob(stmt_, at, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            const QByteArray text = v.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(stmt_, at, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray text =
                v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(stmt_, at, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, at, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw DbError(ErrorText());
    }
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    KeepOsError(db_);
    throw DbError(ErrorText());
}

QString Statement::ColumnName(int i) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, i));
}

int Statement::ColumnIndex(const QString& name) const {
    for (int i = 0; i < ColumnCount(); ++i) {
        if (QAnyStringView::compare(name, QUtf8StringView(sqlite3_column_name(stmt_, i)),
                                    Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Statement::Column(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, i)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt_, i)));
    }
    default:
        return QVariant();
    }
}

QString Statement::ErrorText() const { return LastError(db_); }

sqlite3* Handle(QString* reason) {
    SharedConnection& shared = Shared();
    if (shared.path.isEmpty())
        shared.path = DatabasePath().toUtf8();
    const QByteArray path = shared.path;
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        Close();
        if (reason)
            *reason = QStringLiteral("%1 is missing").arg(QString::fromUtf8(path));
        return nullptr;
    }
    if (shared.db != nullptr && st.st_dev == shared.dev && st.st_ino == shared.ino)
        return shared.db;
    // First use, or the file was replaced (compaction): start afresh.
    Close();
    shared.db = OpenHandle(path, reason);
    shared.dev = st.st_dev;
    shared.ino = st.st_ino;
    return shared.db;
}

sqlite3* OpenOwnHandle(QString* reason) {
    return OpenHandle(DatabasePath().toUtf8(), reason);
}

Statement PrepareOnce(sqlite3* db, const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        throw DbError(LastError(db) + QStringLiteral(" in: ") + sql);
    if (stmt == nullptr)
        throw DbError(QStringLiteral("empty statement"));
    return Statement(db, stmt, nullptr, 0);
}

sqlite3* OpenHandleOrNull() {
    const SharedConnection& shared = Shared();
    return shared.db != nullptr && StillInPlace(shared) ? shared.db : nullptr;
}

Statement Prepare(sqlite3* db, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    SharedConnection& shared = Shared();
    auto& cache = shared.cache;
    const std::string key(text.constData(), text.size());
    auto found = cache.find(key);
    if (found != cache.end() && !found->second.busy) {
        found->second.busy = true;
        return Statement(db, found->second.stmt, &found->second.busy, shared.generation);
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(db, text.constData(), text.size(), SQLITE_PREPARE_PERSISTENT, &stmt,
                           &tail) != SQLITE_OK)
        throw DbError(LastError(db) + QStringLiteral(" in: ") + sql);
    if (stmt == nullptr)
        throw DbError(QStringLiteral("empty statement"));
    // One statement per call: a second one after ";" would otherwise be
    // dropped without a word.
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ';' && !QChar::isSpace(static_cast<unsigned char>(*p))) {
            sqlite3_finalize(stmt);
            throw DbError(QStringLiteral("more than one statement in: ") + sql);
        }
    }
    if (found != cache.end())
        return Statement(db, stmt, nullptr, shared.generation);  // the cached one is out
    if (cache.size() >= kMaxCachedStatements) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.busy) {
                ++it;
            } else {
                sqlite3_finalize(it->second.stmt);
                it = cache.erase(it);
            }
        }
    }
    // Element addresses in an unordered_map survive rehashing, so the
    // statement can keep a pointer to its entry's flag.
    auto placed = cache.emplace(key, CachedStatement{stmt, true}).first;
    return Statement(db, stmt, &placed->second.busy, shared.generation);
}

void Release() {
    Close();
    Shared().path.clear();  // the program folder is looked up afresh
}

void Close() {
    SharedConnection& shared = Shared();
    for (auto& [text, entry] : shared.cache) {
        // A statement still handed out finalizes itself when released.
        if (!entry.busy)
            sqlite3_finalize(entry.stmt);
    }
    shared.cache.clear();
    ++shared.generation;
    if (shared.db != nullptr) {
        // The engine does not fold its journal (DATA.mdb-wal) back into a
        // file that was replaced or removed while open, and leaves it
        // behind; the next file under that name would take its pages as
        // its own. Emptied first, it is harmless.
        if (!StillInPlace(shared))
            sqlite3_exec(shared.db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close_v2(shared.db);
    }
    shared.db = nullptr;
}

QString CloseFolded() {
    SharedConnection& shared = Shared();
    sqlite3* db = shared.db;
    if (db == nullptr || !StillInPlace(shared) || sqlite3_db_readonly(db, "main") == 1) {
        Release();
        return QString();
    }
    const QString journal = QString::fromUtf8(shared.path) + QStringLiteral("-wal");
    QString failure;
    if (sqlite3_get_autocommit(db) == 0) {
        // A transaction still open at the end is one that failed half-way;
        // its writes go back, as they would at a kill.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    int frames = -1;
    int copied = -1;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frames, &copied);
    if (rc != SQLITE_OK)
        failure = LastError(db);
    else if (frames != copied)
        failure = QStringLiteral("%1 of %2 pages of the journal written").arg(copied).arg(frames);
    Release();
    // The last connection to close removes the emptied journal; another
    // copy of the program still on the file keeps it, empty.
    if (failure.isEmpty() && FileSizeOrZero(journal) != 0)
        failure = QStringLiteral("%1 still holds %2 bytes").arg(journal).arg(FileSizeOrZero(journal));
    return failure;
}

QString LastError(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

int LastOsError() { return g_lastOsError; }

void ForgetOsError() { g_lastOsError = 0; }

void ExecDirect(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString text = QString::fromUtf8(err ? err : "unknown error");
        sqlite3_free(err);
        KeepOsError(db);
        throw DbError(text + QStringLiteral(" in: ") + QString::fromUtf8(sql));
    }
}

}  // namespace store::detail
