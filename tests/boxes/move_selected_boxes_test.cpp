// Dragging and arrowing the selection on real box controls: the handles'
// pointers, the 12-twip threshold, the whole selection moving or resizing
// with the box under the mouse, and each step written into the rows (only
// the moved columns change, in mm).
#include "boxes/box_mouse_move.h"
#include "boxes/move_selected_boxes.h"
#include "boxes/resize_box.h"

#include "designer/box_key_down.h"
#include "designer/box_selection.h"
#include "designer/move_resize.h"
#include "row_canvas_fixture.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using namespace boxes;
using rowtest::RowCanvas;

constexpr int kNoButton = 0;
constexpr int kLeft = 1;

// A canvas of 10000 x 5000 twips, 50 twips a millimetre.
class SelectionMove : public RowCanvas {
protected:
    void SetUp() override {
        RowCanvas::SetUp();
        ASSERT_EQ(canvas->Geometry().Canvas().width, 10000);
        ASSERT_EQ(canvas->Geometry().Canvas().height, 5000);
    }
    // The order counts: the label is placed from the box's final position, and the row is saved
    // last so that it agrees with the box. Tests that compare a whole row before and after a step
    // rely on that.
    BoxFace* NewFace(int kind, double left, double top, double width, double height) {
        qint32 row = 0;
        QWidget* box = arrays.LoadNewCtl(kind, row);
        auto* face = dynamic_cast<BoxFace*>(box);
        face->Move(left, top, width, height);
        arrays.SetCtlLabelPos(box);
        SaveCtlToRow(arrays, box);
        return face;
    }
    LineBox* NewLine(double x1, double y1, double x2, double y2) {
        qint32 row = 0;
        auto* line = static_cast<LineBox*>(arrays.LoadNewCtl(kLineBox, row));
        line->SetEnds(x1, y1, x2, y2);
        SaveCtlToRow(arrays, line);
        return line;
    }
    // Passing false puts the selected look on; passing true takes it off again.
    static void Select(QObject* box) { designer::SetCtlLook(box, false, {}); }
    static QWidget* W(BoxFace* face) { return face->Widget(); }
    int RowOf(const QWidget* box) const { return BoxParamGrid::RowOfBox(box); }
    // Turns twips into the text a row should hold, at 50 twips a millimetre: 3013 becomes 60.26.
    QString Mm(double twips) const { return platform::NumText(twips / 50); }

    // A drag by the mouse over box: a move without the button at (x, y),
    // then left-button moves at each point given, box-relative as the box
    // stands at that moment (the mouse stays where it is on the canvas).
    void DragOnCanvas(QWidget* box, double x, double y, const std::vector<QPointF>& canvasPoints) {
        // The move without a button comes first because it settles the pointer and the anchor from
        // the handle under the mouse. The drag that follows reads both, so without it the steps
        // would have no handle and no starting point.
        BoxMouseMove(arrays, box, kNoButton, x, y, 0, true, 0, anchor);
        for (const QPointF& p : canvasPoints) {
            auto* face = dynamic_cast<BoxFace*>(box);
            BoxMouseMove(arrays, box, kLeft, p.x() - face->Left(), p.y() - face->Top(), 0, true, 0, anchor);
        }
    }

    designer::DragAnchor anchor;
};

// The fault this mends: once the dragged box is held at the edge its
// box-relative point ran on, and every further step moved the others by the
// whole overshoot again.
TEST_F(SelectionMove, ABoxHeldAtTheEdgeLetsTheOthersMoveByTheMousesTravel) {
    BoxFace* edge = NewFace(kTextBox, 8500, 1000, 1500, 300);
    BoxFace* other = NewFace(kPictureBox, 1000, 2000, 800, 800);
    Select(W(edge));
    Select(W(other));
    const QStringList edgeRow = RowTexts(RowOf(W(edge)));
    QStringList otherRow = RowTexts(RowOf(W(other)));
    // The box already touches the right edge, 8500 + 1500 = 10000. The mouse starts at 8550 and
    // goes on in 15 steps of 20 twips, each beyond the threshold of 12, so it travels 300 in all.
    // The other box must move by just that, from 1000 to 1300, which is 26 mm in its row.
    std::vector<QPointF> points;
    for (int k = 1; k <= 15; ++k)
        points.emplace_back(8550 + 20 * k, 1050);
    DragOnCanvas(W(edge), 50, 50, points);
    EXPECT_EQ(edge->Left(), 8500);
    EXPECT_EQ(other->Left(), 1300);
    EXPECT_EQ(other->Top(), 2000);
    EXPECT_EQ(RowTexts(RowOf(W(edge))), edgeRow);
    otherRow[kColX] = "26";
    EXPECT_EQ(RowTexts(RowOf(W(other))), otherRow) << "only X changes";
}

