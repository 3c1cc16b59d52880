// Compacting DATA.mdb: the same database in a smaller file, private and in
// write-ahead mode, the old file kept whole as backup.mdb; leftovers of an
// interrupted run cleared; a run that fails leaves DATA.mdb byte for byte.
#include "compaction_fixture.h"
#include "copied_alone.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <csignal>
#include <cstdlib>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

using compaction::SoundAndWal;

const QStringList kSoundAndWal = {"ok", "wal"};

QString Data() { return store::DatabasePath(); }
QString Scratch() { return store::CompactScratchPath(Data()); }
QString Backup() { return store::CompactBackupPath(); }
QString Dump(const QString& path) { return killtest::ShellLines(path, {".dump"}).join('\n'); }

QStringList ScratchFiles() {
    QStringList left;
    for (const QString& name : dbtest::FolderEntries(QFileInfo(Data()).absolutePath()))
        if (name.startsWith("TEMP.mdb"))
            left << name;
    return left;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The journal of another database, caught while it still held committed
// pages: a journal like this beside a new file would be read as its own.
QByteArray LiveJournalOfAnotherDatabase() {
    static int made = 0;
    const QString other = QDir::tempPath() + QStringLiteral("/other%1.db").arg(++made);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                 "CREATE TABLE Fmt(ID INTEGER PRIMARY KEY, Fmt TEXT);"
                 "INSERT INTO Fmt(Fmt) VALUES('stale'), ('stale');",
                 nullptr, nullptr, nullptr);
    const QByteArray journal = dbtest::FileBytes(other + "-wal");
    sqlite3_close(db);
    EXPECT_GT(journal.size(), 4096);
    return journal;
}

class CompactDatabase : public testing::Test {
protected:
    void SetUp() override { compaction::FillDatabase(6000); }

    dbtest::MessageLog messages;
};

TEST_F(CompactDatabase, SameDatabaseInASmallerPrivateFile) {
    const QString before = Dump(Data());
    const qint64 sizeBefore = QFileInfo(Data()).size();
    const qint64 nextID = compaction::NextFmtID();
    ASSERT_FALSE(before.isEmpty());

    ASSERT_TRUE(store::CompactDataBase());
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('\n').toStdString();

    EXPECT_EQ(Dump(Data()), before);
    EXPECT_LT(QFileInfo(Data()).size(), sizeBefore * 9 / 10);
    EXPECT_EQ(killtest::FileMode(Data()), 0600);
    EXPECT_EQ(SoundAndWal(Data()), kSoundAndWal);
    EXPECT_TRUE(ScratchFiles().isEmpty()) << ScratchFiles().join(' ').toStdString();

    // The old file, whole, in the temporary folder the user's TMPDIR names.
    EXPECT_EQ(QFileInfo(Backup()).absoluteFilePath(),
              QDir(QString::fromLocal8Bit(std::getenv("TMPDIR"))).absoluteFilePath("backup.mdb"));
    EXPECT_EQ(Dump(Backup()), before);
    EXPECT_EQ(QFileInfo(Backup()).size(), sizeBefore);
    EXPECT_EQ(killtest::FileMode(Backup()), 0600);

    // The store goes on with the new file, and IDs carry on where they
    // were: a deleted box's ID is never handed out again.
    store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL) VALUES('单据0', '新框')");
    EXPECT_EQ(dbtest::Shell("SELECT ID FROM Fmt WHERE LBL='新框'").toLongLong(), nextID);
}

// Bills the journal (DATA.mdb-wal) still holds when the run starts are in
// backup.mdb and the new DATA.mdb, each copied alone without anything
// beside it, as the sqlite3 shell reads them.
TEST_F(CompactDatabase, CopiesAloneHoldWhatTheJournalHeld) {
    store::ExecuteSQL("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES('单据0', 1, 2, '日志里的单据')");
    ASSERT_GT(QFileInfo(Data() + "-wal").size(), 0);
    const QString before = Dump(Data());
    ASSERT_TRUE(store::CompactDataBase());
    for (const QString& file : {Backup(), Data()}) {
        const QString alone = dbtest::CopiedAlone(file);
        EXPECT_EQ(dbtest::Shell(alone, "PRAGMA integrity_check"), "ok") << file.toStdString();
        EXPECT_EQ(dbtest::Shell(alone, "SELECT COUNT(*) FROM 历史 WHERE Con='日志里的单据'"), "1") << file.toStdString();
        EXPECT_EQ(Dump(alone), before) << file.toStdString();
    }
}

