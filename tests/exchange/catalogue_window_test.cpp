// "可供下载的格式模板" against the catalogue server: the list fetched into
// `网站格式`, previews cached, a format downloaded, imported and opened,
// and what a failed or second command leaves.
#include "boxes/back_picture.h"
#include "exchange/catalogue_actions.h"
#include "exchange/catalogue_server_fixture.h"
#include "exchange/catalogue_window_fixture.h"
#include "exchange/exchange_busy.h"
#include "mainwin/exchange/fmt_down.h"
#include "exchange/format_store.h"
#include "exchange/http_get.h"
#include "exchange/server_root.h"
#include "exchange/version_check.h"
#include "exchange/web_format_grid.h"
#include "mainwin/open_format_fixture.h"
#include "platform/grid/flex_grid.h"
#include "platform/files/program_folder.h"
#include "platform/text/text_codec.h"
#include "store/db_test_support.h"
#include "store/format_name.h"
#include "mainwin/store/indicator_window.h"
#include "store/progress.h"
#include "mainwin/user_closes_progress.h"
#include "store/settings_table.h"
#include "support/case_name.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

using catalogue::CatalogueServer;
using catalogue::Jpeg;
using exchange::FmtDown;

class CatalogueWindowTest : public catalogue::CatalogueWindowFixture {
protected:
    void SetUp() override {
        CatalogueWindowFixture::SetUp();
        // A format of this store, written out as the server offers it.
        openfmt::WriteFormat("源格式", openfmt::TextBoxes(3));
        formatFile = platform::EncodeCp936(exchange::ComposeFormatFile(exchange::ReadFormatForFile("源格式"))).bytes;
        ASSERT_FALSE(formatFile.isEmpty());
        QDir temp(TempFolder());
        temp.removeRecursively();
        QDir().mkpath(TempFolder());
    }
    void TearDown() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        exchange::SetCataloguePageTimeout({});
        CatalogueWindowFixture::TearDown();
    }
    static QString TempFolder() { return QDir(platform::ProgramFolder()).filePath("Temp"); }
    void Offer(CatalogueServer& server) const {
        server.Put("进账单/工行进账单.kpx", formatFile);
        server.Put("进账单/工行进账单.jpg", Jpeg(Qt::red));
        server.Put("进账单/建行进账单.kpx", formatFile);
        server.Put("进账单/建行进账单.jpg", Jpeg(Qt::blue));
        server.Put("合同/租赁合同.kpx", formatFile);
    }
    platform::GridModel& Grid() { return window->Grid()->Model(); }
    QStringList Column(int col) {
        QStringList texts;
        for (int row = Grid().FixedRows(); row < Grid().Rows(); ++row)
            texts << Grid().TextMatrix(row, col);
        return texts;
    }
    void SelectRowNamed(const QString& name) {
        for (int row = Grid().FixedRows(); row < Grid().Rows(); ++row)
            if (Grid().TextMatrix(row, exchange::kWebColName) == name) {
                Grid().SetRow(row);
                window->MSF_RowColChange();
                return;
            }
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    int FormatRows(const QString& name) {
        return dbtest::Shell(QStringLiteral("SELECT COUNT(*) FROM Fmt WHERE Fmt='%1'").arg(name)).toInt();
    }

    QByteArray formatFile;
    QPointer<FmtDown> window;
};

