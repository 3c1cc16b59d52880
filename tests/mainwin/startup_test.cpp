// Start-up: the database made on first start, the schema brought up to
// date, the login prompt or the main window, and a second copy that ends.
#include "mainwin/psd_con.h"
#include "mainwin/startup.h"
#include "platform/printing/printer_list.h"
#include "platform/program/single_instance.h"
#include "platform/tell/message_box.h"
#include "store/compact_database.h"
#include "store/db_operate.h"
#include "store/program_globals.h"
#include "store/schema.h"
#include "store/settings_table.h"
#include "support/wait_bound.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QStringList& Messages() {
    static QStringList messages;
    return messages;
}

void CollectMessages() {
    Messages().clear();
    platform::SetMsgBoxHandler([](const QString& text) { Messages() << text; });
}

template <typename W>
W* VisibleTopLevel() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
            return found;
    }
    return nullptr;
}

QString Sqlite3(const QString& sql) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {store::DatabasePath(), sql});
    shell.waitForFinished(10000);
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

// The file, or the folder (nothing can be made or removed in it), cannot
// be written while this lives. Root writes through modes, so for root it
// is made immutable instead; false when neither can be done here.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : path_(path), folder_(QFileInfo(path).isDir()) {
        const QFile::Permissions readOnly = folder_ ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner;
        if (::geteuid() == 0)
            made_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
        else
            made_ = QFile::setPermissions(path_, readOnly);
    }
    ~ReadOnlyFile() {
        store::ReleaseConnection();
        const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | (folder_ ? QFile::ExeOwner : QFile::Permissions());
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
        else
            QFile::setPermissions(path_, writable);
    }
    bool Made() const { return made_; }

private:
    QString path_;
    bool folder_ = false;
    bool made_ = false;
};

// A lock file as a copy of the program leaves it when it is killed: the
// lock's own layout, naming a process that has ended.
void LeaveLockOfAKilledCopy() {
    QByteArray layout;
    {
        QLockFile lock(platform::SingleInstance::LockPath());
        ASSERT_TRUE(lock.tryLock(0));
        QFile file(platform::SingleInstance::LockPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        layout = file.readAll();
    }
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(testsupport::WaitEnded(ended, QStringLiteral("true")));
    layout = QByteArray::number(pid) + layout.mid(layout.indexOf('\n'));
    QFile file(platform::SingleInstance::LockPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(layout);
}

}  // namespace

TEST(Startup, FirstStartMakesTheDatabaseAndOpensTheMainWindow) {
    CollectMessages();
    store::SelResult = QStringLiteral("left over");
    int mainWindows = 0;
    mainwin::StartResult start = mainwin::Main([&] { ++mainWindows; });

    EXPECT_TRUE(start.keepRunning);
    EXPECT_EQ(mainWindows, 1);
    EXPECT_TRUE(store::SelResult.isEmpty());
    EXPECT_TRUE(Messages().isEmpty());
    ASSERT_TRUE(QFile::exists(store::DatabasePath()));
    store::ReleaseConnection();
    // The sqlite3 shell, not our own layer, judges the new file.
    EXPECT_EQ(Sqlite3(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QStringList tables =
        Sqlite3(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'"))
            .split(QLatin1Char('\n'));
    tables.sort();
    QStringList expected = {QStringLiteral("Fmt"),  QStringLiteral("参数"), QStringLiteral("历史"),
                            QStringLiteral("默认"), QStringLiteral("映射"), QStringLiteral("网站格式"),
                            QStringLiteral("待存单据"), QStringLiteral("标签编号")};
    expected.sort();
    EXPECT_EQ(tables, expected);
    EXPECT_EQ(Sqlite3(QStringLiteral("SELECT count(*) FROM Fmt WHERE Fmt=''")), QStringLiteral("1"));
}

TEST(Startup, PasswordSetOpensThePromptInstead) {
    ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
    store::SetParam(QStringLiteral("软件密码"), QStringLiteral("abc"));
    int mainWindows = 0;
    mainwin::StartResult start = mainwin::Main([&] { ++mainWindows; });

    EXPECT_TRUE(start.keepRunning);
    EXPECT_EQ(mainWindows, 0);
    EXPECT_NE(VisibleTopLevel<mainwin::PSDCon>(), nullptr);
}

TEST(Startup, EmptyPasswordOpensTheMainWindowDirectly) {
    ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
    store::SetParam(QStringLiteral("软件密码"), QString());
    int mainWindows = 0;
    mainwin::Main([&] { ++mainWindows; });
    EXPECT_EQ(mainWindows, 1);
    EXPECT_EQ(VisibleTopLevel<mainwin::PSDCon>(), nullptr);
}

TEST(Startup, DamagedDatabaseEndsTheProgramAndKeepsTheFile) {
    CollectMessages();
    const QByteArray junk = QByteArray("这不是数据库。").repeated(200);
    {
        QFile file(store::DatabasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(junk);
    }
    int mainWindows = 0;
    mainwin::StartResult start = mainwin::Main([&] { ++mainWindows; });

    EXPECT_FALSE(start.keepRunning);
    EXPECT_NE(start.exitCode, 0);
    EXPECT_EQ(mainWindows, 0);
    // Each of the four column changes of the upgrade reports it.
    EXPECT_EQ(Messages(), QStringList(4, QStringLiteral("无法建立数据库连接！")));
    QFile file(store::DatabasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), junk);
}

TEST(Startup, EmptyOrForeignDatabaseSaysSoAndEnds) {
    CollectMessages();
    {
        QFile file(store::DatabasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));  // an empty file opens as an empty database
    }
    int mainWindows = 0;
    mainwin::StartResult start = mainwin::Main([&] { ++mainWindows; });

    EXPECT_FALSE(start.keepRunning);
    EXPECT_NE(start.exitCode, 0);
    EXPECT_EQ(mainWindows, 0);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("无法建立数据库连接！")});
    EXPECT_EQ(QFileInfo(store::DatabasePath()).size(), 0);
}

// Every save would fail: the user hears of it at start, as of a folder the
// lock file cannot be made in, and the program ends.
TEST(Startup, ReadOnlyDatabaseSaysSoAndEnds) {
    CollectMessages();
    ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
    store::ReleaseConnection();
    const ReadOnlyFile readOnly(store::DatabasePath());
    if (!readOnly.Made())
        GTEST_SKIP() << "no file can be made read-only here";
    int mainWindows = 0;
    const mainwin::StartResult start = mainwin::Main([&] { ++mainWindows; });

    EXPECT_FALSE(start.keepRunning);
    EXPECT_NE(start.exitCode, 0);
    EXPECT_EQ(mainWindows, 0);
    EXPECT_EQ(Messages(), QStringList{mainwin::ReadOnlyDatabaseMessage(store::DatabasePath())});
}

// DATA.mdb writable in a folder that is not: no save could write its
// journal. One message names the folder, and the program ends before the
// database is asked for anything.
TEST(Startup, ReadOnlyDataFolderSaysSoOnceAndEnds) {
    CollectMessages();
    ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
    store::ReleaseConnection();
    const QString folder = QFileInfo(store::DatabasePath()).absolutePath();
    const ReadOnlyFile readOnly(folder);
    if (!readOnly.Made())
        GTEST_SKIP() << "no folder can be made read-only here";
    int mainWindows = 0;
    const mainwin::StartResult start = mainwin::Main([&] { ++mainWindows; });

    EXPECT_FALSE(start.keepRunning);
    EXPECT_NE(start.exitCode, 0);
    EXPECT_EQ(mainWindows, 0);
    ASSERT_EQ(Messages(), QStringList{mainwin::ReadOnlyFolderMessage(folder)});
    EXPECT_TRUE(Messages().front().contains(folder));
}

// A lock file left by a killed copy that cannot be removed (here: made
// immutable) ends the start with a message naming it, not quietly as when
// another copy runs.
TEST(Startup, AStaleLockThatCannotBeRemovedIsTold) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that cannot be removed from a writable folder";
    CollectMessages();
    ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
    store::ReleaseConnection();
    LeaveLockOfAKilledCopy();
    {
        const ReadOnlyFile kept(platform::SingleInstance::LockPath());
        ASSERT_TRUE(kept.Made());
        int mainWindows = 0;
        const mainwin::StartResult start = mainwin::Main([&] { ++mainWindows; });
        EXPECT_FALSE(start.keepRunning);
        EXPECT_NE(start.exitCode, 0);
        EXPECT_EQ(mainWindows, 0);
        EXPECT_EQ(Messages(), QStringList{mainwin::StaleLockMessage(platform::SingleInstance::LockPath())});
    }
    // Removable again, the stale lock is taken over.
    CollectMessages();
    int mainWindows = 0;
    const mainwin::StartResult start = mainwin::Main([&] { ++mainWindows; });
    EXPECT_TRUE(start.keepRunning);
    EXPECT_EQ(mainWindows, 1);
    EXPECT_TRUE(Messages().isEmpty());
}

