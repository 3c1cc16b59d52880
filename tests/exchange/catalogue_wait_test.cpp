// A wait for the catalogue server ends when the server answers, when its
// time runs out, or when the clerk closes its own progress window, and
// for nothing else: a format opened meanwhile ("选择格式", "选择") shows and
// closes the one progress window, and the wait goes on to its own end,
// which is told as such. The server holds its answer until the test lets
// it go, or never answers.
#include "exchange/catalogue_actions.h"
#include "exchange/catalogue_server_fixture.h"
#include "exchange/catalogue_window_fixture.h"
#include "exchange/format_store.h"
#include "mainwin/exchange/fmt_down.h"
#include "exchange/web_format_grid.h"
#include "platform/grid/flex_grid.h"
#include "platform/text/text_codec.h"
#include "store/db_test_support.h"
#include "store/progress.h"
#include "mainwin/user_closes_progress.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using catalogue::CatalogueServer;
using exchange::FmtDown;

constexpr char kCataloguePath[] = "/MXV/fmt.asp";
constexpr char kFormatPath[] = "/进账单/工行进账单.kpx";

class CatalogueWaitTest : public catalogue::CatalogueWindowFixture {
protected:
    void SetUp() override {
        CatalogueWindowFixture::SetUp();
        openfmt::WriteFormat("源格式", openfmt::TextBoxes(3));
        openfmt::WriteFormat("乙单", openfmt::TextBoxes(2));
        formatFile = platform::EncodeCp936(exchange::ComposeFormatFile(exchange::ReadFormatForFile("源格式"))).bytes;
        ASSERT_FALSE(formatFile.isEmpty());
        Start();
        mf->NewEditionTimer->stop();
        // What the format list answers when the clerk opens a format.
        listAnswer = "乙单";
    }
    void TearDown() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CatalogueWindowFixture::TearDown();
    }

    void Offer(CatalogueServer& server) const {
        server.Put("进账单/工行进账单.kpx", formatFile);
        server.Put("进账单/工行进账单.jpg", catalogue::Jpeg(Qt::red));
        server.Put("合同/租赁合同.kpx", formatFile);
    }
    // A server that answers path only once Release() is called.
    std::unique_ptr<CatalogueServer> HoldingServer(const char* path) const {
        auto server = std::make_unique<CatalogueServer>(
            QStringList{"--hold-until", QString::fromUtf8(path) + "=" + releaseFile()});
        Offer(*server);
        return server;
    }
    QString releaseFile() const { return release.filePath("release"); }
    void Release() const {
        QFile file(releaseFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Once the server has the request for path, act runs from inside the
    // program's wait, as the clerk's next click would.
    void WhenAsked(const CatalogueServer& server, const char* path, std::function<void()> act) {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [poll, &server, path, act = std::move(act)] {
            if (server.Requests(QString::fromUtf8(path)) == 0)
                return;
            poll->stop();
            poll->deleteLater();
            act();
        });
        poll->start();
    }

    // The clerk opens another format by "选择格式" and its list; after it,
    // the wait's own window shows again.
    void OpenAFormat() {
        mf->m_FCom_Click(30);
        EXPECT_EQ(OpenFormat(), "乙单");
        const store::IndicatorWindow* shown = progresstest::ShownIndicator();
        windowBackAfterOpening = shown != nullptr;
        if (shown)
            captionAfterOpening = shown->findChild<QLabel*>("LBL")->text();
    }

    int ListedRows() {
        const platform::GridModel& grid = window->Grid()->Model();
        return grid.Rows() - grid.FixedRows();
    }
    int FormatRows(const QString& name) {
        return dbtest::Shell(QStringLiteral("SELECT COUNT(*) FROM Fmt WHERE Fmt='%1'").arg(name)).toInt();
    }

    QByteArray formatFile;
    QTemporaryDir release;
    QPointer<FmtDown> window;
    bool windowBackAfterOpening = false;
    QString captionAfterOpening;
};

// "下载格式" waits for its list; a format is opened; then the answer
// comes: the list is shown, nothing said.
TEST_F(CatalogueWaitTest, ListWaitOutlivesAFormatOpenedMeanwhile) {
    const auto server = HoldingServer(kCataloguePath);
    WhenAsked(*server, kCataloguePath, [this] {
        OpenAFormat();
        Release();
    });
    window = exchange::ShowFmtDown(mf);
    EXPECT_TRUE(windowBackAfterOpening);
    EXPECT_EQ(captionAfterOpening, "正在更新格式模板列表...");
    EXPECT_EQ(ListedRows(), 2);
    EXPECT_EQ(dbtest::Shell("SELECT COUNT(*) FROM 网站格式"), "2");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(server->Requests(kCataloguePath), 1);
}

// A server that never answers: the wait outlives the format opened and
// ends with its time (every try of it), and the clerk hears so.
TEST_F(CatalogueWaitTest, ListWaitThatRunsOutOfTimeIsTold) {
    CatalogueServer server({"--hang", kCataloguePath});
    exchange::SetCataloguePageTimeout(std::chrono::milliseconds(500));
    WhenAsked(server, kCataloguePath, [this] { OpenAFormat(); });
    window = exchange::ShowFmtDown(mf);
    exchange::SetCataloguePageTimeout({});
    EXPECT_TRUE(windowBackAfterOpening);
    EXPECT_EQ(messages, QStringList{exchange::CatalogueNotReachedMessage()});
    EXPECT_EQ(server.Requests(kCataloguePath), 5);
    EXPECT_EQ(ListedRows(), 0);
}

// The window that came back is still the clerk's cancel: closed, the
// wait ends at once and says nothing.
TEST_F(CatalogueWaitTest, TheWaitsWindowBackIsStillTheCancel) {
    const auto server = HoldingServer(kCataloguePath);
    WhenAsked(*server, kCataloguePath, [this] {
        OpenAFormat();
        EXPECT_TRUE(progresstest::UserClosesProgress());
    });
    window = exchange::ShowFmtDown(mf);
    EXPECT_TRUE(windowBackAfterOpening);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(server->Requests(kCataloguePath), 1);
    EXPECT_EQ(ListedRows(), 0);
}

// "导入格式" waits for the format file; a format is opened; the file
// comes: the format is imported, and opened on the clerk's Yes.
TEST_F(CatalogueWaitTest, DownloadOutlivesAFormatOpenedMeanwhile) {
    {
        CatalogueServer quick;
        Offer(quick);
        window = exchange::ShowFmtDown(mf);
        ASSERT_EQ(ListedRows(), 2);
        platform::GridModel& grid = window->Grid()->Model();
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            if (grid.TextMatrix(row, exchange::kWebColName) == "工行进账单")
                grid.SetRow(row);
        window->MSF_RowColChange();
    }
    const auto server = HoldingServer(kFormatPath);
    WhenAsked(*server, kFormatPath, [this] {
        OpenAFormat();
        Release();
    });
    window->COM_Click(FmtDown::kImport);
    EXPECT_TRUE(windowBackAfterOpening);
    EXPECT_EQ(captionAfterOpening, "正在下载...");
    EXPECT_EQ(FormatRows("工行进账单"), FormatRows("源格式"));
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(OpenFormat(), "工行进账单");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

}  // namespace
