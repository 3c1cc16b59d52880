/*
 * Checks the arithmetic behind the page canvas without a widget: twips to millimetres and back,
 * page height, zoom, scroll ranges and scroll positions. Most tests feed plain functions that take
 * the scale or the sizes as arguments. The last two go through PageGeometry, which gets frame and
 * canvas from setters and the paper width from the open document, and through the program-wide
 * open page that the short forms of the conversions use. Both are shared state, so these tests set
 * them before reading.
 */
#include "boxes/page_geometry.h"
#include "document/open_format.h"

#include "platform/runtime/vb_runtime.h"

#include <gtest/gtest.h>

#include <limits>

namespace boxes {
namespace {

// A 180 mm page on a 12000-twip canvas: 66.667 twips to the millimetre.
constexpr double kScale180 = 12000.0 / 180.0;

struct ConversionRow {
    const char* what;
    double scale;
    double twips;
    double mm;  // TwipsToMm(twips)
};

const ConversionRow kTwipsToMmRows[] = {
    {"1000 twips of a 180 mm page", kScale180, 1000, 15},
    {"to the nearest micrometre", kScale180, 1234, 18.51},
    {"a third of a micrometre rounds down", 3, 1, 0.333},
    {"a half micrometre rounds to even (down)", 4, 0.01, 0.002},
    {"a half micrometre rounds to even (up)", 4, 0.014, 0.004},
    {"negative positions, left of the page", kScale180, -1000, -15},
};

TEST(PageGeometry, TwipsToMmRoundsToMicrometres) {
    for (const ConversionRow& row : kTwipsToMmRows) {
        SCOPED_TRACE(row.what);
        EXPECT_DOUBLE_EQ(TwipsToMm(row.twips, row.scale), row.mm);
    }
}

struct MmRow {
    const char* what;
    double scale;
    double mm;
    double twips;  // MmToTwips(mm)
};

const MmRow kMmToTwipsRows[] = {
    {"15 mm of a 180 mm page", kScale180, 15, 1000},
    {"a whole number of twips", kScale180, 18.51, 1234},
    {"a half twip rounds to even (down)", 1, 2.5, 2},
    {"a half twip rounds to even (up)", 1, 3.5, 4},
    {"negative", 1, -2.5, -2},
};

TEST(PageGeometry, MmToTwipsGivesWholeTwips) {
    for (const MmRow& row : kMmToTwipsRows) {
        SCOPED_TRACE(row.what);
        // A double holds whole twips exactly, so plain equality will do: 18.51 mm at 66.667 twips
        // each is 1234.
        EXPECT_EQ(MmToTwips(row.mm, row.scale), row.twips);
    }
}

TEST(PageGeometry, ScaleAndZoomFollowTheCanvasWidth) {
    EXPECT_NEAR(ScreenScale(12000, 180), 66.667, 0.001);
    // Zooming changes the canvas, not the paper: the scale grows with it.
    EXPECT_NEAR(ScreenScale(13200, 180), 73.333, 0.001);
    EXPECT_DOUBLE_EQ(ZoomRatio(12000, 12000), 1);
    EXPECT_DOUBLE_EQ(ZoomRatio(13200, 12000), 1.1);
    EXPECT_THROW(ScreenScale(12000, 0), PageGeometryError);
    EXPECT_THROW(ZoomRatio(12000, 0), PageGeometryError);
    EXPECT_THROW(TwipsToMm(1000, 0), PageGeometryError);
    // The scale is valid here, but 1e18 twips do not fit a 32-bit whole number, so the error is
    // the conversion's and not PageGeometryError.
    EXPECT_THROW(MmToTwips(1e9, 1e9), platform::ConversionError);
}

TEST(PageGeometry, PageHeightKeepsTheProportions) {
    // The canvas width times the paper's proportions: 12000 x 297 / 210. A zero on either side of
    // the paper is refused.
    EXPECT_NEAR(FitPageHeight(12000, 210, 297), 16971.43, 0.01);
    EXPECT_NEAR(FitPageHeight(12000, 180, 50), 3333.33, 0.01);
    EXPECT_THROW(FitPageHeight(12000, 210, 0), PageGeometryError);
    EXPECT_THROW(FitPageHeight(12000, 0, 297), PageGeometryError);
}

// Both lengths run in one direction, heights in some rows and widths in others; the two functions
// see just the pair.
struct ScrollRangeRow {
    const char* what;
    double canvas;
    double frame;
    int coarse;    // CoarseScrollMax
    int vertical;  // VerticalScrollMax
};

// A4 portrait (16971.43 twips high at zoom 1) in a frame 8000 high.
const ScrollRangeRow kScrollRangeRows[] = {
    {"A4 at zoom 1", 16971.43, 8000, 10, 7},
    {"A4 at zoom 1.1", 18668.57, 8000, 10, 8},
    {"a tenth hidden", 13200, 12000, 5, 1},
    {"just under half hidden", 15800, 8000, 5, 6},
    {"just over half hidden", 16100, 8000, 10, 6},
    {"a page that only just does not fit", 8001, 8000, 5, 1},
};

TEST(PageGeometry, ScrollRanges) {
    for (const ScrollRangeRow& row : kScrollRangeRows) {
        SCOPED_TRACE(row.what);
        // The range is 5 up to about half the page hidden and 10 beyond: 7800 / 15800 is 49.4
        // percent, 8100 / 16100 is 50.3 percent.
        EXPECT_EQ(CoarseScrollMax(row.canvas, row.frame), row.coarse);
        // The rows agree with the hidden length in fifths of the frame, rounded, plus one: 8971.43
        // / 1600 = 5.6 gives 6 + 1 = 7. The extra one keeps a page with a single twip hidden
        // scrollable.
        EXPECT_EQ(VerticalScrollMax(row.canvas, row.frame), row.vertical);
    }
}

// A page far beyond what the page-size dialog allows (a damaged store):
// the range overflows as in VB and the opening skips the step.
TEST(PageGeometry, ScrollRangeBeyondALongOverflows) {
    // Even the smallest, 1e20, is 6.25e16 steps of 1600 twips, far past 2147483647.
    for (const double canvas : {1e308, 1e20, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(canvas);
        EXPECT_THROW(VerticalScrollMax(canvas, 8000), platform::ConversionError);
    }
}

struct HorizontalRow {
    const char* what;
    double canvasWidth;
    int scrollMax;
    int value;
    double left;
};

// In a frame 12000 twips wide.
const HorizontalRow kHorizontalRows[] = {
    {"zoom 1.5, start", 18000, 5, 0, 0},
    {"zoom 1.5, one step of a fifth", 18000, 5, 1, -1200},
    {"zoom 1.5, right edges meet at the maximum", 18000, 5, 5, -6000},
    {"zoom 2.5, one step of a tenth", 30000, 10, 1, -1800},
    {"zoom 2.5, right edges meet at the maximum", 30000, 10, 10, -18000},
    {"zoom 4, right edges meet at the maximum", 48000, 10, 10, -36000},
    {"narrower than the frame", 10000, 5, 3, 0},
    {"no range yet", 18000, 0, 0, 0},
};

TEST(PageGeometry, HorizontalScrollNeverPassesThePageEdge) {
    for (const HorizontalRow& row : kHorizontalRows) {
        SCOPED_TRACE(row.what);
        // The hidden width is shared out over the range: (18000 - 12000) / 5 = 1200 a step. A page
        // narrower than the frame and a range of 0 both give 0, the latter without a division by
        // zero.
        const double left = HorizontalScrollLeft(row.canvasWidth, 12000, row.scrollMax, row.value);
        EXPECT_DOUBLE_EQ(left, row.left);
        // The page's right edge never comes left of the frame's.
        EXPECT_GE(left + row.canvasWidth, std::min(12000.0, row.canvasWidth));
    }
}

TEST(PageGeometry, ScrollPositions) {
    EXPECT_DOUBLE_EQ(VerticalScrollTop(8000, 0), 0);
    EXPECT_DOUBLE_EQ(VerticalScrollTop(8000, 3), -4800);
    // The bar's position after a zoom keeps the left edge's share of the width.
    EXPECT_EQ(HorizontalScrollValue(-6000, 18000, 5), 2);  // 1.67
    EXPECT_EQ(HorizontalScrollValue(-1200, 13200, 5), 0);  // 0.45
    EXPECT_EQ(HorizontalScrollValue(-18000, 30000, 10), 6);
}

TEST(PageGeometry, ConversionsReadTheDocumentsPageWidth) {
    const auto caption = [](const char* width) { document::Open().SetPageSize(QString::fromUtf8(width), QString()); };
    caption("180");
    PageGeometry page;
    page.SetFrameSize(12000, 8000);
    // The order is left, top, width, height; the width over the document's 180 mm gives the scale.
    page.SetCanvas({0, 0, 12000, 3333.33});
    EXPECT_DOUBLE_EQ(page.TwipsToMm(1000), 15);
    EXPECT_DOUBLE_EQ(page.MmToTwips(15), 1000);
    EXPECT_DOUBLE_EQ(page.ZoomRatio(), 1);

    // The width is read as a number the way the whole program reads one.
    caption(" 1 20mm");
    // Blanks are skipped and reading stops at the letters, so the width is 120 mm and the scale
    // 12000 / 120.
    EXPECT_DOUBLE_EQ(page.ScreenScale(), 100);
    caption("abc");
    // Text without a number gives no usable width, and the conversion throws instead of dividing
    // by it.
    EXPECT_THROW(page.TwipsToMm(1000), PageGeometryError);
    EXPECT_THROW(PageGeometry().ScreenScale(), PageGeometryError);
}

TEST(PageGeometry, OpenPageServesTheProgramWideConversions) {
    // Clears whatever page an earlier test left open, so that the two throws below really show the
    // state without one.
    SetOpenPage(nullptr);
    EXPECT_THROW(MmToTwips(15), PageGeometryError);
    EXPECT_THROW(TwipsToMm(1000), PageGeometryError);

    document::Open().SetPageSize(QStringLiteral("180"), QString());
    PageGeometry page;
    page.SetFrameSize(12000, 8000);
    page.SetCanvas({0, 0, 13200, 3666.67});
    SetOpenPage(&page);
    EXPECT_EQ(OpenPage(), &page);
    // The canvas is 13200 wide, so 15 mm take 15 x 73.33 twips; the frame's 12000 matters just for
    // the zoom ratio.
    EXPECT_DOUBLE_EQ(MmToTwips(15), 1100);
    EXPECT_DOUBLE_EQ(TwipsToMm(1100), 15);
    EXPECT_DOUBLE_EQ(ZoomRatio(), 1.1);
    EXPECT_NEAR(ScreenScale(), 73.333, 0.001);
    // The open page is held by address and this one is a local, so it must be withdrawn before it
    // goes out of scope.
    SetOpenPage(nullptr);
}

}  // namespace
}  // namespace boxes
