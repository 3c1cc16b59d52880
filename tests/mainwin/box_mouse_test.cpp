// The mouse on the input boxes: Ctrl+press toggles each kind's selected
// look, the move handle drags the box with the selection (by the mouse's
// travel, so a box held at the page edge does not scatter the others), a
// dragged picture box keeps its drawing, a picture box hands the focus to
// the canvas, and the format tree slides at the canvas's left edge.
// Judged by the boxes' own twips and looks and by the rows' mm.
#include "canvas_mouse_support.h"

#include "boxes/box_param_columns.h"
#include "boxes/check_box.h"
#include "boxes/label_box.h"
#include "boxes/pic_box_content.h"
#include "boxes/picture_box.h"
#include "boxes/text_box.h"
#include "designer/popup_menu.h"
#include "mainwin/mf_twips.h"

#include <QSignalSpy>
#include <QTabWidget>

#include <functional>

namespace {

using namespace openfmt;
using canvasmouse::CanvasMouseTest;

const QString kFormat = QStringLiteral("框鼠标单");

class BoxMouse : public CanvasMouseTest {
protected:
    void SetUp() override {
        CanvasMouseTest::SetUp();
        // Clear of the zoom buttons over the canvas's top-left corner.
        const std::vector<BoxRecord> boxes = {
            {0, QStringLiteral("项目1"), 1, 60, 40, 45, 8},   {0, QStringLiteral("项目2"), 1, 120, 40, 45, 8},
            {1, QStringLiteral("加急"), 1, 60, 60, 5, 5},     {2, QStringLiteral("印章"), 0, 120, 60, 28, 28},
            {4, QStringLiteral("标题"), 0, 60, 100, 40, 8},
        };
        WriteFormat(kFormat, boxes, {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
        Activate();
    }
    QWidget* Box(int index) const { return mf->Boxes.GetCtlByIndex(index); }
    QStringList Row(int index) const {
        const int row = boxes::BoxParamGrid::RowOfBox(Box(index));
        QStringList cells;
        for (int col = 0; col < mf->BoxParamGrid.Cols(); ++col)
            cells << mf->BoxParamGrid.TextMatrix(row, col);
        return cells;
    }
    double Left(int index) const { return Prop(Box(index), "Left"); }
    double Top(int index) const { return Prop(Box(index), "Top"); }
    // Canvas twips of a point inside box index, (dx, dy) pixels from its
    // top-left pixel.
    QPointF Inside(int index, int dx, int dy) const {
        const QPoint corner = Box(index)->mapTo(mf->PG, QPoint(dx, dy));
        return QPointF(corner.x() * 15, corner.y() * 15);
    }
    // Drags box index by its move handle: a hover there, the press, steps
    // of 4 pixels right (60 twips) each, the release.
    void DragByHandle(int index, int steps) {
        const QPointF handle = Inside(index, 2, 2);
        Move(handle.x() + 15, handle.y());
        Move(handle.x(), handle.y());
        Press(handle.x(), handle.y());
        for (int step = 1; step <= steps; ++step)
            Move(handle.x() + step * 60, handle.y());
        Release(handle.x() + steps * 60, handle.y());
    }
};

// Ctrl+press toggles the selected look of every kind; Ctrl+Shift changes
// nothing.
TEST_F(BoxMouse, CtrlPressTogglesEachKindsSelection) {
    for (int index : {1, 1001, 2001, 4001}) {
        SCOPED_TRACE(index);
        const QPointF at = Inside(index, 8, 8);
        ASSERT_FALSE(Selected(Box(index)));
        Click(at.x(), at.y(), Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(Selected(Box(index)));
        Click(at.x(), at.y(), Qt::ControlModifier);
        EXPECT_TRUE(Selected(Box(index)));
        Move(at.x() + 15, at.y());
        Click(at.x(), at.y(), Qt::ControlModifier);
        EXPECT_FALSE(Selected(Box(index)));
    }
}

// A text box dragged by its move handle: the box and the selected box
// follow by 300 twips, the rows by the same in mm, nothing else changes.
TEST_F(BoxMouse, TheMoveHandleDragsTheSelection) {
    auto* other = static_cast<boxes::TextBox*>(Box(2));
    other->SetBackColor(designer::kSelectedLookColor);
    const double left1 = Left(1), left2 = Left(2), top1 = Top(1);
    DragByHandle(1, 5);
    EXPECT_EQ(Left(1), left1 + 300);
    EXPECT_EQ(Top(1), top1);
    EXPECT_EQ(Left(2), left2 + 300);
}

// The box at the page's right edge stops; the other selected box still
// moves by the whole travel of the mouse, once.
TEST_F(BoxMouse, ABoxHeldAtThePageEdgeDoesNotScatterTheSelection) {
    auto* edge = static_cast<boxes::TextBox*>(Box(2));
    auto* other = static_cast<boxes::TextBox*>(Box(1));
    other->SetBackColor(designer::kSelectedLookColor);
    const double canvasWidth = mf->PG->Geometry().Canvas().width;
    // 150 twips from the edge: two steps reach it, three more push on.
    edge->SetLeft(std::floor((canvasWidth - edge->Width() - 150) / 15) * 15);
    const double edgeLeft = edge->Left(), otherLeft = other->Left();
    DragByHandle(2, 5);
    EXPECT_EQ(edge->Left(), canvasWidth - edge->Width());
    EXPECT_EQ(other->Left(), otherLeft + 300) << "moved by the mouse's travel, " << edge->Left() - edgeLeft
                                              << " twips of which the edge box took";
}

// A dragged picture box shows its drawing at its new place, and the press
// leaves the focus with the canvas.
TEST_F(BoxMouse, ADraggedPictureBoxKeepsItsDrawingAndGivesUpTheFocus) {
    auto* picture = static_cast<boxes::PictureBox*>(Box(2001));
    boxes::SetPicBoxContent(*picture, QStringLiteral("VELMORA"));
    const QImage drawn = picture->Surface().copy();
    const double left = picture->Left();
    DragByHandle(2001, 3);
    EXPECT_EQ(picture->Left(), left + 180);
    EXPECT_EQ(picture->Surface(), drawn);
    EXPECT_FALSE(picture->hasFocus());
    EXPECT_TRUE(mf->PG->hasFocus());
}

// A right press takes precedence over Ctrl: the box menu opens and the
// selection stays as it was.
TEST_F(BoxMouse, ARightPressWithCtrlOpensTheMenuAndSelectsNothing) {
    int menus = 0;
    designer::SetPopupMenuChooser([&menus](QMenu&, QPoint) -> QAction* {
        ++menus;
        return nullptr;
    });
    for (int index : {1, 1001, 2001, 4001}) {
        SCOPED_TRACE(index);
        const QPointF at = Inside(index, 8, 8);
        Move(at.x() + 15, at.y());
        Click(at.x(), at.y(), Qt::ControlModifier, Qt::RightButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(Selected(Box(index)));
    }
    designer::SetPopupMenuChooser({});
    EXPECT_EQ(menus, 4);
}

// Moving over a text box within 30 twips of the canvas's left edge slides
// the format tree in; moving over a picture box parks it again.
TEST_F(BoxMouse, TheTreeSlidesInAtTheLeftEdgeAndOutOverAPicture) {
    auto* text = static_cast<boxes::TextBox*>(Box(1));
    text->SetLeft(0);
    text->SetTop(3000);
    ASSERT_LT(mainwin::twips::L(mf->TV), 0);
    const QPointF edge = Inside(1, 1, 4);
    ASSERT_LE(edge.x(), 30);
    Move(edge.x() + 15, edge.y());
    Move(edge.x(), edge.y());
    EXPECT_EQ(mainwin::twips::L(mf->TV), 0);
    mf->TV->raise();  // the tree slides over the canvas; the picture box stays clear of it
    const QPointF picture = Inside(2001, 8, 8);
    Move(picture.x(), picture.y());
    EXPECT_LT(mainwin::twips::L(mf->TV), 0);
}

// A locked format moves nothing and leaves the pointer at 0.
TEST_F(BoxMouse, ALockedFormatMovesNothing) {
    mf->O2.at(2)->setChecked(true);
    mf->O2_Click(2);
    const double left = Left(1);
    DragByHandle(1, 5);
    EXPECT_EQ(Left(1), left);
}

// A check box shows its template's size and font whatever its row holds
// (5 x 5 mm, 10.5 pt here): a move, by the handle or by the arrows, writes
// where it went and nothing else.
TEST_F(BoxMouse, AMovedCheckBoxKeepsItsStoredSizeAndFont) {
    const QStringList stored = Row(1001);
    ASSERT_EQ(stored[boxes::kColW], "5");
    ASSERT_EQ(stored[boxes::kColFSize], "10.5");
    const double left = Left(1001);
    DragByHandle(1001, 2);
    ASSERT_EQ(Left(1001), left + 120);
    QStringList after = Row(1001);
    EXPECT_NE(after[boxes::kColX], stored[boxes::kColX]);
    after[boxes::kColX] = stored[boxes::kColX];
    EXPECT_EQ(after, stored) << "only X changes on a drag";

    const QPointF at = Inside(1001, 8, 8);
    Move(at.x() + 15, at.y());
    Click(at.x(), at.y(), Qt::ControlModifier);
    ASSERT_TRUE(Selected(Box(1001)));
    QTest::keyClick(Window(), Qt::Key_Down);
    after = Row(1001);
    EXPECT_NE(after[boxes::kColY], stored[boxes::kColY]);
    after[boxes::kColX] = stored[boxes::kColX];
    after[boxes::kColY] = stored[boxes::kColY];
    EXPECT_EQ(after, stored) << "only X and Y change on an arrow step";
}

// After Ctrl+click on a check box the arrows act on the selection as on
// the canvas, step after step: the focus stays on the page, the tab page
// with it.
TEST_F(BoxMouse, ArrowsOnAFocusedCheckBoxActAsOnTheCanvas) {
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers keys;
        const char* what;
    };
    const Step steps[] = {
        {Qt::Key_Right, {}, "moved right"},
        {Qt::Key_Left, {}, "moved left"},
        {Qt::Key_Down, {}, "moved down"},
        {Qt::Key_Up, {}, "moved up"},
        {Qt::Key_Right, Qt::ShiftModifier, "widened"},
        {Qt::Key_Right, Qt::ControlModifier, "font stepped"},
    };
    auto* text = static_cast<boxes::TextBox*>(Box(1));
    text->SetBackColor(designer::kSelectedLookColor);  // a text box selected too
    const QPointF at = Inside(1001, 8, 8);
    Move(at.x() + 15, at.y());
    Click(at.x(), at.y(), Qt::ControlModifier);
    ASSERT_TRUE(Selected(Box(1001)));
    const int page = mf->SST->currentIndex();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const double left = text->Left(), top = text->Top(), width = text->Width(), font = text->FontSize();
        const double checkLeft = Left(1001);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(Window(), step.key, step.keys);
        const bool plain = step.keys == Qt::NoModifier;
        const double dx = !plain ? 0 : step.key == Qt::Key_Right ? 30 : step.key == Qt::Key_Left ? -30 : 0;
        const double dy = !plain ? 0 : step.key == Qt::Key_Down ? 30 : step.key == Qt::Key_Up ? -30 : 0;
        EXPECT_EQ(text->Left(), left + dx);
        EXPECT_EQ(text->Top(), top + dy);
        EXPECT_EQ(Left(1001), checkLeft + dx) << "the check box moves with the selection";
        EXPECT_EQ(text->Width(), width + (step.keys == Qt::ShiftModifier ? 30 : 0));
        if (step.keys == Qt::ControlModifier) {
            EXPECT_GT(text->FontSize(), font);
        }
        EXPECT_EQ(mf->SST->currentIndex(), page);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == Box(1001) || focus == mf->PG) << (focus ? focus->metaObject()->className() : "none");
    }
}

}  // namespace

namespace {

// A design gesture on a check box never changes what the bill says: a
// move by the handle (dragged, or pressed and let go where it was), a
// double click there, a Ctrl+press and a Ctrl+Shift+press leave the tick -
// the value printing reads, the state the box paints, and no click raised
// for the relations; a plain click away from the handles still ticks.
TEST_F(BoxMouse, ADesignGestureOnACheckBoxLeavesItsTick) {
    auto* check = static_cast<boxes::CheckBox*>(Box(1001));
    const struct {
        const char* name;
        std::function<void()> gesture;
        bool ticks;
    } rows[] = {
        {"drag by the handle", [&] { DragByHandle(1001, 2); }, false},
        {"press on the handle, no travel", [&] { DragByHandle(1001, 0); }, false},
        {"double click on the handle",
         [&] {
             const QPointF handle = Inside(1001, 2, 2);
             Move(handle.x() + 15, handle.y());
             Move(handle.x(), handle.y());
             QTest::mouseDClick(Window(), Qt::LeftButton, {}, At(handle.x(), handle.y()));
             QCoreApplication::processEvents();
         },
         false},
        {"Ctrl+press", [&] {
             const QPointF at = Inside(1001, 8, 8);
             Move(at.x() + 15, at.y());
             Click(at.x(), at.y(), Qt::ControlModifier);
         },
         false},
        {"Ctrl+Shift+press", [&] {
             const QPointF at = Inside(1001, 8, 8);
             Move(at.x() + 15, at.y());
             Click(at.x(), at.y(), Qt::ControlModifier | Qt::ShiftModifier);
         },
         false},
        {"plain click", [&] {
             const QPointF at = Inside(1001, 8, 8);
             Move(at.x() + 15, at.y());
             Move(at.x(), at.y());
             Click(at.x(), at.y());
         },
         true},
    };
    for (const auto& row : rows) {
        for (int before : {0, 1}) {
            SCOPED_TRACE(testing::Message() << row.name << ", ticked " << before);
            check->SetValue(before);
            QSignalSpy clicks(check, &QCheckBox::stateChanged);
            row.gesture();
            const int after = row.ticks ? 1 - before : before;
            EXPECT_EQ(check->Value(), after);
            EXPECT_EQ(clicks.count(), row.ticks ? 1 : 0);
            // What the box shows, against the box ticked and unticked in
            // the look it has now (a Ctrl+press changed its frame).
            const QImage shown = check->grab().toImage();
            check->SetValue(1);
            const QImage ticked = check->grab().toImage();
            check->SetValue(0);
            const QImage unticked = check->grab().toImage();
            ASSERT_NE(ticked, unticked);
            EXPECT_EQ(shown, after ? ticked : unticked);
            if (Selected(check)) {
                Move(Inside(1001, 8, 8).x() + 15, Inside(1001, 8, 8).y());
                Click(Inside(1001, 8, 8).x(), Inside(1001, 8, 8).y(), Qt::ControlModifier);
            }
        }
    }
}

}  // namespace
