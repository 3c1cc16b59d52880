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
#include "program_run.h"
#include "store/copied_alone.h"
#include "store/db_test_support.h"
#include "support/fresh_dirs.h"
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

// The format the clerk imports: a file as the program exports it, put
// where the clerk types its name. It is imported under that file's name.
const QString kFormat = QStringLiteral("session");

QString PutFormatFile() {
    const QString path = QDir(FreshRoot()).filePath(kFormat + QStringLiteral(".kpx"));
    // The format reader's fuzz corpus keeps such a file.
    const QString exported = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../fuzz/corpus/format_file/exported.kpx"));
    EXPECT_TRUE(QFile::copy(exported, path)) << exported.toStdString();
    return path;
}

// Keys to the program's window of that title once it shows, made the
// active one.
void KeysTo(Program& program, const QString& title, const QStringList& keys) {
    const quint64 window = program.Window(title);
    if (window != 0 && program.Activate(window, title))
        PressKeys(keys);
}

int PdfFiles(const QString& folder) { return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(); }

TEST(StoreAtEnd, DataMdbAloneHoldsTheSession) {
    RUN_IN_WINDOW_SESSION();
    const QString formatFile = PutFormatFile();
    const QString pdfFolder = QDir(MakeDocumentsFolder()).filePath(QStringLiteral("Velmora"));
    // No queue of the machine is asked: "PDF 文件" is the one printer.
    qputenv("CUPS_SERVER", QDir(FreshRoot()).filePath(QStringLiteral("no-cups.sock")).toLocal8Bit());

    Program program;
    // The first start, on no format, offers the format list.
    const quint64 list = program.Window(exchange::kFmtListCaption);
    ASSERT_NE(list, 0u);
    program.CloseByWindowManager(list, exchange::kFmtListCaption);
    // "格式" → "导入格式", the file named, the import's question answered Yes.
    KeysTo(program, platform::kMainCaption, {QStringLiteral("alt+f"), QStringLiteral("Down"), QStringLiteral("Down"),
                                          QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                                          QStringLiteral("Down"), QStringLiteral("Return")});
    const quint64 fileDialog = program.Window(QStringLiteral("打开"));
    ASSERT_NE(fileDialog, 0u);
    ASSERT_TRUE(program.Activate(fileDialog, QStringLiteral("打开")));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), formatFile});
    PressKeys({QStringLiteral("Return")});
    KeysTo(program, platform::kAppTitle, {QStringLiteral("Return")});
    // Two bills, each by "打印" → "打印当前单据" and "选择"'s OK.
    for (int bill = 1; bill <= 2; ++bill) {
        KeysTo(program, platform::kMainCaption, {QStringLiteral("alt+p"), QStringLiteral("Return")});
        KeysTo(program, printing::SelPrinterCaption(), {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
        WaitFor([&] { return PdfFiles(pdfFolder) == bill; }, QStringLiteral("bill %1 in %2").arg(bill).arg(pdfFolder),
                [&] { return program.Ended(); });
    }
    const quint64 main = program.Window(platform::kMainCaption);
    ASSERT_NE(main, 0u);
    program.CloseByWindowManager(main, platform::kMainCaption);
    program.WaitUntilEnded();

    const QString alone = dbtest::CopiedAlone(store::DatabasePath());
    EXPECT_EQ(dbtest::Shell(alone, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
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
    ASSERT_TRUE(program.waitForFinished(-1));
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
