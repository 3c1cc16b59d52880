#include "store/compact_database.h"

#include "platform/files/program_folder.h"
#include "platform/program/warn.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/durable_files.h"
#include "store/progress.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <sqlite3.h>

namespace store {
namespace {

const QString kPages = QStringLiteral("pages");

// Another program writing between our checkpoint and our lock refills the
// journal; after this many tries the run gives up rather than wait.
constexpr int kLockTries = 3;

// A failed step, with the number and text the user's message names.
struct CompactFailure {
    int number;
    QString text;
};

// A connection of the compaction's own: the store's shared one is closed
// for the run, and the copy gets one too. Closing it rolls back what it
// left open.
class PrivateConnection {
public:
    explicit PrivateConnection(const QString& path) {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            Fail(rc);
        // A second copy of the program finishing a statement; never long.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~PrivateConnection() { sqlite3_close_v2(db_); }
    PrivateConnection(const PrivateConnection&) = delete;
    PrivateConnection& operator=(const PrivateConnection&) = delete;

    void Exec(const char* sql) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            Fail(rc);
    }

    // The first row of sql, its columns as texts (empty when no row);
    // text, when given, is bound to the one "?".
    QStringList FirstRow(const char* sql, const std::optional<QString>& text = std::nullopt) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK)
            Fail(rc);
        QStringList row;
        if (text) {
            const QByteArray bytes = text->toUtf8();
            sqlite3_bind_text(stmt, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        rc = sqlite3_step(stmt);
        for (int i = 0; rc == SQLITE_ROW && i < sqlite3_column_count(stmt); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            Fail(rc);
        return row;
    }

private:
    [[noreturn]] void Fail(int rc) const {
        const QString text = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        throw CompactFailure{rc & 0xff, text};
    }

    sqlite3* db_ = nullptr;
};

QString JournalOf(const QString& path) { return path + QStringLiteral("-wal"); }

bool JournalIsEmpty(const QString& path) { return FileSizeOrZero(JournalOf(path)) == 0; }

// Every change committed to the database file itself, and the journal
// emptied, so that the file alone is the whole database.
void EmptyJournal(PrivateConnection& db) {
    const QStringList result = db.FirstRow("PRAGMA wal_checkpoint(TRUNCATE)");
    if (result.value(0) != QLatin1String("0"))
        throw CompactFailure{SQLITE_BUSY, QStringLiteral("the journal could not be emptied")};
}

// The holder takes the write lock, which stops every other writer until
// the run ends; the journal must still be empty then, or a writer came in
// between and the checkpoint is done once more.
void HoldWriteLock(PrivateConnection& reader, PrivateConnection& holder, const QString& path) {
    for (int attempt = 1;; ++attempt) {
        EmptyJournal(reader);
        holder.Exec("BEGIN IMMEDIATE");
        if (JournalIsEmpty(path))
            return;
        holder.Exec("ROLLBACK");
        if (attempt == kLockTries)
            throw CompactFailure{SQLITE_BUSY, QStringLiteral("the database is being written")};
    }
}

// The scratch file with what an earlier run left of its journal: a
// journal left beside a new scratch file would be read as its own.
void RemoveScratch(const QString& scratch) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        RemoveIfPresent(scratch + QLatin1String(suffix));
}

// The copy is made in a file created for the user only, so that its
// contents are never readable by others, not even for a moment.
void VacuumInto(PrivateConnection& reader, const QString& scratch) {
    CreatePrivateFile(scratch);
    reader.FirstRow("VACUUM INTO ?", scratch);
}

// The copy comes out with the rollback journal; it gets the write-ahead
// journal of DATA.mdb, is checked, and only then goes to the disk.
void FinishCopy(const QString& scratch) {
    {
        PrivateConnection copy(scratch);
        // The copy goes to the disk as a whole below, before it is used.
        copy.Exec("PRAGMA synchronous=OFF");
        QString mode = copy.FirstRow("PRAGMA journal_mode").value(0);
        if (mode != QLatin1String("wal"))
            mode = copy.FirstRow("PRAGMA journal_mode=WAL").value(0);
        if (mode != QLatin1String("wal"))
            throw CompactFailure{SQLITE_ERROR, QStringLiteral("the copy keeps journal mode ") + mode};
        const QString check = copy.FirstRow("PRAGMA quick_check").value(0);
        if (check != QLatin1String("ok"))
            throw CompactFailure{SQLITE_CORRUPT, check};
    }  // the last connection folds the copy's journal in and removes it
    MakePrivateAndSync(scratch);
}

// Steps 3 to 8 of `CompactDB`, with the write lock held throughout.
void CompactUnderLock(const QString& path, bool makeBackup) {
    const QString scratch = CompactScratchPath(path);
    PrivateConnection reader(path);
    PrivateConnection holder(path);
    HoldWriteLock(reader, holder, path);
    if (makeBackup) {
        // The old backup goes first: renaming a new file over an existing
        // one makes the file system write the new one out at once, which
        // would cost as much again as the copy. DATA.mdb is whole all the
        // while, and the backup is whole whenever it is there.
        RemoveIfPresent(CompactBackupPath());
        CopyWholeFile(path, CompactBackupPath());
    }
    RemoveScratch(scratch);
    VacuumInto(reader, scratch);
    FinishCopy(scratch);
    // An empty journal goes with the old file; one with pages would be
    // read as the new file's own.
    if (!JournalIsEmpty(path))
        throw CompactFailure{SQLITE_BUSY, QStringLiteral("the journal filled during the run")};
    ReplaceFile(scratch, path);
    // The holder closes first: its lock goes with the old file, which no
    // one can open any more. Neither connection folds anything into the
    // journal beside the new file, as the engine leaves a journal alone
    // once the file it belonged to has been moved away.
}

std::optional<CompactFailure> RunCompaction(const QString& path, bool makeBackup) {
    ReleaseConnection();
    try {
        CompactUnderLock(path, makeBackup);
        return std::nullopt;
    } catch (const CompactFailure& failure) {
        return failure;
    } catch (const FileStepError& e) {
        return CompactFailure{e.Number(), e.Text()};
    }
}

}  // namespace

void ForgetCompactScratch(const QString& path) {
    try {
        RemoveScratch(CompactScratchPath(path));
    } catch (const FileStepError& e) {
        platform::Warn(QStringLiteral("compaction scratch file left: ") + e.Text());
    }
}

QString CompactFailedMessage(int number, const QString& text) {
    return QStringLiteral("数据库压缩失败（%1%2）！").arg(number).arg(text);
}

QString GetTempFolder() {
    const QString folder = platform::TempFolder();
    if (folder.isEmpty())
        return QString();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString CompactBackupPath() { return GetTempFolder() + QStringLiteral("backup.mdb"); }

QString CompactScratchPath(const QString& path) {
    return QFileInfo(path).absolutePath() + QStringLiteral("/TEMP.mdb");
}

bool CompactDB(const QString& path, bool makeBackup) {
    // The progress window lets events run before the lock is taken: a
    // second press of the menu item must not start a second run.
    static bool running = false;
    if (running)
        return false;
    if (!QFileInfo(path).isFile()) {
        platform::MsgBox(kNoDatabaseToCompact);
        return false;
    }
    running = true;
    ShowProgress(kCompactCaption, 3, 0);
    const std::optional<CompactFailure> failure = RunCompaction(path, makeBackup);
    if (failure) {
        ForgetCompactScratch(path);
        CloseProgress();
        running = false;
        platform::MsgBox(CompactFailedMessage(failure->number, failure->text));
        return false;
    }
    StepProgress(1, kPages);
    StepProgress(1, kPages);
    CloseProgress();
    running = false;
    return true;
}

bool CompactDataBase() { return CompactDB(DatabasePath(), true); }

}  // namespace store