// An empty table: opening the window fetches the catalogue at once; rows
// by category and name, dates as yyyy.mm.dd, the table as the sqlite3
// shell reads it.
TEST_F(CatalogueWindowTest, OpeningOnAnEmptyTableListsTheCatalogue) {
    CatalogueServer server;
    Offer(server);
    window = exchange::ShowFmtDown(nullptr);
    EXPECT_EQ(Column(exchange::kWebColName), (QStringList{"租赁合同", "工行进账单", "建行进账单"}));
    const QString day =
        QFileInfo(QDir(server.Folder()).filePath("合同/租赁合同.kpx")).lastModified().date().toString("yyyy.MM.dd");
    EXPECT_EQ(Grid().TextMatrix(Grid().FixedRows(), exchange::kWebColDate), day);
    EXPECT_EQ(dbtest::Shell("SELECT Clas, Name, fPath, pPath FROM 网站格式 WHERE Name='工行进账单'"),
              "进账单|工行进账单|/进账单/工行进账单.kpx|/进账单/工行进账单.jpg");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

// A ready page as it stands: good records taken, bad ones named in one
// message; a page with no record empties the list.
TEST_F(CatalogueWindowTest, RefreshTakesGoodRecordsAndNamesTheRest) {
    CatalogueServer server;
    server.Put("MXV/fmt.asp", "Finished");
    window = exchange::ShowFmtDown(nullptr);
    const struct {
        QString page;
        int rows;
        int messages;
    } cases[] = {
        {"a|一|/1.kpx|/1.jpg|2024-1-1<br>a|二|/2.kpx|/2.jpg|2024-1-2<br>b|三|/3.kpx|/3.jpg|2024-1-3<br>"
         "b|四|/4.kpx|/4.jpg<br>b|五|//evil/5.kpx|/5.jpg|2024-1-5<br>Finished",
         3, 1},
        {"Finished", 0, 0},
    };
    for (const auto& c : cases) {
        server.Put("MXV/fmt.asp", platform::EncodeCp936(c.page).bytes);
        messages.clear();
        window->COM_Click(FmtDown::kRefresh);
        EXPECT_EQ(Grid().Rows() - Grid().FixedRows(), c.rows);
        EXPECT_EQ(dbtest::Shell("SELECT COUNT(*) FROM 网站格式").toInt(), c.rows);
        ASSERT_EQ(messages.size(), c.messages);
        if (c.messages) {
            EXPECT_TRUE(messages[0].contains("b|四|/4.kpx|/4.jpg"));
            EXPECT_TRUE(messages[0].contains("//evil/5.kpx"));
        }
    }
}

// A refresh that gets no page is told once, after all its tries, whether
// the user asked for it or it ran by itself on an empty table: the server
// could not be reached and the list shown is the one kept. No server at
// all, and a server that never answers (each try of the failing refresh
// cut short: any wait ends the same way on a server that never answers,
// and this one is long enough for the server to have logged the request).
struct FailedRefresh {
    const char* name;
    QStringList serverArgs;  // the server that fails; none: stopped
    bool userAsks;
    int tries;  // requests the failing server sees
};

const FailedRefresh kFailedRefreshes[] = {
    {"AskedNoServer", {}, true, 0},
    {"ByItselfNoServer", {}, false, 0},
    {"AskedNeverAnswers", {"--hang", "/MXV/fmt.asp"}, true, 5},
    {"ByItselfNeverAnswers", {"--hang", "/MXV/fmt.asp"}, false, 5},
};

class FailedRefreshTest : public CatalogueWindowTest, public testing::WithParamInterface<FailedRefresh> {};

TEST_P(FailedRefreshTest, IsToldOnceAndKeepsTheList) {
    const FailedRefresh& c = GetParam();
    store::ExecuteSQL("DELETE FROM 网站格式");
    // The server that answered before is gone, its port refuses.
    CatalogueServer good;
    Offer(good);
    if (c.userAsks) {
        window = exchange::ShowFmtDown(nullptr);
        ASSERT_EQ(dbtest::Shell("SELECT COUNT(*) FROM 网站格式"), "3");
    }
    good.Stop();
    std::unique_ptr<CatalogueServer> failing;
    if (!c.serverArgs.isEmpty())
        failing = std::make_unique<CatalogueServer>(c.serverArgs);
    messages.clear();
    exchange::SetCataloguePageTimeout(std::chrono::milliseconds(1000));
    if (c.userAsks)
        window->COM_Click(FmtDown::kRefresh);
    else
        window = exchange::ShowFmtDown(nullptr);
    exchange::SetCataloguePageTimeout({});
    EXPECT_EQ(messages, QStringList{exchange::CatalogueNotReachedMessage()});
    EXPECT_TRUE(exchange::CatalogueNotReachedMessage().contains(exchange::ServerRoot()));
    if (failing) {
        EXPECT_EQ(failing->Requests("/MXV/fmt.asp"), c.tries);
    }
    EXPECT_EQ(dbtest::Shell("SELECT COUNT(*) FROM 网站格式"), c.userAsks ? "3" : "0");
    EXPECT_EQ(Grid().Rows() - Grid().FixedRows(), c.userAsks ? 3 : 0);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedRefreshTest, testing::ValuesIn(kFailedRefreshes), testsupport::RowName());

// A preview is fetched once: choosing the entry again asks the server
// nothing.
TEST_F(CatalogueWindowTest, PreviewIsFetchedOnce) {
    CatalogueServer server;
    Offer(server);
    window = exchange::ShowFmtDown(nullptr);
    SelectRowNamed("工行进账单");
    SelectRowNamed("建行进账单");
    SelectRowNamed("工行进账单");
    EXPECT_EQ(server.Requests("/进账单/工行进账单.jpg"), 1);
    EXPECT_EQ(server.Requests("/进账单/建行进账单.jpg"), 1);
    EXPECT_FALSE(window->Preview()->pixmap().isNull());
    EXPECT_TRUE(window->NoPreviewLabel()->isHidden());
}

// "导入格式": both files fetched, the format imported under the entry's
// name with its picture, and opened. The previews are this run's only:
// when the program ends, Temp is empty.
TEST_F(CatalogueWindowTest, DownloadedFormatIsImportedAndOpened) {
    CatalogueServer server;
    Offer(server);
    Start();
    mf->NewEditionTimer->stop();
    window = exchange::ShowFmtDown(nullptr);
    SelectRowNamed("工行进账单");
    window->COM_Click(FmtDown::kImport);
    EXPECT_EQ(FormatRows("工行进账单"), FormatRows("源格式"));
    EXPECT_EQ(OpenFormat(), "工行进账单");
    EXPECT_EQ(dbtest::FileBytes(boxes::GetBackPicPath("工行进账单")),
              dbtest::FileBytes(QDir(server.Folder()).filePath("进账单/工行进账单.jpg")));
    EXPECT_EQ(server.Requests("/进账单/工行进账单.kpx"), 1);
    ASSERT_FALSE(dbtest::FolderEntries(TempFolder()).isEmpty());
    Close();
    EXPECT_EQ(dbtest::FolderEntries(TempFolder()), QStringList());
}

// A format file that did not arrive whole, or that is no format file:
// one message naming the format, the server and why; nothing imported,
// the store as it was (the sqlite3 shell's dump), Temp as it was. An
// answer without a length that closes after the first custom content
// could be whole as well as cut: it proves nothing and is refused too.
// What the server hands out as the format file.
enum class Served { kFormatFile, kHtmlInUtf8, kHtmlInGbk, kEmpty };

struct NotArrivedWhole {
    const char* name;
    QStringList args;  // "%1": the length of the file up to the line after its first custom content
    Served served;
    bool serverGone;
    const char* why;  // a part of the message
};

const NotArrivedWhole kNotArrivedWhole[] = {
    {"NoLengthClosedAfterTheFirstCustomContent", {"--no-length", "/进账单/工行进账单.kpx:%1"}, Served::kFormatFile,
     false, "长度"},
    {"NoLength", {"--no-length", "/进账单/工行进账单.kpx"}, Served::kFormatFile, false, "长度"},
    {"Cut", {"--cut", "/进账单/工行进账单.kpx:40"}, Served::kFormatFile, false, "不完整"},
    {"ChunkedCutAfterTheFirstCustomContent", {"--chunked", "/进账单/工行进账单.kpx:%1"}, Served::kFormatFile, false,
     "不完整"},
    {"HtmlInUtf8", {}, Served::kHtmlInUtf8, false, "下载的格式"},  // refused as not ours, or as not GBK
    {"HtmlInGbk", {}, Served::kHtmlInGbk, false, "不是Velmora格式文件"},
    {"Empty", {}, Served::kEmpty, false, "空"},
    {"ServerGone", {}, Served::kFormatFile, true, "连接"},
};

class FormatFileNotArrivedWhole : public CatalogueWindowTest, public testing::WithParamInterface<NotArrivedWhole> {
protected:
    static QByteArray ServedBytes(Served served) {
        const QString html = "<html><body><h1>出错了</h1>页面不存在</body></html>";
        switch (served) {
        case Served::kHtmlInUtf8: return html.toUtf8();
        case Served::kHtmlInGbk: return platform::EncodeCp936(html).bytes;
        case Served::kEmpty: return "";
        case Served::kFormatFile: break;
        }
        return {};
    }
};

TEST_P(FormatFileNotArrivedWhole, ImportsNothing) {
    const NotArrivedWhole& c = GetParam();
    const QByteArray marker = platform::EncodeCp936("[自定义内容]").bytes;
    ASSERT_GE(formatFile.indexOf(marker), 0);
    const QString cutAfterCustom =
        QString::number(formatFile.indexOf('\n', formatFile.indexOf(marker) + marker.size() + 2) + 1);
    QStringList args;
    for (const QString& arg : c.args) args << (arg.contains(QLatin1String("%1")) ? arg.arg(cutAfterCustom) : arg);
    CatalogueServer server(args);
    Offer(server);
    if (c.served != Served::kFormatFile)
        server.Put("进账单/工行进账单.kpx", ServedBytes(c.served));
    window = exchange::ShowFmtDown(nullptr);
    window->COM_Click(FmtDown::kRefresh);
    SelectRowNamed("工行进账单");
    const QStringList temp = dbtest::FolderEntries(TempFolder());
    const QString dump = dbtest::Shell(".dump");
    if (c.serverGone)
        server.Stop();
    messages.clear();
    window->COM_Click(FmtDown::kImport);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("工行进账单")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(server.Root())) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(c.why)) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(TempFolder())) << messages[0].toStdString();
    EXPECT_EQ(dbtest::Shell(".dump"), dump);
    EXPECT_EQ(dbtest::FolderEntries(TempFolder()), temp);
    EXPECT_TRUE(questions.isEmpty());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Ways, FormatFileNotArrivedWhole, testing::ValuesIn(kNotArrivedWhole), testsupport::RowName());

