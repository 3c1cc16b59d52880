// The program itself, run as a clerk runs it on a display of its own with
// a window manager: a format imported, two bills printed to "PDF 文件",
// the main window closed. DATA.mdb copied alone, without the journal
// files beside it, then holds the whole session, as the sqlite3 shell
// reads it: the file the help page tells the clerk to back up.
#include "mainwin/exchange/fmt_list.h"
#include "platform/program/app_identity.h"
#include "platform/program/single_instance.h"
#include "store/db_operate.h"
#include "mainwin/printing/sel_printer.h"
#include "import_by_keys.h"
#include "program_run.h"
#include "store/copied_alone.h"
#include "store/db_test_support.h"
#include "support/fresh_dirs.h"
#include "support/wait_bound.h"
#include "support/window_session.h"
#include "support/x_judges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <functional>
#include <iostream>

namespace {

using namespace testsupport;

const QString kFormat = QStringLiteral("session");

// What the sqlite3 shell reads in DATA.mdb while the program runs: its
// writes are waited for, not taken for a failure.
QString StoreSays(const QString& sql) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), QStringLiteral("-cmd"),
                                            QStringLiteral(".timeout 10000"), store::DatabasePath(), sql});
    if (!WaitStarted(shell, QStringLiteral("sqlite3")) || !WaitEnded(shell, QStringLiteral("sqlite3")))
        return QString();
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

int PdfFiles(const QString& folder) { return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(); }

