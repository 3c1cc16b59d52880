/*
 * Checks the ruler in two stages. PlanRulerGrid turns canvas size and paper width into lines and
 * centimetre numbers in twips, which the first tests count and place; PageBackdrop then paints
 * such a plan, with or without a picture, in pixels. The painting tests compare a backdrop drawn
 * in one go with the same one put together from tiles, and look at the outermost pixels. Canvas
 * heights come from FitPageHeight, so the plan has the paper's true proportions.
 */
#include "boxes/page_grid.h"

#include "boxes/page_geometry.h"
#include "platform/runtime/vb_color.h"
#include "platform/runtime/vb_runtime.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace boxes {
namespace {

// With centimetreOnly false the centimetre lines are counted too, so the first count includes the
// second.
int Count(const RulerGrid& grid, bool vertical, bool centimetreOnly) {
    return int(std::count_if(grid.lines.begin(), grid.lines.end(), [&](const RulerLine& line) {
        return line.vertical == vertical && (!centimetreOnly || line.centimetre);
    }));
}

// Gives -1 when no line runs in that direction, which cannot be mistaken for a line at 0.
double LastLine(const RulerGrid& grid, bool vertical) {
    double last = -1;
    for (const RulerLine& line : grid.lines)
        if (line.vertical == vertical)
            last = std::max(last, line.at);
    return last;
}

struct LinesRow {
    const char* what;
    double canvasWidth;
    double widthMm;
    double heightMm;
    int vertical, verticalCm, horizontal, horizontalCm;
    double lastVerticalMm;
};

// Both ends count: 180 / 2 + 1 = 91 lines and 18 + 1 = 19 centimetres. A height of 297 mm ends at
// 296, giving 149, and a page of 1.5 mm still gets lines at 0 and 2.
const LinesRow kLinesRows[] = {
    {"180 x 50 mm", 12000, 180, 50, 91, 19, 26, 6, 180},
    {"the same page zoomed in", 13200, 180, 50, 91, 19, 26, 6, 180},
    {"180.6 mm wide: up to 180 mm", 12000, 180.6, 50, 91, 19, 26, 6, 180},
    {"A4 portrait", 12000, 210, 297, 106, 22, 149, 30, 210},
    {"narrower than 2 mm", 12000, 1.5, 1.5, 2, 1, 2, 1, 2},
};

TEST(PageGrid, RulerLinesEveryTwoMillimetres) {
    for (const LinesRow& row : kLinesRows) {
        SCOPED_TRACE(row.what);
        // PlanRulerGrid is not given the height in millimetres; it has to follow from this height
        // and the scale of the width.
        const double height = FitPageHeight(row.canvasWidth, row.widthMm, row.heightMm);
        const RulerGrid grid = PlanRulerGrid(row.canvasWidth, height, row.widthMm);
        EXPECT_EQ(Count(grid, true, false), row.vertical);
        EXPECT_EQ(Count(grid, true, true), row.verticalCm);
        EXPECT_EQ(Count(grid, false, false), row.horizontal);
        EXPECT_EQ(Count(grid, false, true), row.horizontalCm);
        // The spacing is in millimetres of the page, whatever the zoom.
        const double twipsPerMm = row.canvasWidth / row.widthMm;
        EXPECT_NEAR(LastLine(grid, true), row.lastVerticalMm * twipsPerMm, 1e-6);
        // Relies on the order of the plan: entry 0 is the line at 0 and entry 1 the one at 2 mm.
        EXPECT_NEAR(grid.lines.at(1).at, 2 * twipsPerMm, 1e-6);
    }
}

// A zero or negative paper width, or a canvas of no size, gives an empty plan and no error.
TEST(PageGrid, NoRulerWithoutAWidth) {
    EXPECT_EQ(PlanRulerGrid(12000, 3000, 0), RulerGrid{});
    EXPECT_EQ(PlanRulerGrid(0, 0, 180), RulerGrid{});
    EXPECT_EQ(PlanRulerGrid(12000, 3000, -5), RulerGrid{});
}

// Keeps the plan's order, which lets the tests below use the index as the centimetre.
std::vector<RulerNumber> NumbersWhere(const RulerGrid& grid, auto&& keep) {
    std::vector<RulerNumber> kept;
    std::copy_if(grid.numbers.begin(), grid.numbers.end(), std::back_inserter(kept), keep);
    return kept;
}

TEST(PageGrid, CentimetreNumbersOfA180By50Page) {
    const double height = FitPageHeight(12000, 180, 50);
    const RulerGrid grid = PlanRulerGrid(12000, height, 180);
    const double s = 12000.0 / 180;

    // The bottom row stands 260 twips above the page's end: 3333.33 - 260 rounds to 3073.
    const qint32 bottomY = platform::CLng(height - 260);
    const auto top = NumbersWhere(grid, [](const RulerNumber& n) { return n.y == 0; });
    const auto bottom = NumbersWhere(grid, [&](const RulerNumber& n) { return n.y == bottomY; });
    ASSERT_EQ(top.size(), 19u);
    ASSERT_EQ(bottom.size(), 19u);
    for (int cm = 0; cm <= 18; ++cm) {
        const RulerNumber expected{platform::CLng(cm * 10 * s), 0, QString::number(cm)};
        EXPECT_EQ(top[cm], expected);
        EXPECT_EQ(bottom[cm].x, expected.x);
        EXPECT_EQ(bottom[cm].text, expected.text);
    }

    // The 0 of the top row and the 0 of the bottom row also have x = 0, so both rows are left out
    // here; the side columns start at 1.
    const auto left = NumbersWhere(grid, [&](const RulerNumber& n) { return n.x == 0 && n.y != 0 && n.y != bottomY; });
    const auto right = NumbersWhere(grid, [](const RulerNumber& n) { return n.x == 12000 - 130; });
    ASSERT_EQ(left.size(), 5u);
    ASSERT_EQ(right.size(), 5u);
    for (int cm = 1; cm <= 5; ++cm) {
        EXPECT_EQ(left[cm - 1].text, QString::number(cm));
        EXPECT_EQ(left[cm - 1].y, platform::CLng(cm * 10 * s));
        EXPECT_EQ(right[cm - 1].text, QString::number(cm));
        EXPECT_EQ(right[cm - 1].y, left[cm - 1].y);
    }
    // The four selections do not overlap, so this total shows that no number stands anywhere else.
    EXPECT_EQ(grid.numbers.size(), 19u * 2 + 5u * 2);
}

TEST(PageGrid, TwoDigitNumbersOnTheRightStandFurtherIn) {
    const RulerGrid grid = PlanRulerGrid(12000, FitPageHeight(12000, 210, 297), 210);
    // Takes in both insets, 11740 and 11870. The top and bottom rows do not fall in between: 20 cm
    // is at 11429 and 21 cm at 12000.
    const auto right = NumbersWhere(grid, [](const RulerNumber& n) { return n.x >= 12000 - 260 && n.x <= 12000 - 130; });
    ASSERT_EQ(right.size(), 29u);
    for (const RulerNumber& number : right) {
        SCOPED_TRACE(number.text.toStdString());
        // The numbers 1 to 9 stand 130 twips from the right edge and 10 to 29 twice as far, for
        // the second digit.
        EXPECT_EQ(number.x, number.text.size() == 1 ? 12000 - 130 : 12000 - 260);
    }
}

QImage PaintWhole(const PageBackdrop& backdrop) {
    QImage image(backdrop.Size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    backdrop.Paint(painter, image.rect());
    return image;
}

// The canvas keeps its backdrop in tiles; a tile must show exactly its
// part of the whole.
TEST(PageGrid, PaintingInPartsGivesTheWhole) {
    const double height = FitPageHeight(12000, 180, 50);
    // Three columns do not divide 800 pixels evenly, so a tile that scaled the picture by itself
    // would show a seam.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.setPixelColor(1, 1, Qt::blue);
    const PageBackdrop backdrop({800, CanvasPixels(height)}, picture, PlanRulerGrid(12000, height, 180));
    const QImage whole = PaintWhole(backdrop);

    QImage pieced(backdrop.Size(), QImage::Format_ARGB32_Premultiplied);
    pieced.fill(Qt::white);
    // The height of 222 is no multiple of 64: the last row of tiles starts at 192 and hangs over
    // the edge, where drawImage clips it.
    for (int top = 0; top < pieced.height(); top += 64) {
        for (int left = 0; left < pieced.width(); left += 100) {
            const QRect part(left, top, 100, 64);
            QImage tile(part.size(), QImage::Format_ARGB32_Premultiplied);
            tile.fill(Qt::transparent);
            QPainter tilePainter(&tile);
            // Paint works in page coordinates, so the painter is shifted by the tile's corner and
            // part stays in page coordinates too.
            tilePainter.translate(-part.topLeft());
            backdrop.Paint(tilePainter, part);
            // The painter must let go of the tile before the tile is drawn as an image.
            tilePainter.end();
            QPainter(&pieced).drawImage(part.topLeft(), tile);
        }
    }
    EXPECT_TRUE(pieced == whole);
}

// The lines at the page's right and bottom edges stay inside the canvas.
TEST(PageGrid, EdgeLinesShowOnTheLastPixel) {
    const double height = FitPageHeight(12000, 180, 50);
    const PageBackdrop backdrop({800, CanvasPixels(height)}, QImage(), PlanRulerGrid(12000, height, 180));
    const QImage image = PaintWhole(backdrop);
    const QColor dark = platform::VbColorToQColor(kRulerCentimetreColor);
    // 25 mm is pixel 111, between the lines at 24 and 26 mm, so no crossing line can supply the
    // colour.
    const int middle = CanvasPixels(25 * 12000.0 / 180);
    // 180 mm is 12000 twips or pixel 800, one past the last column, so the line has to be drawn at
    // 799. It is dark because 180 mm is a whole centimetre.
    EXPECT_EQ(image.pixelColor(799, middle), dark);
    EXPECT_EQ(image.pixelColor(middle, image.height() - 1), dark);
}

}  // namespace
}  // namespace boxes
