// `MoveBox`: one box moved by a step, kept on the canvas (lines too: both
// end points), its label following and its row written.
#include "boxes/move_box.h"

#include "row_canvas_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace boxes;
using rowtest::RowCanvas;

class MoveBoxTest : public RowCanvas {
protected:
    void SetUp() override {
        RowCanvas::SetUp();
        // 200 x 100 mm at 50 twips a millimetre.
        ASSERT_EQ(canvas->Geometry().Canvas().width, 10000);
        ASSERT_EQ(canvas->Geometry().Canvas().height, 5000);
    }
    QWidget* NewBox(int kind) {
        qint32 row = 0;
        return arrays.LoadNewCtl(kind, row);
    }
    // A row's place column in twips, read back from its millimetres.
    double RowTwips(const QWidget* box, int col) const {
        return platform::CDbl(grid.TextMatrix(BoxParamGrid::RowOfBox(box), col)) * 50;
    }
};

struct BoxCase {
    const char* what;
    int kind;
    double left, top, width, height;
    qint32 dx, dy;
    double endLeft, endTop;
};

const BoxCase kBoxCases[] = {
    {"inside", kTextBox, 1000, 1000, 1500, 300, 200, -100, 1200, 900},
    {"past the top-left corner", kCheckBox, 100, 100, 1500, 300, -300, -500, 0, 0},
    {"past the right edge", kPictureBox, 8000, 1000, 1500, 1500, 1000, 0, 8500, 1000},
    {"past the bottom edge", kLabelBox, 1000, 4500, 1500, 300, 0, 600, 1000, 4700},
    {"wider than the canvas", kTextBox, 0, 0, 12000, 300, 100, 0, -2000, 0},
    {"taller than the canvas", kPictureBox, 10, 10, 1500, 6000, 0, -100, 10, -1000},
    {"half a twip down to even", kTextBox, 100.5, 200.5, 1500, 300, 0, 1, 100, 202},
    {"half a twip up to even", kCheckBox, 101.5, 300, 1500, 300, 0, 0, 102, 300},
};

TEST_F(MoveBoxTest, ARectangularBoxStaysOnTheCanvasAndWritesItsRow) {
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.what);
        QWidget* box = NewBox(c.kind);
        ASSERT_NE(box, nullptr);
        auto* face = dynamic_cast<BoxFace*>(box);
        face->Move(c.left, c.top, c.width, c.height);
        MoveBox(arrays, c.dx, c.dy, box, 0);
        EXPECT_EQ(face->Left(), c.endLeft);
        EXPECT_EQ(face->Top(), c.endTop);
        EXPECT_EQ(face->Width(), c.width) << "a move keeps the size";
        EXPECT_DOUBLE_EQ(RowTwips(box, kColX), c.endLeft);
        EXPECT_DOUBLE_EQ(RowTwips(box, kColY), c.endTop);
    }
}

TEST_F(MoveBoxTest, TheNameLabelFollowsItsBox) {
    for (int kind : {kTextBox, kCheckBox, kPictureBox}) {
        SCOPED_TRACE(kind);
        QWidget* box = NewBox(kind);
        auto* face = dynamic_cast<BoxFace*>(box);
        face->Move(2000, 2000, 1500, 300);
        arrays.SetCtlLabelPos(box);
        NameLabel* label = arrays.NameLabelOf(box);
        ASSERT_NE(label, nullptr);
        const double offsetX = label->Left() - face->Left(), offsetY = label->Top() - face->Top();
        MoveBox(arrays, 700, -300, box, 0);
        EXPECT_EQ(label->Left() - face->Left(), offsetX);
        EXPECT_EQ(label->Top() - face->Top(), offsetY);
        EXPECT_EQ(face->Left(), 2700);
    }
}

struct LineCase {
    const char* what;
    int pointer;
    qint32 dx, dy;
    double x1, y1, x2, y2;
};

// From (100, 100)-(2000, 300) on a canvas of 10000 x 5000 twips. A line is
// kept on the canvas: a moved end point stops at the edge, a whole line
// stops as one piece and keeps its shape.
const LineCase kLineCases[] = {
    {"the start point", designer::kPointerSizeAll, 50, 60, 150, 160, 2000, 300},
    {"the end point", designer::kPointerSizeNWSE, 50, 60, 100, 100, 2050, 360},
    {"the whole line", 0, 300, 20, 400, 120, 2300, 320},
    {"the whole line past the left edge", 0, -500, 20, 0, 120, 1900, 320},
    {"the whole line past the right edge", 2, 9000, 0, 8100, 100, 10000, 300},
    {"the whole line past the bottom edge", 0, 0, 5000, 100, 4800, 2000, 5000},
    {"the start point past the top-left corner", designer::kPointerSizeAll, -300, -300, 0, 0, 2000, 300},
    {"the end point past the bottom-right corner", designer::kPointerSizeNWSE, 9000, 9000, 100, 100, 10000, 5000},
};

TEST_F(MoveBoxTest, ALineMovesTheEndsTheCanvasPointerNames) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.what);
        auto* line = static_cast<LineBox*>(NewBox(kLineBox));
        line->SetEnds(100, 100, 2000, 300);
        MoveBox(arrays, c.dx, c.dy, line, c.pointer);
        EXPECT_EQ(line->X1(), c.x1);
        EXPECT_EQ(line->Y1(), c.y1);
        EXPECT_EQ(line->X2(), c.x2);
        EXPECT_EQ(line->Y2(), c.y2);
        EXPECT_DOUBLE_EQ(RowTwips(line, kColX), c.x1);
        EXPECT_DOUBLE_EQ(RowTwips(line, kColY), c.y1);
        EXPECT_DOUBLE_EQ(RowTwips(line, kColW), c.x2);
        EXPECT_DOUBLE_EQ(RowTwips(line, kColH), c.y2);
    }
}

// A line a stored format puts partly off the canvas loads as stored; the
// first move brings it back whole.
TEST_F(MoveBoxTest, ALineOffTheCanvasComesBackWithItsFirstMove) {
    auto* line = static_cast<LineBox*>(NewBox(kLineBox));
    line->SetEnds(9000, 100, 11000, 300);
    MoveBox(arrays, 10, 0, line, 0);
    EXPECT_EQ(line->X1(), 8000);
    EXPECT_EQ(line->X2(), 10000);
    EXPECT_EQ(line->Y1(), 100);
}

}  // namespace