// Long names: one the store can hold (a picture file name of 255 bytes)
// downloads and imports under its name, though the files it came in
// could not be named after it; longer ones are refused where the list is
// read, with why, and never reach the table.
TEST_F(CatalogueWindowTest, LongNamesAreTakenUpToWhatTheStoreHolds) {
    const QString fits = QString(83, QChar(u'票')) + "ab";  // 251 bytes
    const QString cjk100 = QString(100, QChar(u'票'));     // 300 bytes
    const QString ascii255(255, QChar(u'n'));
    CatalogueServer server;
    server.Put("进账单/" + fits + ".kpx", formatFile);
    server.Put("进账单/" + fits + ".jpg", Jpeg(Qt::green));
    QString page;
    for (const QString& name : {fits, cjk100, ascii255})
        page += "进账单|" + name + "|/进账单/" + fits + ".kpx|/进账单/" + fits + ".jpg|2024-1-1<br>";
    server.Put("MXV/fmt.asp", platform::EncodeCp936(page + "Finished").bytes);
    window = exchange::ShowFmtDown(nullptr);
    EXPECT_EQ(Column(exchange::kWebColName), QStringList{fits});
    EXPECT_EQ(dbtest::Shell("SELECT COUNT(*) FROM 网站格式"), "1");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].count(store::kFormatNameTooLong), 2) << messages[0].toStdString();
    SelectRowNamed(fits);
    const QStringList temp = dbtest::FolderEntries(TempFolder());
    messages.clear();
    window->COM_Click(FmtDown::kImport);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(FormatRows(fits), FormatRows("源格式"));
    EXPECT_EQ(dbtest::FileBytes(boxes::GetBackPicPath(fits)),
              dbtest::FileBytes(QDir(server.Folder()).filePath("进账单/" + fits + ".jpg")));
    EXPECT_EQ(dbtest::FolderEntries(TempFolder()), temp);
}

