// "检查凭据外内容框": boxes outside the page moved onto it, the checks in
// their fixed order, rows written only for the boxes that moved.
#include "boxes/move_boxes_onto_page.h"

#include "row_canvas_fixture.h"

#include "store/progress.h"

#include <QRectF>
#include <gtest/gtest.h>

namespace {

using namespace boxes;
using rowtest::RowCanvas;

using MoveOntoPage = RowCanvas;

// `before` is the whole rectangle in twips, `after` only the top left corner, as the width is
// expected to stay. The top is not simply cut to 0 for every box: the text box at -20 ends at 300,
// the label box at -10 at 0. A box too wide for the page ends with its right edge on the page's:
// 10000 - 12000 = -2000.
struct Case {
    const char* what;
    int kind;
    QRectF before;
    QPointF after;
};

// The page is 10000 x 5000 twips.
const Case kCases[] = {
    {"above and left of the page", kTextBox, {-50, -20, 1500, 300}, {0, 300}},
    {"left of the page", kCheckBox, {-100, 1000, 1500, 300}, {0, 1000}},
    {"past the right edge", kPictureBox, {9000, 1000, 1500, 1500}, {8500, 1000}},
    {"above the page", kLabelBox, {1000, -10, 1500, 300}, {1000, 0}},
    {"past the foot", kTextBox, {1000, 4900, 1500, 300}, {1000, 4700}},
    {"wider than the page", kTextBox, {0, 100, 12000, 300}, {-2000, 100}},
    {"on the page", kCheckBox, {2000, 2000, 1500, 300}, {2000, 2000}},
};

TEST_F(MoveOntoPage, EachBoxEndsOnThePageInTheToolsOrder) {
    std::vector<QWidget*> made;
    for (const Case& c : kCases) {
        qint32 row = 0;
        QWidget* box = arrays.LoadNewCtl(c.kind, row);
        dynamic_cast<BoxFace*>(box)->Move(c.before.x(), c.before.y(), c.before.width(), c.before.height());
        made.push_back(box);
    }
    // A box on the page keeps its row as it was, even a row that does not
    // match where the box stands.
    const int untouchedRow = BoxParamGrid::RowOfBox(made.back());
    // The row is taken from the last box made, so the case "on the page" must stay last in
    // `kCases`. The box stands at 2000 twips, which is 40 mm, so a needless write would replace
    // the "1".
    grid.SetTextMatrix(untouchedRow, kColX, QStringLiteral("1"));

    MoveBoxesOntoPage(arrays);

    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.what);
        const auto* face = dynamic_cast<const BoxFace*>(made[i]);
        EXPECT_EQ(QPointF(face->Left(), face->Top()), c.after);
        EXPECT_EQ(face->Width(), c.before.width());
        const int row = BoxParamGrid::RowOfBox(made[i]);
        if (row == untouchedRow)
            continue;
        // Rows hold millimetres, 50 twips each: a left of 8500 is stored as 170.
        EXPECT_DOUBLE_EQ(platform::CDbl(grid.TextMatrix(row, kColX)) * 50, c.after.x());
        EXPECT_DOUBLE_EQ(platform::CDbl(grid.TextMatrix(row, kColY)) * 50, c.after.y());
    }
    EXPECT_EQ(grid.TextMatrix(untouchedRow, kColX), "1");
    EXPECT_FALSE(store::ProgressShown());
}

// Each end is cut to the page by itself, so the line may change its slope: (-100, 200) becomes (0,
// 200) and (12000, 6000) becomes (10000, 5000). For a line the width and height columns hold the
// second end point, not a size.
TEST_F(MoveOntoPage, LineEndsAreKeptWithinThePage) {
    qint32 row = 0;
    auto* line = static_cast<LineBox*>(arrays.LoadNewCtl(kLineBox, row));
    line->SetEnds(-100, 200, 12000, 6000);
    MoveBoxesOntoPage(arrays);
    EXPECT_EQ(line->X1(), 0);
    EXPECT_EQ(line->Y1(), 200);
    EXPECT_EQ(line->X2(), 10000);
    EXPECT_EQ(line->Y2(), 5000);
    EXPECT_DOUBLE_EQ(platform::CDbl(grid.TextMatrix(row, kColW)) * 50, 10000);
    EXPECT_DOUBLE_EQ(platform::CDbl(grid.TextMatrix(row, kColH)) * 50, 5000);
}

TEST_F(MoveOntoPage, TheLabelOfAMovedBoxFollows) {
    qint32 row = 0;
    QWidget* box = arrays.LoadNewCtl(kTextBox, row);
    auto* face = dynamic_cast<BoxFace*>(box);
    face->Move(-500, 1000, 1500, 300);
    MoveBoxesOntoPage(arrays);
    // The row's side is "左边".
    const NameLabel* label = arrays.NameLabelOf(box);
    // The box goes from -500 to 0 and the label's right edge touches its left side, so the label
    // itself lies left of the page. Only the box is kept on the page.
    EXPECT_EQ(label->Left() + label->Width(), 0);
}

}  // namespace