// What an interrupted run may have left beside DATA.mdb goes before the
// copy is made, however it looks.
TEST_F(CompactDatabase, LeftoversOfAnEarlierRunAreCleared) {
    const struct {
        const char* what;
        QByteArray scratch, journal, rollbackJournal;
    } cases[] = {
        {"a half-made copy", QByteArray(70000, 'x'), {}, {}},
        {"an empty copy", QByteArray(""), {}, {}},
        {"a copy and the live journal of another database", QByteArray(8192, '\0'),
         LiveJournalOfAnotherDatabase(), {}},
        {"only a journal", {}, LiveJournalOfAnotherDatabase(), QByteArray(512, 'j')},
    };
    const QString before = Dump(Data());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.scratch.isNull())
            WriteFile(Scratch(), c.scratch);
        if (!c.journal.isNull())
            WriteFile(Scratch() + "-wal", c.journal);
        if (!c.rollbackJournal.isNull())
            WriteFile(Scratch() + "-journal", c.rollbackJournal);
        EXPECT_TRUE(store::CompactDataBase());
        EXPECT_EQ(Dump(Data()), before);
        EXPECT_EQ(SoundAndWal(Data()), kSoundAndWal);
        EXPECT_TRUE(ScratchFiles().isEmpty()) << ScratchFiles().join(' ').toStdString();
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('\n').toStdString();
}

TEST_F(CompactDatabase, ASecondRunKeepsTheFileAsItWasBeforeIt) {
    ASSERT_TRUE(store::CompactDataBase());
    store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES('第二次', '之前')");
    store::ExecuteSQL("DELETE FROM 历史 WHERE ID % 5 = 1");
    const QString between = Dump(Data());
    ASSERT_TRUE(store::CompactDataBase());
    EXPECT_EQ(Dump(Backup()), between);
    EXPECT_EQ(Dump(Data()), between);
    EXPECT_TRUE(Dump(Backup()).contains("第二次"));
}

TEST_F(CompactDatabase, NoDatabaseFileSaysSoAndMakesNothing) {
    ASSERT_TRUE(QFile::remove(Data()));
    EXPECT_FALSE(store::CompactDataBase());
    EXPECT_EQ(messages.Texts(), QStringList{"没有找到要压缩的数据库文件！"});
    EXPECT_FALSE(QFile::exists(Data()));
    EXPECT_FALSE(QFile::exists(Backup()));
    EXPECT_TRUE(ScratchFiles().isEmpty());
}

// A run that fails part way tells the user the error's number and text,
// and DATA.mdb is exactly the file it was.
TEST_F(CompactDatabase, FailuresLeaveDataUntouched) {
    const QByteArray bytes = dbtest::FileBytes(Data());
    ASSERT_GT(bytes.size(), 256 * 1024);
    const struct {
        const char* what;
        int number;  // the system's error number (Linux)
        bool inChild;
    } cases[] = {
        // Files may grow to 64 KiB only, and the signal that would end the
        // program is ignored: the copy's write fails with EFBIG.
        {"a file size limit", 27, true},
        // The scratch name is taken by a folder that cannot be removed
        // as a file: EISDIR.
        {"a folder in the scratch file's place", 21, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList shown;
        if (c.inChild) {
            const killtest::ChildRun run = killtest::RunOnce("compact", [] {
                const rlimit limit{64 * 1024, 64 * 1024};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_IGN);
            });
            EXPECT_EQ(run.exitCode, 0);
            shown = run.Messages();
            EXPECT_FALSE(QFile::exists(Backup() + ".part"));
        } else {
            ASSERT_TRUE(QDir().mkpath(Scratch() + "/inside"));
            EXPECT_FALSE(store::CompactDataBase());
            shown = messages.Texts();
        }
        ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
        const QRegularExpression message(QStringLiteral("^数据库压缩失败（%1\\D.*）！$").arg(c.number));
        EXPECT_TRUE(message.match(shown.first()).hasMatch()) << shown.first().toStdString();
        EXPECT_EQ(dbtest::FileBytes(Data()), bytes);
        EXPECT_FALSE(QFileInfo(Scratch()).isFile());
    }
}

}  // namespace