// The version check does not start inside another exchange command's wait,
// which it would hold until the server answered: it waits for a later tick.
TEST_F(CatalogueWindowTest, VersionCheckWaitsForAnExchangeToEnd) {
    CatalogueServer server;
    server.Put("version.txt", "<html><head><title>Velmora (3.08)</title></head></html>");
    Start();
    mf->NewEditionTimer->stop();
    exchange::ResetVersionCheck();
    const QString page = QUrl(exchange::VersionPageUrl(48)).path();
    {
        const exchange::ExchangeBusy busy;
        QSignalSpy ticks(mf->NewEditionTimer, &QTimer::timeout);
        mf->NewEditionTimer->start(0);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 60000);
        EXPECT_TRUE(mf->NewEditionTimer->isActive());
        EXPECT_EQ(server.Requests(page), 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!mf->NewEditionTimer->isActive(), 60000);
    EXPECT_EQ(server.Requests(page), 1);
}

// Closing "正在下载..." while either file comes cancels the pair: nothing
// more is asked for, nothing is imported, nothing is said, no file left.
struct HeldBack {
    const char* name;
    const char* held;  // the file the server holds back
    int formatRequests;
};

class ACancelledDownload : public CatalogueWindowTest, public testing::WithParamInterface<HeldBack> {};

