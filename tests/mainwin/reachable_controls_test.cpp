// Every control of the bill page lies within the main window, and the
// window within the screen, on the desks clerks have: 1366 x 768 and
// 1920 x 1080 screens at 100, 125, 150 and 200 %. Each desk is an X
// server of its own with openbox and QT_SCALE_FACTOR; the window is
// judged as the window manager shows it.
#include "open_format_fixture.h"

#include "support/window_session.h"
#include "support/x_judges.h"

#include <QGuiApplication>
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
    // In the child, on the desk: the window as the start shows it.
    void JudgeTheWindow() {
        platform::OverrideScreen(std::nullopt);
        Start();
        ASSERT_TRUE(testsupport::WaitUntilManaged(mf));
        // The window manager frames the window after it maps it; the
        // window then fits itself, and the manager takes the new size.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        int looks = 0;
        const bool inside = testsupport::WaitFor(
            [&] { return mf->frameGeometry().size() != mf->size() && FitsIn(mf->frameGeometry(), screen); },
            QStringLiteral("the framed window within the screen"), [&] { return ++looks > kLooks; });
        EXPECT_TRUE(inside) << "the window " << Text(mf->frameGeometry()) << " passes the screen " << Text(screen);
        const QRect window = mf->rect();
        QWidget* page = mf->Pic.at(0);
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(mf) || mf->PFrm->isAncestorOf(control) || control == mf->PFrm)
                continue;
            const QRect at(control->mapTo(mf, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window.contains(at)) << control->objectName().toStdString() << " at " << Text(at)
                                             << " lies beyond the window " << Text(window);
        }
        // The zoom bar stands off the bill it zooms.
        const QRect bar(mf->Fram->mapTo(mf, QPoint(0, 0)), mf->Fram->size());
        const QRect frame(mf->PFrm->mapTo(mf, QPoint(0, 0)), mf->PFrm->size());
        EXPECT_FALSE(bar.intersects(frame)) << "the zoom bar covers the bill";
    }

    static std::string Text(const QRect& r) {
        return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
    }
};

TEST_F(ReachableControls, EveryControlOfTheBillPageIsOnTheWindowOnEveryDesk) {
    if (testsupport::InWindowSession()) {
        JudgeTheWindow();
        return;
    }
    const QSize screens[] = {{1366, 768}, {1920, 1080}};
    const char* scales[] = {"1", "1.25", "1.5", "2"};
    for (const QSize screen : screens)
        for (const char* scale : scales) {
            SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << " at " << scale);
            testsupport::RunCurrentTestInWindowSession(
                {screen, {{QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale)}}});
            if (IsSkipped())
                return;
        }
}

}  // namespace
