// The label sheet's arithmetic: the counts the tab's boxes give, which
// batch row fills which cell, where cells and separators lie, and the
// preview's height and scroll range.
#include "printing/label_sheet_layout.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace printing;

namespace {

// Positions that come from a division, such as 205.0 / 3, are compared within this tolerance;
// tests whose numbers must match more tightly use EXPECT_DOUBLE_EQ or EXPECT_EQ instead.
constexpr double kEps = 1e-9;

// ---- Counts -------------------------------------------------------------

struct CountsCase {
    // Both counts are UTF-8 text as a box would hold it, so a case can carry blanks, trailing
    // characters or nothing at all.
    const char* across;
    const char* down;
    // When false, LabelSheetCounts must return no value, and the two wanted numbers below are not
    // compared.
    bool accepted;
    int wantAcross;
    int wantDown;
};

class LabelSheetCountsTable : public ::testing::TestWithParam<CountsCase> {};

// The limits apply to the rounded number: "100.5" becomes 100 and passes, "101" fails. Halves go
// to the even neighbour, so "2.5" gives 2 and "3.5" gives 4, while "0.5" gives 0 and is refused.
// One bad count refuses the pair.
TEST_P(LabelSheetCountsTable, RoundedHalvesToEvenWithinPrintingLimits) {
    const CountsCase& c = GetParam();
    const auto counts = LabelSheetCounts(QString::fromUtf8(c.across), QString::fromUtf8(c.down));
    ASSERT_EQ(counts.has_value(), c.accepted) << c.across << " x " << c.down;
    if (counts) {
        EXPECT_EQ(counts->across, c.wantAcross);
        EXPECT_EQ(counts->down, c.wantDown);
    }
}

// At most 100 across and 200 down are taken, so 150 is refused across but accepted down. " 3个"
// shows that a leading blank and text after the number do not matter; text without a leading
// number is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelSheetCountsTable,
    ::testing::Values(CountsCase{"2", "4", true, 2, 4}, CountsCase{"2.5", "3.5", true, 2, 4},
                      CountsCase{" 3个", "8 ", true, 3, 8}, CountsCase{"1.5", "0.5", false, 0, 0},
                      CountsCase{"100", "200", true, 100, 200},
                      CountsCase{"100.5", "200.5", true, 100, 200},
                      CountsCase{"101", "1", false, 0, 0}, CountsCase{"1", "201", false, 0, 0},
                      // Wide sheets the old preview drew but paper never printed.
                      CountsCase{"150", "1", false, 0, 0}, CountsCase{"1", "150", true, 1, 150},
                      CountsCase{"0", "4", false, 0, 0}, CountsCase{"", "4", false, 0, 0},
                      CountsCase{"abc", "4", false, 0, 0}, CountsCase{"-1", "4", false, 0, 0},
                      CountsCase{"2", "40000", false, 0, 0}),
    [](const auto& info) { return testsupport::CaseName(info.param.across, info.param.down); });

// ---- Page model ---------------------------------------------------------

// (sheet row, sheet column, grid row) of each filled cell.
using CellKey = std::array<int, 3>;

// One page of a batch and the cells it must fill. The same struct covers full, partly filled and
// empty pages; an empty cell list means that the page holds no label.
struct PageCase {
    const char* name;
    // Counted from zero, so 1 is the second sheet of the batch.
    int page;
    int across;
    int down;
    // The header rows are included: 2 + 11 means eleven labels below two fixed rows.
    int rows;
    int fixedRows;
    // In the order LabelPageCells must return them, since the vectors are compared element by
    // element.
    std::vector<CellKey> cells;
};

// GoogleTest finds this overload through the argument's namespace and shows the case's name in a
// failure instead of the struct's raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class LabelPageCellsTable : public ::testing::TestWithParam<PageCase> {};

