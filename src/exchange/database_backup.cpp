#include "exchange/database_backup.h"

#include "store/durable_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace exchange {
namespace {

constexpr int kLastBackupNumber = 1000;
constexpr int kBusyPauseMs = 20;
constexpr int kMaxBusyPauses = 250;

QString BackupName(int n) { return QStringLiteral("BAK_data%1.DAT").arg(n, 3, 10, QLatin1Char('0')); }

bool Fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

QString SqliteError(sqlite3* db) { return QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"); }

// The backup proper, from one open database into another.
bool CopyPages(sqlite3* from, sqlite3* to, QString* error) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        return Fail(error, SqliteError(to));
    // A lock held by a writer that waits in a nested event loop below us
    // would never be released while we sleep here: give up after a while
    // rather than freeze the program.
    int rc = SQLITE_OK;
    int busyPauses = 0;
    do {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++busyPauses <= kMaxBusyPauses)
            sqlite3_sleep(kBusyPauseMs);
    } while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && busyPauses <= kMaxBusyPauses));
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        return Fail(error, QString::fromUtf8(sqlite3_errstr(rc)));
    // The copy stands alone: no -wal file beside it is needed to read it.
    if (sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(error, SqliteError(to));
    return true;
}

// The source is opened read-write only because a read-only handle cannot
// always join a database in WAL mode; nothing is written to it.
bool CopyInto(const QString& source, const QString& partial, QString* error) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        Fail(error, SqliteError(from));
    else if (sqlite3_open_v2(QFile::encodeName(partial).constData(), &to, SQLITE_OPEN_READWRITE, nullptr) !=
             SQLITE_OK)
        Fail(error, SqliteError(to));
    else
        ok = CopyPages(from, to, error);
    sqlite3_close(to);
    sqlite3_close(from);
    return ok;
}

}  // namespace

QString NextBackupPath(const QString& folder) {
    const QDir dir(folder);
    for (int n = 0; n < kLastBackupNumber; ++n) {
        const QString path = dir.filePath(BackupName(n));
        if (!QFileInfo::exists(path))
            return path;
    }
    return dir.filePath(BackupName(kLastBackupNumber));
}

bool BackupDatabase(const QString& source, const QString& target, QString* error) {
    if (!QFileInfo(source).isFile())
        return Fail(error, QStringLiteral("no database at ") + source);
    // Created empty with mode 0600 first, so that the database pages never
    // sit in a file others could open, not even for a moment.
    const QString partial = target + QStringLiteral(".part");
    try {
        store::RemoveIfPresent(partial);
        store::RemoveIfPresent(partial + QStringLiteral("-journal"));
        store::CreatePrivateFile(partial);
        if (CopyInto(source, partial, error)) {
            store::MakePrivateAndSync(partial);
            store::ReplaceFile(partial, target);
            return true;
        }
    } catch (const std::exception& e) {
        Fail(error, QString::fromUtf8(e.what()));
    }
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral("-journal"));
    return false;
}

}  // namespace exchange
