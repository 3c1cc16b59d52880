// The arrow keys on the open format's boxes, as the user presses them in a
// text box's editor: the selection moves, resizes or steps its font, the
// rows hold the new mm, and the key still reaches the editor.
#include "open_format_fixture.h"

#include "boxes/box_param_columns.h"
#include "boxes/canvas_scale.h"
#include "boxes/page_geometry.h"
#include "mainwin/designer/mf_designer_calls.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

using namespace openfmt;

const QString kBill = QStringLiteral("收款单");

// The tests split two roles between two text boxes: box 1 has the keyboard focus and box 2 has the
// selected look. A key pressed in box 1's editor must therefore show its effect on box 2 and leave
// box 1's row as it was.
class BoxKeysTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        std::vector<BoxRecord> records = TextBoxes(2);
        // The font size is fixed so that the Ctrl+Right test has a known start: 9 plus half a
        // point is the 9.5 it expects.
        records[1].fSize = 9;
        WriteFormat(kBill, records);
        store::WriteProgramState(kBill, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kBill);
        QApplication::setActiveWindow(mf);
        // Qt gives a widget the keyboard focus only within the active window, so Prepare() must
        // not run before this wait succeeds.
        ASSERT_TRUE(QTest::qWaitForWindowActive(mf));
        Prepare();
    }
    // Box 2 selected; the keys go to box 1's editor.
    void Prepare() {
        mainwin::calls::SetCtlLook(Box(2), false);
        Box(1)->setFocus(Qt::MouseFocusReason);
        editor = Box(1)->Editor();
        ASSERT_NE(editor, nullptr);
        Box(1)->SetText(QStringLiteral("abc"));
        // With the caret at the end of "abc", at position 3, a single Left that reaches the editor
        // leaves it at 2.
        editor->moveCursor(QTextCursor::End);
        // The rows are read last, once text, focus and selection are set, so a later difference
        // comes from the key under test.
        before1 = Row(1);
        before2 = Row(2);
    }
    boxes::TextBox* Box(int index) const { return mf->TT.at(index); }
    int RowOf(int index) const { return boxes::BoxParamGrid::RowOfBox(Box(index)); }
    // Reads the whole row, so a comparison with a snapshot also catches a change in a column the
    // key should not touch.
    QStringList Row(int index) const {
        QStringList cells;
        for (int col = 0; col < mf->BoxParamGrid.Cols(); ++col)
            cells << mf->BoxParamGrid.TextMatrix(RowOf(index), col);
        return cells;
    }
    double ScreenScale() const { return *boxes::CanvasScaleOf(mf->Boxes).screenScale; }
    // Gives the text a cell should hold for a length in twips, using the canvas's screen scale at
    // the time of the call.
    QString Mm(double twips) const { return platform::NumText(boxes::TwipsToMm(twips, ScreenScale())); }

    QPlainTextEdit* editor = nullptr;
    QStringList before1, before2;
};

TEST_F(BoxKeysTest, AnArrowMovesTheSelectionAndStillMovesTheCaret) {
    const double left = Box(2)->Left();
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(editor->textCursor().position(), 2) << "the editor saw the key";
    EXPECT_EQ(Box(2)->Left(), left - 10);
    QStringList expected = before2;
    expected[boxes::kColX] = Mm(left - 10);
    EXPECT_EQ(Row(2), expected) << "only X changes";
    EXPECT_EQ(Row(1), before1) << "the box typed in is not selected";
}

TEST_F(BoxKeysTest, ShiftRightWidensTheSelection) {
    const double width = Box(2)->Width();
    QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Box(2)->Width(), width + 10);
    QStringList expected = before2;
    expected[boxes::kColW] = Mm(width + 10);
    EXPECT_EQ(Row(2), expected);
}

TEST_F(BoxKeysTest, CtrlRightStepsTheFontByHalfAPointAtTheZoom) {
    mf->ZoomPage(0.1);
    // Run again after the zoom, so that the focus, the editor pointer and both snapshots belong to
    // the zoomed page.
    Prepare();
    const double zoom = *boxes::CanvasScaleOf(mf->Boxes).zoomRatio;
    // At a zoom of 1 the shown and the stored font size would be equal, and the two checks below
    // could not tell them apart.
    ASSERT_NE(zoom, 1.0);
    QTest::keyClick(editor, Qt::Key_Right, Qt::ControlModifier);
    // The box carries the zoomed size and the row the unzoomed one: at a zoom of 2 that would be
    // 19 on the box and 9.5 in the row.
    EXPECT_DOUBLE_EQ(Box(2)->FontSize(), 9.5 * zoom);
    EXPECT_EQ(mf->BoxParamGrid.TextMatrix(RowOf(2), boxes::kColFSize), "9.5");
}

TEST_F(BoxKeysTest, NothingMovesWhileTheFormatIsLocked) {
    mf->O2.at(2)->setChecked(true);
    const double left = Box(2)->Left();
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Box(2)->Left(), left);
    // Comparing the whole row covers the Shift press too, since a changed width would not show in
    // Left.
    EXPECT_EQ(Row(2), before2);
}

}  // namespace
