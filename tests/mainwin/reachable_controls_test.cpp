// Every control of the bill page and of the label page lies within the
// main window (or scrolls into it), and the window within the screen, on
// the desks clerks have: 1366 x 768 and 1920 x 1080 screens at 100, 125,
// 150 and 200 %. Each desk is an X server of its own with openbox and
// QT_SCALE_FACTOR; the window is judged as the window manager shows it.
#include "open_format_fixture.h"

#include "support/case_name.h"
#include "support/window_session.h"
#include "support/x_judges.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QWindow>
#include <QScreen>

namespace {

using namespace openfmt;

// How often the window is looked at before its frame counts as passing
// the screen for good.
constexpr int kLooks = 500;

// Within the screen, but for the border's pixel at the sides: the window
// takes the screen's whole width, as the placement table gives it.
bool FitsIn(const QRect& frame, const QRect& screen) {
    return frame.top() >= screen.top() && frame.bottom() <= screen.bottom() && frame.left() >= screen.left() - 1 &&
           frame.right() <= screen.right() + 1;
}

class ReachableControls : public OpenFormatTest {
protected:
    // Shown and taken in by the window manager; a window that stays
    // unmapped (seen once in a loaded run) fails the test rather than
    // holding it to the runner's limit.
    bool Managed(const QWidget* window) {
        int looks = 0;
        return testsupport::WaitFor(
            [window] {
                return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed() &&
                       testsupport::StackingOrder().contains(testsupport::XWindow(window));
            },
            QStringLiteral("the window manager to take the window in"), [&] { return ++looks > kLooks; });
    }

    // In the child, on the desk: the window as the start shows it, framed.
    // The window manager frames the window after it maps it; the window
    // then fits itself, and the manager takes the new size.
    void StartFramed() {
        platform::OverrideScreen(std::nullopt);
        Start();
        ASSERT_TRUE(Managed(mf));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        int looks = 0;
        const bool inside = testsupport::WaitFor(
            [&] { return mf->frameGeometry().size() != mf->size() && FitsIn(mf->frameGeometry(), screen); },
            QStringLiteral("the framed window within the screen"), [&] { return ++looks > kLooks; });
        EXPECT_TRUE(inside) << "the window " << Text(mf->frameGeometry()) << " passes the screen " << Text(screen);
    }

    void JudgeTheWindow() {
        ASSERT_NO_FATAL_FAILURE(StartFramed());
        ExpectEveryControlOnTheWindow();
        // The zoom bar stands off the bill it zooms.
        const QRect bar(mf->Fram->mapTo(mf, QPoint(0, 0)), mf->Fram->size());
        const QRect frame(mf->PFrm->mapTo(mf, QPoint(0, 0)), mf->PFrm->size());
        EXPECT_FALSE(bar.intersects(frame)) << "the zoom bar covers the bill";
        ExpectEveryLabelPageControlReachable();
        JudgeTheBarcodeStandardTitle();
    }

    // The bill page's controls (the canvas's own aside, which scroll) and
    // the status line below the tabs.
    void ExpectEveryControlOnTheWindow() {
        const QRect window = mf->rect();
        QWidget* page = mf->Pic.at(0);
        QList<QWidget*> controls = page->findChildren<QWidget*>();
        controls << mf->LBL;
        for (QWidget* control : controls) {
            if (!control->isVisibleTo(mf) || mf->PFrm->isAncestorOf(control) || control == mf->PFrm)
                continue;
            const QRect at(control->mapTo(mf, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window.contains(at)) << control->objectName().toStdString() << " at " << Text(at)
                                             << " lies beyond the window " << Text(window);
        }
    }

    // The label page's controls, the preview's own aside (it scrolls by
    // `HS1` and `VS1`): each shown whole on the window, scrolled to first
    // where it lies in a panel that scrolls, and nothing covers its
    // middle, where the clerk clicks it.
    void ExpectEveryLabelPageControlReachable() {
        mf->SST->setCurrentIndex(3);
        QWidget* page = mf->Pic.at(3);
        ASSERT_TRUE(page->isVisibleTo(mf));
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(mf) || mf->LFrm->isAncestorOf(control) || ScrolledContents(control))
                continue;
            const QString name = control->objectName().isEmpty()
                                     ? QString::fromLatin1(control->metaObject()->className())
                                     : control->objectName();
            const QRect shown = ShownPart(control);
            EXPECT_TRUE(shown.size() == control->size())
                << name.toStdString() << " shows only " << Text(shown) << " of its " << control->width() << "x"
                << control->height() << " on the window " << Text(mf->rect());
            if (shown.isEmpty())
                continue;
            QWidget* hit = QApplication::widgetAt(mf->mapToGlobal(shown.center()));
            EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
                << name.toStdString() << " is covered at its middle by "
                << (hit ? hit->objectName().toStdString() : std::string("nothing"));
        }
        mf->SST->setCurrentIndex(0);
    }

    // The contents of a panel that scrolls, larger than the panel by their
    // nature: their controls are judged each.
    static bool ScrolledContents(const QWidget* w) {
        const QWidget* view = w->parentWidget();
        const auto* area = view ? qobject_cast<const QScrollArea*>(view->parentWidget()) : nullptr;
        return area && area->widget() == w;
    }