// A cell's grid row is fixedRows + page × across × down + sheetRow × across + sheetColumn. On the
// second page of a 2 × 4 sheet with two header rows the first cell is therefore 2 + 8 = 10, and
// with 13 rows in the grid the page ends at row 12.
TEST_P(LabelPageCellsTable, RowsFillCellsRowByRow) {
    const PageCase& c = GetParam();
    // Cells of 10 × 20 so every corner is exact.
    const QSizeF sheet(c.across * 10.0, c.down * 20.0);
    // The empty origin is (0, 0), which lets the corner checks below multiply column and row by
    // the cell size alone.
    const auto cells = LabelPageCells(c.page, {c.across, c.down}, c.rows, c.fixedRows, {}, sheet);
    std::vector<CellKey> got;
    for (const LabelCell& cell : cells) {
        got.push_back({cell.sheetRow, cell.sheetColumn, cell.gridRow});
        EXPECT_DOUBLE_EQ(cell.corner.x(), cell.sheetColumn * 10.0);
        EXPECT_DOUBLE_EQ(cell.corner.y(), cell.sheetRow * 20.0);
    }
    // Comparing the whole vector also catches a missing, surplus or misplaced cell, which the
    // corner checks in the loop cannot notice.
    EXPECT_EQ(got, c.cells);
}