TEST_P(ACancelledDownload, SaysNothing) {
    const HeldBack& c = GetParam();
    // The row is chosen while every file still comes (its preview would
    // wait out its time), then the server that holds one back takes over.
    auto quick = std::make_unique<CatalogueServer>();
    Offer(*quick);
    window = exchange::ShowFmtDown(nullptr);
    SelectRowNamed("工行进账单");
    quick.reset();
    CatalogueServer server({"--hang", QString::fromUtf8(c.held)});
    Offer(server);
    const QStringList temp = dbtest::FolderEntries(TempFolder());
    messages.clear();
    // The clerk closes the progress once the held file has been asked
    // for: a fixed delay could close it before the download began.
    QTimer closeWhenHeld;
    closeWhenHeld.setInterval(20);
    QObject::connect(&closeWhenHeld, &QTimer::timeout, [&] {
        if (server.Requests(QString::fromUtf8(c.held)) == 0) return;
        closeWhenHeld.stop();
        progresstest::UserClosesProgress();
    });
    closeWhenHeld.start();
    window->COM_Click(FmtDown::kImport);
    EXPECT_EQ(server.Requests("/进账单/工行进账单.kpx"), c.formatRequests);
    EXPECT_EQ(FormatRows("工行进账单"), 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    EXPECT_EQ(dbtest::FolderEntries(TempFolder()), temp);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(HeldBackFiles, ACancelledDownload,
                         testing::Values(HeldBack{"Preview", "/进账单/工行进账单.jpg", 0},
                                         HeldBack{"FormatFile", "/进账单/工行进账单.kpx", 1}),
                         testsupport::RowName());

// Closes the window the first time a progress window shows: the clerk's
// close as the download begins, between its steps.
class CloseAtFirstProgress : public QObject {
public:
    explicit CloseAtFirstProgress(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~CloseAtFirstProgress() override { qApp->removeEventFilter(this); }
    bool closed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!closed && event->type() == QEvent::Show && widget && widget->isWindow() &&
            widget->windowTitle() == store::IndicatorWindow::kCaption && window_) {
            closed = true;
            window_->close();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
};

// The clerk closes the window as its download begins, before the first
// file is asked for: the pair ends there. The format file is never asked
// for, nothing is imported or said, and the window closes after the wait.
// Before, the next file's progress window took the close's place and the
// pair went on for the closed window, open question and all.
TEST_F(CatalogueWindowTest, ClosingTheWindowAsItsDownloadBeginsEndsIt) {
    CatalogueServer server;
    Offer(server);
    Start();
    mf->NewEditionTimer->stop();
    window = exchange::ShowFmtDown(nullptr);
    SelectRowNamed("工行进账单");
    {
        const CloseAtFirstProgress closer(window);
        window->COM_Click(FmtDown::kImport);
        EXPECT_TRUE(closer.closed);
    }
    EXPECT_EQ(server.Requests("/进账单/工行进账单.kpx"), 0);
    EXPECT_EQ(FormatRows("工行进账单"), 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    EXPECT_TRUE(questions.isEmpty()) << questions.join(' ').toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// Enter searches category and name, never the date; Esc with Yes empties
// the keyword history at once.
TEST_F(CatalogueWindowTest, KeywordSearchAndHistory) {
    CatalogueServer server;
    Offer(server);
    window = exchange::ShowFmtDown(nullptr);
    const QString year = Grid().TextMatrix(Grid().FixedRows(), exchange::kWebColDate).left(4);
    const struct {
        QString keyword;
        QString expected;  // the current row's name after Enter
    } cases[] = {{"进账", "工行进账单"}, {"进账", "建行进账单"}, {"进账", "工行进账单"}, {year, "工行进账单"},
                 {"合同", "租赁合同"}};
    for (const auto& c : cases) {
        window->Keyword()->setEditText(c.keyword);
        QTest::keyClick(window->Keyword()->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(Grid().TextMatrix(Grid().Row(), exchange::kWebColName), c.expected) << c.keyword.toStdString();
    }
    store::SetParam(exchange::kFmtDownKeywordKey, "合同||进账");
    QTest::keyClick(window->Keyword()->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(questions, QStringList{"您要清除搜索关键词列表？"});
    EXPECT_EQ(store::GetParam(exchange::kFmtDownKeywordKey), QString());
    EXPECT_EQ(window->Keyword()->count(), 0);
}

// While a refresh waits, a second refresh or an import is refused.
TEST_F(CatalogueWindowTest, SecondCommandDuringAWaitIsRefused) {
    CatalogueServer server({"--hang", "/MXV/fmt.asp"});
    Offer(server);
    store::ExecuteSQL("INSERT INTO 网站格式(Clas, Name, fPath, pPath) VALUES('a', 'b', '/x.kpx', '/x.jpg')");
    window = exchange::ShowFmtDown(nullptr);
    // The second commands come once the first has asked the server.
    QTimer whenAsked;
    whenAsked.setInterval(10);
    QObject::connect(&whenAsked, &QTimer::timeout, [&] {
        if (server.Requests("/MXV/fmt.asp") == 0) return;
        whenAsked.stop();
        window->COM_Click(FmtDown::kRefresh);
        window->COM_Click(FmtDown::kImport);
        progresstest::UserClosesProgress();  // the user cancels the first
    });
    whenAsked.start();
    window->COM_Click(FmtDown::kRefresh);
    // The cancelled refresh itself says nothing.
    EXPECT_EQ(messages, (QStringList{exchange::kExchangeBusy, exchange::kExchangeBusy}));
    EXPECT_EQ(server.Requests("/MXV/fmt.asp"), 1);
    EXPECT_EQ(server.Requests("/x.kpx"), 0);
    EXPECT_EQ(dbtest::Shell("SELECT Name FROM 网站格式"), "b");
}

// The user closes the window while its refresh waits: it only hides, is
// still there when the wait returns into it, and closes afterwards.
TEST_F(CatalogueWindowTest, WindowClosedDuringAWaitClosesAfterIt) {
    CatalogueServer server({"--hang", "/MXV/fmt.asp"});
    store::ExecuteSQL("INSERT INTO 网站格式(Clas, Name, fPath, pPath) VALUES('a', 'b', '/x.kpx', '/x.jpg')");
    window = exchange::ShowFmtDown(nullptr);
    bool standingAfterClose = false;
    QTimer::singleShot(200, [this, &standingAfterClose] {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        standingAfterClose = window && window->isHidden();
        progresstest::UserClosesProgress();  // the user cancels the refresh
    });
    window->COM_Click(FmtDown::kRefresh);
    EXPECT_TRUE(standingAfterClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