TEST_F(SelectionMove, TheBoxUnderTheMouseMovesSelectedOrNotWithTheSelection) {
    BoxFace* dragged = NewFace(kCheckBox, 1000, 1000, 300, 300);
    BoxFace* selected = NewFace(kLabelBox, 3000, 3000, 600, 300);
    BoxFace* bystander = NewFace(kTextBox, 5000, 1000, 600, 300);
    LineBox* line = NewLine(100, 100, 900, 100);
    Select(W(selected));
    Select(line);
    // The mouse starts at (1050, 1050). At 1062 it has gone 12 twips, which is not yet over the
    // threshold; at 1063 it has gone 13 and everything moves by 13. The last point adds 25
    // downwards. The line is moved as a whole, so both of its ends take the same step.
    DragOnCanvas(W(dragged), 50, 50, {{1062, 1050}, {1063, 1050}, {1063, 1075}});
    EXPECT_EQ(dragged->Left(), 1013);
    EXPECT_EQ(dragged->Top(), 1025);
    EXPECT_EQ(selected->Left(), 3013);
    EXPECT_EQ(selected->Top(), 3025);
    EXPECT_EQ(bystander->Left(), 5000) << "neither selected nor dragged";
    EXPECT_EQ(line->X1(), 113);
    EXPECT_EQ(line->X2(), 913);
    EXPECT_EQ(line->Y2(), 125);
    EXPECT_EQ(dragged->Width(), 300);
    EXPECT_EQ(grid.TextMatrix(RowOf(W(selected)), kColX), Mm(3013));
    EXPECT_EQ(grid.TextMatrix(RowOf(line), kColW), Mm(913));
}

TEST_F(SelectionMove, TheResizeHandleResizesTheSelectionButNoCheckBox) {
    BoxFace* dragged = NewFace(kTextBox, 1000, 1000, 1000, 300);
    BoxFace* label = NewFace(kLabelBox, 3000, 3000, 600, 300);
    BoxFace* check = NewFace(kCheckBox, 5000, 1000, 300, 300);
    Select(W(label));
    Select(W(check));
    const QStringList checkRow = RowTexts(RowOf(W(check)));
    // The start, (950, 250) in the box, is (1950, 1250) on the canvas. The steps are therefore
    // (50, 50) and (100, 40), together 150 wider and 90 higher: the text box grows to 1150 x 390
    // and the label box to 750 x 390. The check box is selected too but keeps its size and its
    // row.
    DragOnCanvas(W(dragged), 950, 250, {{2000, 1300}, {2100, 1340}});
    EXPECT_EQ(BoxMousePointer(W(dragged)), designer::kPointerSizeNWSE);
    EXPECT_EQ(dragged->Width(), 1150);
    EXPECT_EQ(dragged->Height(), 390);
    EXPECT_EQ(dragged->Left(), 1000);
    EXPECT_EQ(label->Width(), 750);
    EXPECT_EQ(label->Height(), 390);
    EXPECT_EQ(check->Width(), 300);
    EXPECT_EQ(RowTexts(RowOf(W(check))), checkRow);
    EXPECT_EQ(grid.TextMatrix(RowOf(W(dragged)), kColW), Mm(1150));
    EXPECT_EQ(grid.TextMatrix(RowOf(W(label)), kColH), Mm(390));
}

