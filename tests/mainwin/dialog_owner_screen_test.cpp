// The main window's big windows under a window manager, as the user meets
// them: each names the main window as its owner to the window system, and
// a click on the main window leaves it above, in sight.
#include "open_format_fixture.h"

#include "support/case_name.h"
#include "support/window_session.h"
#include "support/x_judges.h"

#include "mainwin/exchange/fmt_down.h"
#include "mainwin/exchange/fmt_list.h"
#include "mainwin/history/stat_window.h"
#include "store/program_globals.h"

#include <QPointer>

#include <functional>

namespace {

using namespace openfmt;
using namespace testsupport;

const QString kBill = QStringLiteral("收款单");

// A point of the main window that the small window does not cover: a
// click there reaches the main window.
QPoint UncoveredPoint(const QWidget& main, const QWidget& small) {
    const QRect covered = small.frameGeometry();
    for (const QPoint p : {QPoint(10, main.height() - 10), QPoint(main.width() - 10, main.height() - 10),
                           QPoint(main.width() - 10, 40), QPoint(10, 40)})
        if (!covered.contains(main.mapToGlobal(p)))
            return p;
    ADD_FAILURE() << "the small window covers the main window";
    return {};
}

class DialogOwnerOnScreen : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        WriteFormat(kBill, TextBoxes(1));
        store::WriteProgramState(kBill, QString());
        // The catalogue opens from its kept list, with nothing to fetch.
        store::ExecuteSQL(
            QStringLiteral("INSERT INTO 网站格式(Clas, Name, fPath, pPath) VALUES('a', 'b', '/x.kpx', '/x.jpg')"));
    }
};

// Each window is opened as the user opens it. The format list waits for
// its answer, so every window is judged from the event loop, where the
// list's wait runs too.
// A window big enough to be worth hiding behind the main window: its
// title and how the clerk opens it.
struct BigWindow {
    const char* name;
    QString title;
    std::function<void(mainwin::MF&)> open;
};

class BigWindows : public DialogOwnerOnScreen, public testing::WithParamInterface<BigWindow> {};

TEST_P(BigWindows, BelongToTheMainWindowAndStayAboveItsClick) {
    RUN_IN_WINDOW_SESSION();
    const BigWindow& row = GetParam();
    exchange::SetFmtListHandler({});  // the real list, as at the first start
    Start();
    mf->NewEditionTimer->stop();
    WaitUntilManaged(mf);
    bool judged = false;
    WhenReady([&] { return ShownWindowTitled(row.title) != nullptr; }, [&] {
        QPointer<QWidget> small = ShownWindowTitled(row.title);
        const bool active =
            WaitUntilManaged(small) &&
            WaitFor([&] { return ActiveWindow() == XWindow(small); }, row.title + QStringLiteral(" to become active"),
                    [&] { return !small || !small->isVisible(); });
        if (active) {
            EXPECT_EQ(TransientFor(XWindow(small)), XWindow(mf));
            ClickAndWaitActive(mf, UncoveredPoint(*mf, *small));
            EXPECT_TRUE(StackedAbove(XWindow(small), XWindow(mf))) << "a click on the main window hides it";
            EXPECT_TRUE(small && small->isVisible());
        }
        if (small)
            small->close();
        judged = true;
    });
    row.open(*mf);
    WaitFor([&] { return judged; }, row.title + QStringLiteral(" to be judged"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, BigWindows,
    testing::Values(BigWindow{"FormatList", exchange::kFmtListCaption, [](mainwin::MF& mf) { mf.mManageFmt_Click(); }},
                    BigWindow{"Statistics", mainwin::StatWindow::kCaption,
                              [](mainwin::MF& mf) { mf.COM_Click(mainwin::kHistoryStatistics); }},
                    BigWindow{"Catalogue", exchange::kFmtDownCaption, [](mainwin::MF& mf) { mf.DownFmt_Click(); }}),
    testsupport::RowName());

}  // namespace
