// The taskbar strip and the centring of dialogs, on a fixed screen.
#include "platform/geometry/cursor_pos.h"
#include "platform/windows/center_form.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using platform::ScreenMetrics;

// 1280 x 1080 pixels, the work area ending at pixel bottom.
ScreenMetrics Screen(double workTop, double workBottom, double workLeft = 0, double workRight = 1280) {
    return {QSizeF(19200, 16200),
            QRectF(workLeft * 15, workTop * 15, (workRight - workLeft) * 15, (workBottom - workTop) * 15)};
}

TEST(CenterForm, TaskbarHeightIsTheStripBelowTheWorkArea) {
    struct Case {
        ScreenMetrics screen;
        qint16 height;
    };
    const Case cases[] = {
        {Screen(0, 1040), 600},
        {Screen(40, 1080), 0},             // taskbar at the top
        {Screen(0, 1080, 60), 0},          // at the left
        {Screen(0, 1080, 0, 1220), 0},     // at the right
        {Screen(0, 1080), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::TaskbarHeightOf(c.screen), c.height);
}

TEST(CenterForm, PlacesTheFormAboveTheTaskbar) {
    EXPECT_EQ(platform::CenteredFormPosition(Screen(0, 1040), QSizeF(6000, 4000)), QPointF(6600, 5800));
    EXPECT_EQ(platform::CenteredFormPosition(Screen(40, 1080), QSizeF(6000, 4000)), QPointF(6600, 6100));

    platform::OverrideScreen(Screen(0, 1040));
    EXPECT_EQ(platform::GetTaskbarHeight(), 600);
    QWidget form;
    form.resize(400, 260);  // 6000 x 3900 twips
    platform::CenterForm(&form);
    EXPECT_EQ(form.pos(), QPoint(440, 390));  // 6600, 5850 twips
    EXPECT_EQ(form.size(), QSize(400, 260));
    platform::OverrideScreen(std::nullopt);
}

// A form that grew over an edge of the work area comes back just inside
// it; one inside stays; one larger than the work area keeps its top-left
// corner on it.
TEST(CenterForm, GrownFormIsMovedBackOntoTheWorkArea) {
    const ScreenMetrics screen = Screen(40, 1040);  // work area 0..19200 x 600..15600 twips
    const struct {
        QPointF place;
        QSizeF size;
        QPointF kept;
    } cases[] = {
        {{3000, 3000}, {6000, 4000}, {3000, 3000}},      // inside
        {{3000, 12000}, {6000, 4500}, {3000, 11100}},    // over the taskbar
        {{15000, 3000}, {6000, 4000}, {13200, 3000}},    // over the right edge
        {{-900, 0}, {6000, 4000}, {0, 600}},             // over the left and the top
        {{5000, 5000}, {21000, 16000}, {0, 600}},        // larger than the work area
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::PlaceWithinWorkArea(screen, c.place, c.size), c.kept) << c.place.x() << "," << c.place.y();
}

TEST(CenterForm, CursorPositionInTwips) {
    QCursor::setPos(100, 37);
    qint32 x = -1, y = -1;
    platform::GetCursorPosTwips(x, y);
    const QPoint pixels = QCursor::pos();  // the offscreen platform may keep its own idea
    EXPECT_EQ(x, pixels.x() * 15);
    EXPECT_EQ(y, pixels.y() * 15);
}

}  // namespace
