// The program itself, run as a clerk runs it on a display of its own with
// a window manager: a format imported, two bills printed to "PDF 文件",
// the main window closed. DATA.mdb copied alone, without the journal
// files beside it, then holds the whole session, as the sqlite3 shell
// reads it: the file the help page tells the clerk to back up.
#include "exchange/fmt_list.h"
#include "platform/app_identity.h"
#include "platform/single_instance.h"
#include "store/db_operate.h"
#include "printing/sel_printer.h"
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

TEST(StoreAtEnd, DataMdbAloneHoldsTheSession) {
    RUN_IN_WINDOW_SESSION();
    const QString formatFile = PutFormatFile(kFormat);
    const QString pdfFolder = QDir(MakeDocumentsFolder()).filePath(QStringLiteral("Velmora"));
    // No queue of the machine is asked: "PDF 文件" is the one printer.
    qputenv("CUPS_SERVER", QDir(FreshRoot()).filePath(QStringLiteral("no-cups.sock")).toLocal8Bit());

    Program program;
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
    const quint64 main = program.Window(platform::kMainCaption);
    ASSERT_NE(main, 0u);
    program.CloseByWindowManager(main, platform::kMainCaption);
    program.WaitUntilEnded();

    const QString alone = dbtest::CopiedAlone(store::DatabasePath());
    EXPECT_EQ(dbtest::Shell(alone, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // Return answered the import's question Yes: the format was opened.
    EXPECT_EQ(dbtest::Shell(alone, QStringLiteral("SELECT LBL FROM Fmt WHERE Fmt=''")), kFormat);
    // The format's whole-format row and its three boxes.
    EXPECT_EQ(dbtest::Shell(alone, QStringLiteral("SELECT COUNT(*) FROM Fmt WHERE Fmt='%1'").arg(kFormat)),
              QStringLiteral("4"));
    // Each bill filed under its own number.
    EXPECT_EQ(dbtest::Shell(alone, QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史 WHERE Fmt='%1'").arg(kFormat)),
              QStringLiteral("2"));
    EXPECT_FALSE(QFile::exists(store::DatabasePath() + QStringLiteral("-wal")));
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