// A compaction killed before its rename leaves its scratch file and
// journals beside DATA.mdb; the next start clears them.
TEST(Startup, LeftoversOfAKilledCompactionAreRemoved) {
    ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
    const QString scratch = store::CompactScratchPath(store::DatabasePath());
    const QStringList leftovers = {scratch, scratch + "-journal", scratch + "-wal", scratch + "-shm"};
    for (const QString& path : leftovers) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    int mainWindows = 0;
    const mainwin::StartResult start = mainwin::Main([&] { ++mainWindows; });

    EXPECT_TRUE(start.keepRunning);
    EXPECT_EQ(mainWindows, 1);
    for (const QString& path : leftovers)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
}

// Print jobs killed in an earlier run left their temporary files, in the
// temporary folder and in the PDF folder; the next start clears them.
TEST(Startup, LeftoversOfAKilledPrintJobAreRemoved) {
    ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
    QTemporaryDir pdfHome;
    platform::SetPdfFolder(pdfHome.path());
    const QStringList leftovers = {QDir(QDir::tempPath()).filePath(QStringLiteral("velmora-job-killed.pdf")),
                                   pdfHome.filePath(QStringLiteral(".velmora-job-killed.part"))};
    for (const QString& path : leftovers) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 cut short");
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const mainwin::StartResult start = mainwin::Main([] {});
    EXPECT_TRUE(start.keepRunning);
    for (const QString& path : leftovers)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    platform::SetPdfFolder(QString());
}

TEST(Startup, SecondCopyEndsQuietly) {
    // Their standard error goes on into the test's output, so that what a
    // sanitizer reports there is seen.
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QStringLiteral(VELMORA_BINARY), {});
    ASSERT_TRUE(first.waitForStarted(5000));
    // Wait until the first copy holds the instance lock (its file appears).
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(platform::SingleInstance::LockPath()) && waited.elapsed() < 10000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(platform::SingleInstance::LockPath()));

    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(QStringLiteral(VELMORA_BINARY), {});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}