// The clerk's session: the format imported through "格式" → "导入格式",
// then two bills printed to "PDF 文件". Returns once the second PDF is
// written; the program runs on.
void RunSession(Program& program) {
    const QString formatFile = PutFormatFile(kFormat);
    const QString pdfFolder = QDir(MakeDocumentsFolder()).filePath(QStringLiteral("Velmora"));
    // The first start, on no format, offers the format list.
    const quint64 list = program.Window(exchange::kFmtListCaption);
    ASSERT_NE(list, 0u);
    program.CloseByWindowManager(list, exchange::kFmtListCaption);
    ASSERT_TRUE(program.WaitGone(exchange::kFmtListCaption));
    // "格式" → "导入格式", the file named, the import's question answered Yes.
    ASSERT_TRUE(ImportByKeys(program, formatFile));
    ASSERT_TRUE(program.KeysTo(platform::kAppTitle, {QStringLiteral("Return")}));
    // Keys sent while the format opens would meet its progress window:
    // the next ones wait until the program has it open, as it tells the
    // store (Return answered Yes).
    ASSERT_TRUE(WaitFor([] { return StoreSays(QStringLiteral("SELECT LBL FROM Fmt WHERE Fmt=''")) == kFormat; },
                        QStringLiteral("the imported format to be opened"), [&] { return program.Ended(); }));
    // Two bills, each by "打印" → "打印当前单据" and "选择"'s OK.
    for (int bill = 1; bill <= 2; ++bill) {
        ASSERT_TRUE(program.KeysTo(platform::kMainCaption, {QStringLiteral("alt+p"), QStringLiteral("Return")}));
        ASSERT_TRUE(program.KeysTo(printing::SelPrinterCaption(),
                                   {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")}));
        // The bill is done once it is on paper and filed: the next keys
        // find the main window free.
        const QString filed = QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史 WHERE Fmt='%1'").arg(kFormat);
        ASSERT_TRUE(WaitFor([&] { return PdfFiles(pdfFolder) == bill && StoreSays(filed) == QString::number(bill); },
                            QStringLiteral("bill %1 in %2 and filed").arg(bill).arg(pdfFolder),
                            [&] { return program.Ended(); }));
    }
}

// The bills and the format of the session in DATA.mdb copied alone, as
// the sqlite3 shell reads it: "" when all are there, else what it holds.
QString SessionMissingFromAlone() {
    const QString alone = dbtest::CopiedAlone(store::DatabasePath());
    const QString integrity = dbtest::Shell(alone, QStringLiteral("PRAGMA integrity_check"));
    // Return answered the import's question Yes: the format was opened.
    const QString open = dbtest::Shell(alone, QStringLiteral("SELECT LBL FROM Fmt WHERE Fmt=''"));
    // The format's whole-format row and its three boxes.
    const QString rows = dbtest::Shell(alone, QStringLiteral("SELECT COUNT(*) FROM Fmt WHERE Fmt='%1'").arg(kFormat));
    // Each bill filed under its own number.
    const QString bills =
        dbtest::Shell(alone, QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史 WHERE Fmt='%1'").arg(kFormat));
    QFile::remove(alone);
    if (integrity == QStringLiteral("ok") && open == kFormat && rows == QStringLiteral("4") &&
        bills == QStringLiteral("2"))
        return QString();
    return QStringLiteral("integrity %1, open format “%2”, %3 format rows of 4, %4 bills of 2")
        .arg(integrity, open, rows, bills);
}

void PrepareSession() {
    // No queue of the machine is asked: "PDF 文件" is the one printer.
    qputenv("CUPS_SERVER", QDir(FreshRoot()).filePath(QStringLiteral("no-cups.sock")).toLocal8Bit());
}

// How long an end the clerk or the system asks for may take: the unload
// and the journal's fold, on a loaded machine.
constexpr int kEndBoundMs = 60000;

TEST(StoreAtEnd, DataMdbAloneHoldsTheSession) {
    RUN_IN_WINDOW_SESSION();
    PrepareSession();
    Program program;
    RunSession(program);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const quint64 main = program.Window(platform::kMainCaption);
    ASSERT_NE(main, 0u);
    program.CloseByWindowManager(main, platform::kMainCaption);
    program.WaitUntilEnded();

    EXPECT_EQ(SessionMissingFromAlone(), QString());
    EXPECT_FALSE(QFile::exists(store::DatabasePath() + QStringLiteral("-wal")));
}

// The ends the program meets at a shutdown or a logout, with nobody to
// answer a question: each leaves DATA.mdb alone whole.
struct End {
    const char* name;
    std::function<void(Program&)> act;
    bool closes;  // a close of the program's own, exit code 0 and the journal gone
};

void SendSignal(Program& program, int signal) {
    ASSERT_EQ(::kill(static_cast<pid_t>(program.ProcessId()), signal), 0);
}

// xkill closes the program's connection to the X server, as a logout
// whose display goes first does; the program gets no signal.
void CloseXConnection(Program& program) {
    const quint64 main = program.Window(platform::kMainCaption);
    ASSERT_NE(main, 0u);
    EXPECT_EQ(QProcess::execute(QStringLiteral("xkill"), {QStringLiteral("-id"), QString::number(main)}), 0);
}

const End kEnds[] = {
    {"SIGTERM", [](Program& p) { SendSignal(p, SIGTERM); }, true},
    {"SIGHUP", [](Program& p) { SendSignal(p, SIGHUP); }, true},
    {"SIGINT", [](Program& p) { SendSignal(p, SIGINT); }, true},
    {"XConnectionClosed", &CloseXConnection, false},
};

class StoreAtAnEnd : public testing::TestWithParam<End> {};

TEST_P(StoreAtAnEnd, DataMdbAloneHoldsTheSession) {
    RUN_IN_WINDOW_SESSION();
    PrepareSession();
    Program program;
    RunSession(program);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GetParam().act(program);
    ASSERT_TRUE(program.WaitForEnd(kEndBoundMs, QString::fromLatin1(GetParam().name)));
    if (GetParam().closes) {
        EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.ExitCode(), 0);
        EXPECT_FALSE(QFile::exists(store::DatabasePath() + QStringLiteral("-wal")));
    }
    EXPECT_EQ(SessionMissingFromAlone(), QString());
}

INSTANTIATE_TEST_SUITE_P(Ends, StoreAtAnEnd, testing::ValuesIn(kEnds),
                         [](const testing::TestParamInfo<End>& info) { return std::string(info.param.name); });

// An end nothing sees (a kill at a power cut's last seconds): the session
// is in DATA.mdb alone within a few seconds of its last write, while the
// program still runs.
constexpr int kFoldBoundMs = 30000;

TEST(StoreAtEnd, DataMdbAloneCatchesUpSoonAfterTheLastWrite) {
    RUN_IN_WINDOW_SESSION();
    PrepareSession();
    Program program;
    RunSession(program);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    QElapsedTimer waited;
    waited.start();
    QString missing;
    while (!(missing = SessionMissingFromAlone()).isEmpty() && waited.elapsed() < kFoldBoundMs)
        QThread::msleep(100);
    EXPECT_EQ(missing, QString()) << "DATA.mdb alone " << kFoldBoundMs << " ms after the last bill";
    SendSignal(program, SIGKILL);
    ASSERT_TRUE(program.WaitForEnd(kEndBoundMs, QStringLiteral("SIGKILL")));
    EXPECT_EQ(SessionMissingFromAlone(), QString());
}

// A start that ends with its own message (the lock file cannot be made)
// has brought an older store up to date first: DATA.mdb alone holds the
// column it added.
TEST(StoreAtEnd, AStartEndedByItsMessageLeavesTheFileWhole) {
    dbtest::MakeFreshDatabase();
    store::ReleaseConnection();
    dbtest::Shell(store::DatabasePath(), QStringLiteral("ALTER TABLE Fmt DROP COLUMN RCtl1"));
    // The lock's name taken by a folder: no lock file can be made there.
    ASSERT_TRUE(QDir().mkpath(platform::SingleInstance::LockPath()));
    QProcess program;
    program.start(QStringLiteral(VELMORA_BINARY), {});
    ASSERT_TRUE(WaitEnded(program, QStringLiteral("the program ended by its message")));
    EXPECT_NE(program.exitCode(), 0);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    std::cerr << errors.toStdString();  // what a sanitizer reported, too
    EXPECT_TRUE(errors.contains(QStringLiteral("无法建立锁定文件"))) << errors.toStdString();
    QDir(platform::SingleInstance::LockPath()).removeRecursively();

    const QString alone = dbtest::CopiedAlone(store::DatabasePath());
    EXPECT_EQ(dbtest::Shell(alone, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(dbtest::Shell(alone, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('Fmt') WHERE name='RCtl1'")),
              QStringLiteral("1"));
    EXPECT_FALSE(QFile::exists(store::DatabasePath() + QStringLiteral("-wal")));
}

}  // namespace