    // What the clerk sees of the control on the window, after scrolling
    // each panel it lies in to it: each container clips it.
    QRect ShownPart(QWidget* control) {
        for (QWidget* w = control->parentWidget(); w && w != mf; w = w->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(w);
            if (area && area->widget() && area->widget()->isAncestorOf(control))
                area->ensureWidgetVisible(control, 0, 0);
        }
        QRect shown(control->mapTo(mf, QPoint(0, 0)), control->size());
        for (QWidget* w = control->parentWidget(); w && w != mf; w = w->parentWidget())
            shown &= QRect(w->mapTo(mf, QPoint(0, 0)), w->size());
        return shown & mf->rect();
    }

    // The barcode standard's window, narrow by its content, is wide enough
    // for its title beside the title bar's buttons and icon, each about
    // the title bar's height as the window manager framed it.
    void JudgeTheBarcodeStandardTitle() {
        mf->mStrBarCodeStand_Click();
        QWidget* window = testsupport::ShownWindowTitled(QStringLiteral("条码编码标准设置"));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Managed(window));
        int looks = 0;
        ASSERT_TRUE(testsupport::WaitFor([&] { return window->frameGeometry().size() != window->size(); },
                                         QStringLiteral("the title bar"), [&] { return ++looks > kLooks; }));
        const int titleBar = window->geometry().top() - window->frameGeometry().top();
        const int title = QFontMetrics(QApplication::font()).horizontalAdvance(window->windowTitle());
        EXPECT_GE(window->frameGeometry().width(), title + 3 * titleBar)
            << "a title " << title << " px wide in a window " << window->frameGeometry().width() << " px wide";
        window->close();
    }

    static std::string Text(const QRect& r) {
        return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
    }
};

class ReachableOnEveryDesk : public ReachableControls,
                             public testing::WithParamInterface<std::tuple<QSize, const char*>> {};

TEST_P(ReachableOnEveryDesk, EveryControlOfTheBillAndLabelPagesIsOnTheWindow) {
    if (testsupport::InWindowSession()) {
        JudgeTheWindow();
        return;
    }
    const auto& [screen, scale] = GetParam();
    testsupport::RunCurrentTestInWindowSession(
        {screen, {{QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale)}}});
}

INSTANTIATE_TEST_SUITE_P(Desks, ReachableOnEveryDesk,
                         testing::Combine(testing::Values(QSize(1366, 768), QSize(1920, 1080)),
                                          testing::Values("1", "1.25", "1.5", "2")),
                         [](const testing::TestParamInfo<std::tuple<QSize, const char*>>& info) {
                             const QSize screen = std::get<0>(info.param);
                             return testsupport::CaseName(screen.width(), "x", screen.height(), "scale",
                                                          std::get<1>(info.param));
                         });

// On the lowest desk the label settings are lower than their page: the
// clerk turns the mouse wheel over them, and the last button comes whole
// into their view.
TEST_F(ReachableControls, TheWheelBringsTheLastLabelButtonIntoViewOnALowWindow) {
    if (!testsupport::InWindowSession()) {
        testsupport::RunCurrentTestInWindowSession(
            {QSize(1366, 768), {{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2")}}});
        return;
    }
    ASSERT_NO_FATAL_FAILURE(StartFramed());
    mf->SST->setCurrentIndex(3);
    QWidget* view = mf->SettingsView->viewport();
    QScrollBar* bar = mf->SettingsView->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the settings fit their page here: nothing to scroll";
    const QRect last(mf->CB.at(15)->mapTo(view, QPoint(0, 0)), mf->CB.at(15)->size());
    ASSERT_FALSE(view->rect().contains(last)) << "the last button shows before any scroll";
    testsupport::WheelDownAt(mf, view->mapTo(mf, view->rect().center()), 5);
    ASSERT_TRUE(testsupport::WaitFor([&] { return bar->value() == bar->maximum(); },
                                     QStringLiteral("the wheel to scroll the settings to their foot")));
    const QRect shown(mf->CB.at(15)->mapTo(view, QPoint(0, 0)), mf->CB.at(15)->size());
    EXPECT_TRUE(view->rect().contains(shown)) << "the last button at " << Text(shown) << " in a view of "
                                              << Text(view->rect());
}

// The clerk maximizes the window through the window manager and closes
// the program: the next start opens it maximized, every control on it.
TEST_F(ReachableControls, AMaximizedWindowOpensMaximizedWithEveryControlOnIt) {
    if (!testsupport::InWindowSession()) {
        testsupport::RunCurrentTestInWindowSession(
            {QSize(1920, 1080), {{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5")}}});
        return;
    }
    platform::OverrideScreen(std::nullopt);
    Start();
    ASSERT_TRUE(Managed(mf));
    QProcess wmctrl;
    wmctrl.start(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"),
                                            QString::number(testsupport::XWindow(mf)), QStringLiteral("-b"),
                                            QStringLiteral("add,maximized_vert,maximized_horz")});
    if (!wmctrl.waitForStarted(-1))
        GTEST_SKIP() << "wmctrl is not installed";
    wmctrl.waitForFinished(-1);
    int looks = 0;
    ASSERT_TRUE(testsupport::WaitFor([&] { return mf->isMaximized(); }, QStringLiteral("the window maximized"),
                                     [&] { return ++looks > kLooks; }));
    Close();
    Start();
    ASSERT_TRUE(Managed(mf));
    looks = 0;
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return mf->isMaximized() && mf->frameGeometry().size() != mf->size(); },
        QStringLiteral("the window opened maximized and framed"), [&] { return ++looks > kLooks; }));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(FitsIn(mf->frameGeometry(), screen)) << Text(mf->frameGeometry());
    ExpectEveryControlOnTheWindow();
    ExpectEveryLabelPageControlReachable();
}

}  // namespace