// A grid whose two rows are both fixed still gives page zero one cell, for grid row 2, but later
// pages none; a grid of one row or none gives nothing. The far page starts at 200000 × 100 × 200 =
// 4,000,000,000, beyond a signed 32-bit int, so a product wrapped in that width could land on a
// valid row.
INSTANTIATE_TEST_SUITE_P(
    Pages, LabelPageCellsTable,
    ::testing::Values(
        PageCase{"FullFirstPage", 0, 2, 4, 2 + 11, 2,
                 {{0, 0, 2}, {0, 1, 3}, {1, 0, 4}, {1, 1, 5}, {2, 0, 6}, {2, 1, 7}, {3, 0, 8},
                  {3, 1, 9}}},
        PageCase{"SecondPageThreeLabels", 1, 2, 4, 2 + 11, 2, {{0, 0, 10}, {0, 1, 11}, {1, 0, 12}}},
        PageCase{"PagePastTheBatch", 2, 2, 4, 2 + 11, 2, {}},
        PageCase{"ThirtyOnThreeByEightPageOne", 1, 3, 8, 2 + 30, 2,
                 {{0, 0, 26}, {0, 1, 27}, {0, 2, 28}, {1, 0, 29}, {1, 1, 30}, {1, 2, 31}}},
        PageCase{"LeftRowEndsThePage", 1, 3, 2, 2 + 7, 2, {{0, 0, 8}}},
        PageCase{"HeadersOnlyFirstCellOfPageZero", 0, 2, 4, 2, 2, {{0, 0, 2}}},
        PageCase{"HeadersOnlyLaterPageEmpty", 1, 2, 4, 2, 2, {}},
        PageCase{"OneHeaderRowFirstCell", 0, 2, 2, 2, 1, {{0, 0, 1}}},
        PageCase{"GridOfOneRowNothing", 0, 2, 4, 1, 1, {}},
        PageCase{"GridWithoutRowsNothing", 0, 2, 4, 0, 0, {}},
        PageCase{"FarPageNoWrapAround", 200000, 100, 200, 2 + 5, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Paper shifts the sheet by the print offsets: every corner moves with the
// origin and the cells still tile the sheet.
TEST(LabelPageCellsGeometry, CornersStepFromTheShiftedOrigin) {
    // An offset of 10 is neutral and the origin is 10 minus the offset: 10 − 12 = −2 and 10 − 8 =
    // 2.
    const QPointF origin(-2.0, 2.0);  // `M_X` 12, `M_Y` 8
    const QSizeF sheet(205.0, 290.0);
    const auto cells = LabelPageCells(0, {3, 8}, 2 + 24, 2, origin, sheet);
    // The 24 labels fill 3 × 8 exactly, so the last element is the bottom right cell; the checks
    // after the loop depend on that and on the list not being empty.
    ASSERT_EQ(cells.size(), 24u);
    for (const LabelCell& cell : cells) {
        EXPECT_NEAR(cell.corner.x(), -2.0 + cell.sheetColumn * 205.0 / 3, kEps);
        EXPECT_NEAR(cell.corner.y(), 2.0 + cell.sheetRow * 290.0 / 8, kEps);
    }
    const QSizeF cell = LabelCellSize(sheet, {3, 8});
    // The last column starts at −2 + 2 × 205 / 3, about 134.67, and one cell width of about 68.33
    // more reaches 203, the shifted right edge of the sheet.
    EXPECT_NEAR(cells.back().corner.x() + cell.width(), -2.0 + 205.0, kEps);
    EXPECT_NEAR(cells.back().corner.y() + cell.height(), 2.0 + 290.0, kEps);
}

// ---- Separators ---------------------------------------------------------

struct LinesCase {
    // Serves both separator tables. The preview's test ignores the offset, the paper's test passes
    // it on.
    const char* name;
    QSizeF size;
    QPointF offset;
    int across;
    int down;
    std::vector<QLineF> lines;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

// The size check must come first because the loop indexes both vectors together. Its ASSERT leaves
// just this helper, not the calling test, so callers should do nothing afterwards that relies on
// equal sizes. Start and end points are compared separately, so a line drawn in the opposite
// direction fails too.
void ExpectLines(const std::vector<QLineF>& got, const std::vector<QLineF>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x1(), want[i].x1(), kEps) << "line " << i;
        EXPECT_NEAR(got[i].y1(), want[i].y1(), kEps) << "line " << i;
        EXPECT_NEAR(got[i].x2(), want[i].x2(), kEps) << "line " << i;
        EXPECT_NEAR(got[i].y2(), want[i].y2(), kEps) << "line " << i;
    }
}

class PreviewSeparatorsTable : public ::testing::TestWithParam<LinesCase> {};

// N cells in a direction give N − 1 lines. For 300 × 200 cut 3 by 2 the verticals lie at 100 and
// 200, then one horizontal at 100; a single cell gives no line.
TEST_P(PreviewSeparatorsTable, InnerLinesOnlyVerticalsFirst) {
    const LinesCase& c = GetParam();
    ExpectLines(PreviewSeparatorLines(c.size, {c.across, c.down}), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PreviewSeparatorsTable,
    ::testing::Values(
        LinesCase{"OneByOneNoLine", {100, 50}, {}, 1, 1, {}},
        LinesCase{"TwoAcross", {100, 50}, {}, 2, 1, {QLineF(50, 0, 50, 50)}},
        LinesCase{"ThreeByTwo",
                  {300, 200},
                  {},
                  3,
                  2,
                  {QLineF(100, 0, 100, 200), QLineF(200, 0, 200, 200), QLineF(0, 100, 300, 100)}},
        LinesCase{"OneAcrossThreeDown",
                  {90, 300},
                  {},
                  1,
                  3,
                  {QLineF(0, 100, 90, 100), QLineF(0, 200, 90, 200)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The preview adds the cell width up line by line, paper multiplies: on a
// sheet 1 wide in tenths the eighth line tells them apart exactly
// (0.1 added eight times is 0.7999999999999999, 8 × 0.1 is 0.8).
TEST(LabelSeparatorSums, PreviewAddsUpPaperMultiplies) {
    const auto preview = PreviewSeparatorLines({1, 1}, {10, 1});
    ASSERT_EQ(preview.size(), 9u);
    // Compared without tolerance on purpose: kEps would hide the difference between adding and
    // multiplying.
    EXPECT_EQ(preview[7].x1(), 0.7999999999999999);
    const auto paper = PaperSeparatorLines({1, 1}, {}, {10, 1});
    ASSERT_EQ(paper.size(), 11u);  // one horizontal, then ten verticals
    // The paper's horizontals come first, so the 1 skips the single one and 7 picks the eighth
    // vertical.
    EXPECT_EQ(paper[1 + 7].x1(), 0.8);
}

class PaperSeparatorsTable : public ::testing::TestWithParam<LinesCase> {};

// Horizontals lie at i × cell height − y offset, verticals at j × cell width − x offset. With 210
// × 290 cut 3 by 2 and offsets (2, −2), the first vertical is at 70 − 2 = 68 and the first
// horizontal at 145 + 2 = 147. Lines start at 0 and run the sheet's length less twice the offset:
// 210 − 4 = 206 across and 290 + 4 = 294 down.
TEST_P(PaperSeparatorsTable, BottomAndRightEdgesFromThePaperOrigin) {
    const LinesCase& c = GetParam();
    ExpectLines(PaperSeparatorLines(c.size, c.offset, {c.across, c.down}), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PaperSeparatorsTable,
    ::testing::Values(
        LinesCase{"OneByOneEdgesOnly",
                  {100, 50},
                  {},
                  1,
                  1,
                  {QLineF(0, 50, 100, 50), QLineF(100, 0, 100, 50)}},
        LinesCase{"TwoAcrossOneDown",
                  {200, 100},
                  {},
                  2,
                  1,
                  {QLineF(0, 100, 200, 100), QLineF(100, 0, 100, 100), QLineF(200, 0, 200, 100)}},
        // `M_X` 12 and `M_Y` 8: offsets (2, −2).
        LinesCase{"ShiftedByOffsets",
                  {210, 290},
                  {2, -2},
                  3,
                  2,
                  {QLineF(0, 147, 206, 147), QLineF(0, 292, 206, 292), QLineF(68, 0, 68, 294),
                   QLineF(138, 0, 138, 294), QLineF(208, 0, 208, 294)}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Preview size and scrolling ----------------------------------------

struct HeightCase {
    double sheetWidth;
    double sheetHeight;
    bool landscape;
    double want;
};

class LabelPreviewHeightTable : public ::testing::TestWithParam<HeightCase> {};

// The preview is 4100 wide and 777 is its present height. Upright, 205 × 290 gives 4100 × 290 /
// 205 = 5800; landscape swaps the ratio. A side of zero or a negative width has no usable ratio,
// and the height stays 777.
TEST_P(LabelPreviewHeightTable, FollowsTheSheetOrStays) {
    const HeightCase& c = GetParam();
    EXPECT_NEAR(LabelPreviewHeight(4100, 777, c.sheetWidth, c.sheetHeight, c.landscape), c.want,
                kEps);
}

INSTANTIATE_TEST_SUITE_P(Sheets, LabelPreviewHeightTable,
                         ::testing::Values(HeightCase{205, 290, false, 4100.0 * 290 / 205},
                                           HeightCase{205, 290, true, 4100.0 * 205 / 290},
                                           HeightCase{0, 290, false, 777},
                                           HeightCase{205, 0, true, 777},
                                           HeightCase{-205, 290, false, 777}),
                         [](const auto& info) {
                             return testsupport::CaseName(info.param.sheetWidth, info.param.sheetHeight,
                                                          info.param.landscape);
                         });

struct ScrollCase {
    double preview;
    double frame;
    // No value means that the preview fits its frame, an exact fit included, and there is nothing
    // to scroll.
    std::optional<int> max;
};

class LabelPreviewScrollTable : public ::testing::TestWithParam<ScrollCase> {};

// The number in a case's note is rounded and multiplied by five. A frame of 500 leaves half of the
// preview hidden, 1.499 rounds to 1 and gives 5 steps; a frame of 498 gives 1.501, which rounds to
// 2 and gives 10.
TEST_P(LabelPreviewScrollTable, FiveOrTenStepsOnlyWhenOverflowing) {
    const ScrollCase& c = GetParam();
    EXPECT_EQ(LabelPreviewScrollMax(c.preview, c.frame), c.max) << c.preview << " in " << c.frame;
}

INSTANTIATE_TEST_SUITE_P(
    Overflows, LabelPreviewScrollTable,
    ::testing::Values(ScrollCase{1000, 600, 5},   // 40 %: 1.399 gives 1
                      ScrollCase{1000, 400, 10},  // 60 %: 1.599 gives 2
                      ScrollCase{1000, 500, 5},   // 1.499
                      ScrollCase{1000, 498, 10},  // 1.501
                      ScrollCase{1000, 999, 5}, ScrollCase{1000, 1000, std::nullopt},
                      ScrollCase{1000, 1200, std::nullopt}),
    [](const auto& info) { return testsupport::CaseName(info.param.preview, info.param.frame); });

// The top is −value × (preview − frame) / 5, whatever the scroll range is. Step 3 of an overflow
// of 400 gives −240 and step 5 shows the end; with a range of 10 and an overflow of 600, step 10
// gives −1200, twice the overflow.
TEST(LabelPreviewTop, EachStepAFifthOfTheOverflow) {
    const struct {
        double preview, frame;
        int value;
        double top;
    } cases[] = {{1000, 600, 0, 0}, {1000, 600, 3, -240}, {1000, 600, 5, -400},
                 {1000, 400, 10, -1200}};  // past the overflow: empty space below
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LabelPreviewTop(c.preview, c.frame, c.value), c.top) << c.value;
}

}  // namespace