TEST_F(SelectionMove, PointersAndTooltipsFollowTheHandles) {
    BoxFace* text = NewFace(kTextBox, 1000, 1000, 1000, 300);
    BoxFace* check = NewFace(kCheckBox, 3000, 1000, 300, 300);
    struct Case {
        const char* what;
        BoxFace* box;
        double x, y;
        int locked;
        bool resizable;
        int pointer;
        Qt::CursorShape shape;
    };
    // The order of the cases matters, as the pointer carries over from one to the next. The resize
    // corner of a check box sets none, so it shows 5 after the move handle and 3 after the typing
    // area.
    const Case cases[] = {
        {"text: move handle", text, 50, 50, 0, true, 5, Qt::SizeAllCursor},
        {"text: resize handle", text, 950, 250, 0, true, 8, Qt::SizeFDiagCursor},
        {"text: typing", text, 500, 150, 0, true, 3, Qt::IBeamCursor},
        {"text: locked", text, 50, 50, 1, true, 0, Qt::ArrowCursor},
        {"check: move handle", check, 50, 50, 0, false, 5, Qt::SizeAllCursor},
        {"check: resize corner leaves the move pointer", check, 250, 250, 0, false, 5, Qt::SizeAllCursor},
        {"check: typing", check, 150, 150, 0, false, 3, Qt::IBeamCursor},
        {"check: resize corner leaves the typing pointer", check, 250, 250, 0, false, 3, Qt::IBeamCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxMouseMove(arrays, W(c.box), kNoButton, c.x, c.y, c.locked, c.resizable, 0, anchor);
        EXPECT_EQ(BoxMousePointer(W(c.box)), c.pointer);
        EXPECT_EQ(W(c.box)->cursor().shape(), c.shape);
    }
    // The tip was set by the typing case; the corner move after it left the tip alone, as it did
    // the pointer.
    EXPECT_EQ(W(check)->toolTip(), designer::TypingTip());
}

TEST_F(SelectionMove, ATextBoxsEditorShowsTheBoxsPointer) {
    auto* text = static_cast<TextBox*>(W(NewFace(kTextBox, 1000, 1000, 1000, 300)));
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // Sent straight to the box, so the editor opens at once and the window need not be shown or
    // active.
    QCoreApplication::sendEvent(text, &focusIn);
    ASSERT_NE(text->Editor(), nullptr);
    BoxMouseMove(arrays, text, kNoButton, 50, 50, 0, true, 0, anchor);
    // The viewport is what lies under the mouse in a `QPlainTextEdit`, and it has a cursor of its
    // own; a cursor set on the box alone would not be seen while editing.
    EXPECT_EQ(text->Editor()->viewport()->cursor().shape(), Qt::SizeAllCursor);
}

// ---- The arrow keys over the boxes ---------------------------------------------

class ArrowKeys : public SelectionMove {
protected:
    // Sends one key through `BoxKeyDown` with the real move and resize functions behind it.
    // `kNoBoxIndex` says that no box is under the mouse, so only the selection is affected.
    // `canvasPointer` decides which end of a selected line moves. No font size handler is given,
    // so only keys that do not need one should be sent.
    bool Key(int keyCode, int shift, int locked = 0, int canvasPointer = 0) {
        return designer::BoxKeyDown(
            keyCode, shift, locked,
            {.moveSelected =
                 [&](qint32 dx, qint32 dy) { MoveSelectedBoxes(arrays, dx, dy, kNoBoxIndex, canvasPointer); },
             .resizeSelected = [&](qint32 dw, qint32 dh) { ResizeSelectedBoxes(arrays, dw, dh, kNoBoxIndex); },
             .shiftFontSize = {}});
    }
};

TEST_F(ArrowKeys, ArrowsMoveTheSelectionAndNothingWhileLocked) {
    BoxFace* text = NewFace(kTextBox, 1000, 1000, 1000, 300);
    BoxFace* other = NewFace(kTextBox, 3000, 1000, 1000, 300);
    Select(W(text));
    // The third argument is the lock. The unlocked presses after it each move the box 10 twips,
    // right to 1010 and up to 990.
    Key(designer::kKeyRight, 0, 1);
    EXPECT_EQ(text->Left(), 1000);
    Key(designer::kKeyRight, 0);
    Key(designer::kKeyUp, 0);
    EXPECT_EQ(text->Left(), 1010);
    EXPECT_EQ(text->Top(), 990);
    EXPECT_EQ(other->Left(), 3000);
    EXPECT_EQ(grid.TextMatrix(RowOf(W(text)), kColY), Mm(990));
}

TEST_F(ArrowKeys, ShiftArrowsResizeWithinTheCanvasAndNeverBelowZero) {
    BoxFace* narrow = NewFace(kTextBox, 1000, 1000, 5, 300);
    BoxFace* atEdge = NewFace(kPictureBox, 9000, 1000, 995, 300);
    Select(W(narrow));
    Select(W(atEdge));
    // Ten twips off a width of 5 stops at 0, while 995 becomes 985. Two steps back then give 20,
    // not 15, as the part cut off is not remembered, and 985 goes to 995 and then to 1000 instead
    // of 1005, since 9000 + 1000 is the canvas's width.
    Key(designer::kKeyLeft, 1);
    EXPECT_EQ(narrow->Width(), 0);
    EXPECT_EQ(atEdge->Width(), 985);
    Key(designer::kKeyRight, 1);
    Key(designer::kKeyRight, 1);
    EXPECT_EQ(narrow->Width(), 20);
    EXPECT_EQ(atEdge->Width(), 1000) << "its right side stops at the canvas's edge";
    EXPECT_EQ(grid.TextMatrix(RowOf(W(atEdge)), kColW), Mm(1000));
}

TEST_F(ArrowKeys, ArrowsMoveASelectedLinesEndsByTheCanvasPointer) {
    struct Case {
        int pointer;
        double x1, x2;
    };
    // Pointer 5 moves the start point alone and 8 the end point alone; with 2 or 0 the whole line
    // moves.
    for (const Case& c : {Case{5, 1010, 2000}, Case{8, 1000, 2010}, Case{2, 1010, 2010}, Case{0, 1010, 2010}}) {
        SCOPED_TRACE(c.pointer);
        LineBox* line = NewLine(1000, 1000, 2000, 1000);
        Select(line);
        Key(designer::kKeyRight, 0, 0, c.pointer);
        EXPECT_EQ(line->X1(), c.x1);
        EXPECT_EQ(line->X2(), c.x2);
        // Lines of earlier passes stay on the canvas, so each is deselected to keep the next key
        // press to one line.
        designer::SetCtlLook(line, true, {});
    }
}

// Dragging a line's end point moves that end of every selected line and every
// other selected box by the same amount; nothing is resized.
TEST_F(SelectionMove, DraggingALinesEndMovesTheSelectionAlike) {
    LineBox* dragged = NewLine(1000, 1000, 2000, 1000);
    LineBox* other = NewLine(1000, 2000, 2000, 2000);
    BoxFace* text = NewFace(kTextBox, 3000, 3000, 1000, 300);
    Select(other);
    Select(W(text));
    anchor.Set(2000, 1000);  // as the hit test leaves it over the end point
    // The mouse is given in canvas coordinates for a line, so the step is (2100, 1050) less the
    // anchor (2000, 1000), that is (100, 50). The dragged line is not selected and moves all the
    // same. The text box has no end points, so the pointer that picks a line's end moves it whole.
    BoxMouseMove(arrays, dragged, kLeft, 2100, 1050, 0, true, designer::kPointerSizeNWSE, anchor);
    EXPECT_EQ(dragged->X2(), 2100);
    EXPECT_EQ(dragged->Y2(), 1050);
    EXPECT_EQ(dragged->X1(), 1000);
    EXPECT_EQ(other->X2(), 2100);
    EXPECT_EQ(other->X1(), 1000);
    EXPECT_EQ(text->Left(), 3100);
    EXPECT_EQ(text->Top(), 3050);
    EXPECT_EQ(text->Width(), 1000);
}

TEST_F(SelectionMove, AResizedBoxsLabelFollowsAndItsRowHoldsTheSize) {
    BoxFace* text = NewFace(kTextBox, 1000, 1000, 1000, 300);
    NameLabel* label = arrays.NameLabelOf(W(text));
    ASSERT_NE(label, nullptr);
    // The side is read from the row, so it is written before the label is placed. On the right the
    // label hangs on the box's right edge and must shift by the full 200 the box grows.
    grid.SetTextMatrix(RowOf(W(text)), kColDir, QStringLiteral("右边"));
    arrays.SetCtlLabelPos(W(text));
    const double before = label->Left();
    // Taken after the side was changed, so the width, now 1200 twips or 24 mm, is the one column
    // that may differ.
    QStringList row = RowTexts(RowOf(W(text)));
    ResizeBox(arrays, 200, 0, W(text));
    EXPECT_EQ(label->Left(), before + 200);
    row[kColW] = Mm(1200);
    EXPECT_EQ(RowTexts(RowOf(W(text))), row);
}

}  // namespace
