// `PrintRulerGrid` and `PrintBackground`: the millimetre grid over a page
// and the background picture under the bill, on a recording page.
#include "recording_page.h"

#include "platform/printing/drawing_surface.h"
#include "printing/background_picture.h"
#include "printing/ruler_grid.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using printing_test::RecordingPage;

// About 56.69 pixels to the millimetre; recorded positions are divided by it.
constexpr double kPxPerMm = 1440.0 / 25.4;

TEST(RulerGrid, EveryTwoMillimetresBlackEveryTenUpToTwoShortOfTheEdges) {
    struct Row { double w, h; int lastVertical, lastHorizontal; };
    // The last line is the largest even number not above the rounded side less 2: 93.1 rounds to
    // 93, less 2 is 91, so 90; 100.6 rounds to 101, less 2 is 99, so 98.
    const Row rows[] = {{210, 297, 208, 294}, {241, 93.1, 238, 90}, {100.6, 50.4, 98, 48}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
        RecordingPage page(r.w, r.h);
        platform::DrawingSurface surface(page);
        ASSERT_TRUE(printing::PrintRulerGrid(surface));
        EXPECT_EQ(surface.ScaleMode(), platform::kScaleMillimeters);
        // Line lengths follow the rounded paper: on 100.6 × 50.4 mm the horizontals run to 101 and
        // the verticals to 50. This `rows` is a number and hides the table outside the loop.
        const double cols = std::nearbyint(r.w), rows = std::nearbyint(r.h);
        std::vector<int> verticals, horizontals;
        for (const auto& line : page.engine.lines) {
            // A grid line is vertical when both ends share one x; its position is then that x,
            // otherwise its y.
            const bool vertical = line.line.x1() == line.line.x2();
            const double at = (vertical ? line.line.x1() : line.line.y1()) / kPxPerMm;
            const int mm = int(std::lround(at));
            // Rounding alone would hide a line drawn slightly off, so the position must itself be
            // a whole millimetre.
            EXPECT_NEAR(at, mm, 1e-9);
            (vertical ? verticals : horizontals).push_back(mm);
            // From the origin across the whole paper in whole mm.
            const double length = vertical ? line.line.y2() : line.line.x2();
            EXPECT_NEAR(length / kPxPerMm, vertical ? rows : cols, 1e-9);
            const bool major = mm % 10 == 0;
            // Every tenth millimetre, 0 included, is black and 2 wide; the lines between are dark
            // grey and 1 wide.
            EXPECT_EQ(line.penWidth, major ? 2.0 : 1.0) << mm;
            EXPECT_EQ(line.colour, major ? QColor(0, 0, 0) : QColor(0x33, 0x33, 0x33)) << mm;
        }
        // Comparing whole vectors also checks the drawing order and rules out missing or doubled
        // lines: a last line of 48 means exactly 25 of them, from 0 up.
        std::vector<int> wantV, wantH;
        for (int i = 0; i <= r.lastVertical; i += 2) wantV.push_back(i);
        for (int j = 0; j <= r.lastHorizontal; j += 2) wantH.push_back(j);
        EXPECT_EQ(verticals, wantV);
        EXPECT_EQ(horizontals, wantH);
    }
}

// Offsets are subtracted, so positive ones move the picture left and up, and the paper feed then
// adds its own shift.
TEST(Background, StretchedOverTheBillAndShiftedLikeTheBoxes) {
    // Offsets in mm as the page printer passes them (M_X − 10, M_Y − 10);
    // the bill 100 × 50 mm on an A4 page (210 × 297).
    struct Row { const char* name; double offX, offY; printing::PaperFeed feed; double x, y; };
    // From the sizes: lengthwise adds 297 − 50 = 247 mm to y, or 123.5 when centred as well;
    // centring without lengthwise moves x by −(210 − 100) / 2 = −55 and leaves y to the offset.
    const Row rows[] = {
        {"neutral offsets", 0, 0, {}, 0, 0},
        {"M_X 12, M_Y 8: 2 mm left, 2 mm down", 2, -2, {}, -2, 2},
        {"lengthwise: down by the height difference", 0, 0, {true, false}, 0, 297 - 50},
        {"lengthwise and centred: half of it", 1, 0, {true, true}, -1, (297 - 50) / 2.0},
        {"centred across: left by half the width difference", 0, 3, {false, true},
         -(210 - 100) / 2.0, -3},
    };
    // Only 20 × 10 pixels, far from the target of about 5669 × 2835, so a picture drawn unscaled
    // would fail the size checks.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RecordingPage page;
        platform::DrawingSurface surface(page);
        ASSERT_TRUE(printing::PrintBackground(surface, picture, r.offX, r.offY, 100, 50, r.feed));
        // Has to be an ASSERT: `front()` on an empty vector is undefined.
        ASSERT_EQ(page.engine.pictures.size(), 1u);
        const QRectF drawn = page.engine.pictures.front();
        // Within a pixel: the page itself is whole pixels of 1/1440 inch.
        EXPECT_NEAR(drawn.x() / kPxPerMm, r.x, 0.02);
        // The page height of 16838 pixels reads back as 297.0036 mm, which shifts the lengthwise
        // rows by a few thousandths; 0.02 mm is just over one pixel.
        EXPECT_NEAR(drawn.y() / kPxPerMm, r.y, 0.02);
        // Width and height come from the bill and not from the rounded page, hence the much
        // tighter tolerance.
        EXPECT_NEAR(drawn.width() / kPxPerMm, 100, 1e-9);
        EXPECT_NEAR(drawn.height() / kPxPerMm, 50, 1e-9);
        // The surface ends in twips here, whereas the ruler grid leaves it in millimetres.
        EXPECT_EQ(surface.ScaleMode(), platform::kScaleTwips);
    }
}

// A null image counts as success: the call returns true and draws nothing.
TEST(Background, NoPicturePaintsNothing) {
    RecordingPage page;
    platform::DrawingSurface surface(page);
    EXPECT_TRUE(printing::PrintBackground(surface, QImage(), 0, 0, 100, 50, {}));
    EXPECT_TRUE(page.engine.pictures.empty());
}

}  // namespace
