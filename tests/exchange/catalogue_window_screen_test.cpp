// "可供下载的格式模板" under a window manager, against a catalogue server
// that holds an answer back or cuts it: the work of the window shows above
// it and ends with it, and what a failed download says leaves the window
// in sight.
#include "exchange/catalogue_server_fixture.h"
#include "exchange/catalogue_window_fixture.h"
#include "mainwin/exchange/fmt_down.h"
#include "store/db_test_support.h"
#include "mainwin/store/indicator_window.h"
#include "support/window_session.h"
#include "support/x_judges.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

#include <functional>

namespace {

using catalogue::CatalogueServer;
using exchange::FmtDown;
using namespace testsupport;

const QString kFormat = QStringLiteral("工行进账单");
const QString kFormatPath = QStringLiteral("/进账单/工行进账单.kpx");

QByteArray Jpeg() {
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

FmtDown* Catalogue() { return dynamic_cast<FmtDown*>(ShownWindowTitled(exchange::kFmtDownCaption)); }
QWidget* Progress() { return ShownWindowTitled(store::IndicatorWindow::kCaption); }

class CatalogueOnScreen : public catalogue::CatalogueWindowFixture {
protected:
    // The main window as the clerk has it, managed by the window manager.
    void StartOnScreen() {
        Start();
        mf->NewEditionTimer->stop();
        WaitUntilManaged(mf);
    }
    // One entry whose picture the server has, listed as the last refresh
    // left it.
    static void List(CatalogueServer& server) {
        server.Put(QStringLiteral("进账单/工行进账单.jpg"), Jpeg());
        store::ExecuteSQL(QStringLiteral("INSERT INTO 网站格式(Clas, Name, fPath, pPath) VALUES(?, ?, ?, ?)"),
                          {QStringLiteral("进账单"), kFormat, kFormatPath, QStringLiteral("/进账单/工行进账单.jpg")});
    }
    static int FormatRows() {
        return dbtest::Shell(QStringLiteral("SELECT COUNT(*) FROM Fmt WHERE Fmt='%1'").arg(kFormat)).toInt();
    }
};

// "下载格式" on an empty list against a server that never answers: the
// refresh's progress window belongs to the catalogue window and lies above
// it, and closing it cancels the refresh at once, without a word.
TEST_F(CatalogueOnScreen, RefreshProgressLiesAboveTheCatalogueAndItsCloseCancels) {
    RUN_IN_WINDOW_SESSION();
    CatalogueServer server({QStringLiteral("--hang"), QStringLiteral("/MXV/fmt.asp")});
    StartOnScreen();
    bool judged = false;
    const auto fetching = [&] {
        return Catalogue() != nullptr && Progress() != nullptr && server.Requests(QStringLiteral("/MXV/fmt.asp")) == 1;
    };
    WhenReady(fetching, [&] {
        QPointer<QWidget> catalogue = Catalogue();
        QPointer<QWidget> progress = Progress();
        WaitUntilManaged(catalogue);
        WaitUntilManaged(progress);
        // The window manager is done with both once one of them has the focus.
        const bool settled = WaitFor(
            [&] {
                const quint64 active = ActiveWindow();
                return active == XWindow(catalogue) || active == XWindow(progress);
            },
            QStringLiteral("the catalogue or its progress window to become active"),
            [&] { return !catalogue || !progress || !progress->isVisible(); });
        if (!settled) {
            if (progress)
                progress->close();  // the download would wait for ever
            return;
        }
        EXPECT_EQ(TransientFor(XWindow(progress)), XWindow(catalogue));
        EXPECT_TRUE(StackedAbove(XWindow(progress), XWindow(catalogue)));
        EXPECT_EQ(TransientFor(XWindow(catalogue)), XWindow(mf));
        CloseByWindowManager(progress);
        judged = true;
    });
    mf->DownFmt_Click();
    EXPECT_TRUE(judged);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(server.Requests(QStringLiteral("/MXV/fmt.asp")), 1) << "no second try after the cancel";
    EXPECT_NE(Catalogue(), nullptr);
}

// "导入格式" while the server holds the format file back: the clerk closes
// the catalogue window, and the download ends with it: no import, no
// question, no message, the window gone.
TEST_F(CatalogueOnScreen, ClosingTheCatalogueCancelsItsDownload) {
    RUN_IN_WINDOW_SESSION();
    CatalogueServer server({QStringLiteral("--hang"), kFormatPath});
    List(server);
    StartOnScreen();
    mf->DownFmt_Click();
    QPointer<FmtDown> catalogue = Catalogue();
    ASSERT_TRUE(catalogue);
    WaitUntilManaged(catalogue);
    bool closed = false;
    WhenReady([&] { return server.Requests(kFormatPath) == 1 && Progress() != nullptr; }, [&] {
        CloseByWindowManager(catalogue);
        closed = true;
    });
    catalogue->Button(FmtDown::kImport)->click();
    EXPECT_TRUE(closed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(catalogue.isNull());
    EXPECT_EQ(Progress(), nullptr);
    EXPECT_EQ(FormatRows(), 0);
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A format file cut short: the message box sits on the catalogue window,
// and once the clerk has pressed Enter on it the catalogue window is still
// above the main window. The server holds each file of the pair until the
// window manager has shown its progress window, as it does for a download
// that takes its time (the progress window shows without taking the focus,
// so that a key meant for the window below it still reaches that window).
TEST_F(CatalogueOnScreen, AFailedDownloadsMessageLeavesTheCatalogueInSight) {
    RUN_IN_WINDOW_SESSION();
    const QString picturePath = QStringLiteral("/进账单/工行进账单.jpg");
    CatalogueServer server({QStringLiteral("--hold"), picturePath, QStringLiteral("--hold"), kFormatPath,
                            QStringLiteral("--cut"), kFormatPath + QStringLiteral(":10")});
    List(server);
    server.Put(QStringLiteral("进账单/工行进账单.kpx"), QByteArray(200, 'x'));
    platform::SetMsgBoxHandler({});  // the real message box
    server.Release(picturePath);      // the preview the window opens on
    StartOnScreen();
    mf->DownFmt_Click();
    QPointer<FmtDown> catalogue = Catalogue();
    ASSERT_TRUE(catalogue);
    WaitUntilManaged(catalogue);
    // The pair's downloads, in turn: the picture's second request (the
    // first was the preview's), then the format file's first.
    const std::pair<QString, int> pair[] = {{picturePath, 2}, {kFormatPath, 1}};
    int heldWindows = 0;
    std::function<void()> holdNextProgress = [&] {
        const QString path = pair[heldWindows].first;
        const int request = pair[heldWindows].second;
        WhenReady([&, path, request] { return server.Requests(path) == request && Progress() != nullptr; },
                  [&, path] {
                      const QPointer<QWidget> held = Progress();
                      WaitUntilManaged(held);
                      server.Release(path);
                      if (++heldWindows < 2)
                          holdNextProgress();
                  });
    };
    holdNextProgress();
    quint64 box = 0;
    WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        WaitUntilManaged(shown);
        box = XWindow(shown);
        EXPECT_EQ(TransientFor(box), XWindow(catalogue));
        WaitFor([box] { return ActiveWindow() == box; }, QStringLiteral("the message box to become active"),
                [shown = QPointer<QWidget>(shown)] { return !shown || !shown->isVisible(); });
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    });
    catalogue->Button(FmtDown::kImport)->click();
    EXPECT_EQ(heldWindows, 2) << "the picture's and the format file's progress";
    ASSERT_NE(box, 0u);
    // The window manager has settled once it has given the focus on.
    WaitFor(
        [box] {
            const quint64 active = ActiveWindow();
            return active != 0 && active != box;
        },
        QStringLiteral("the focus to leave the closed message box"));
    EXPECT_TRUE(StackedAbove(XWindow(catalogue), XWindow(mf))) << "the catalogue window went behind the main window";
    EXPECT_EQ(FormatRows(), 0);
}

}  // namespace
