// The canvas's own mouse: the rubber band and its 100-twip steps, a press
// that clears or keeps the selection, the lines found by the canvas's hit
// test (hover, press, drag by an end), the release that ends a drag, the
// arrow keys once the canvas was pressed. Judged by the boxes' own twips
// and looks, the band's place and the canvas's pointer.
#include "canvas_mouse_support.h"

#include "boxes/line_box.h"
#include "boxes/text_box.h"

#include <QRubberBand>

namespace {

using namespace openfmt;
using canvasmouse::CanvasMouseTest;

const QString kFormat = QStringLiteral("鼠标单");
const QString kArrowKeysTip =
    QStringLiteral("箭头键->移动位置，Shift+箭头键->改变控件大小，Ctrl+箭头键->改变字体大小！");
const QString kLineTip = QStringLiteral("提示：按住鼠标左键(别松开),拖动鼠标,即可拖动本线条。");

class CanvasMouse : public CanvasMouseTest {
protected:
    void SetUp() override {
        CanvasMouseTest::SetUp();
        // Clear of the zoom buttons over the canvas's top-left corner.
        std::vector<BoxRecord> boxes = {{0, QStringLiteral("项目1"), 1, 60, 40, 45, 8},
                                        {0, QStringLiteral("项目2"), 1, 120, 40, 45, 8},
                                        // One pixel wide (its width is the size column).
                                        {3, QStringLiteral("线条"), 0, 60, 80, 160, 80, 1}};
        WriteFormat(kFormat, boxes, {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
        Activate();
        box1 = mf->TT.at(1);
        box2 = mf->TT.at(2);
        line = mf->LN.at(3001);
    }
    static void Select(boxes::TextBox* box) { box->SetBackColor(designer::kSelectedLookColor); }
    double LineY() const { return line->Y1(); }
    double LineMidX() const { return (line->X1() + line->X2()) / 2; }

    boxes::TextBox* box1 = nullptr;
    boxes::TextBox* box2 = nullptr;
    boxes::LineBox* line = nullptr;
};

// The band moves, and the selection is worked out, only once the mouse is
// more than 100 twips from the band's moving corner: 6 pixels are 90, 7
// pixels 105. The band ends on the box's corner: edges count.
TEST_F(CanvasMouse, TheBandFollowsOnlyBeyondAHundredTwips) {
    struct Case {
        int pixels;
        bool bandShown;
    };
    for (const Case c : {Case{6, false}, Case{7, true}}) {
        SCOPED_TRACE(c.pixels);
        // The box's corner on whole pixels, inside the box or on its edge.
        const double left = std::ceil(box1->Left() / 15) * 15, top = std::ceil(box1->Top() / 15) * 15;
        const double step = c.pixels * 15;
        const double x = left - step, y = top - step;
        ASSERT_TRUE(Bare(x, y));
        Press(x, y);
        Move(left, top);
        EXPECT_EQ(mf->Band->isVisible(), c.bandShown);
        EXPECT_EQ(Selected(box1), c.bandShown);
        if (c.bandShown) {
            EXPECT_EQ(mf->Band->geometry().topLeft(), mf->PG->mapFrom(mf.data(), At(x, y)));
        }
        Release(left, top);
        EXPECT_FALSE(mf->Band->isVisible()) << "the release takes the band away";
        EXPECT_EQ(mf->PG->toolTip(), kArrowKeysTip);
        EXPECT_EQ(mf->PGMousePointer, 0);
    }
}

// Mid-drag the band shows over the page and the boxes, as the window
// paints it; after the release the same pixels show the page again.
TEST_F(CanvasMouse, TheBandIsSeenMidDragAndGoneAfterIt) {
    const double x = box1->Left() - 300, y = box1->Top() - 300;
    const QImage before = mf->PG->grab().toImage();
    Press(x, y);
    Move(box2->Left() + 600, box2->Top() + 300);
    ASSERT_TRUE(mf->Band->isVisible());
    const QRect band = mf->Band->geometry();
    const QImage during = mf->PG->grab().toImage();
    Release(box2->Left() + 600, box2->Top() + 300);
    const QImage after = mf->PG->grab().toImage();
    int changed = 0;
    for (int px = band.left(); px <= band.right(); ++px)
        changed += during.pixel(px, band.top()) != before.pixel(px, band.top());
    EXPECT_GT(changed, band.width() / 2) << "the band's top edge is drawn";
    for (int px = band.left(); px <= band.right(); ++px)
        EXPECT_EQ(after.pixel(px, band.top()), before.pixel(px, band.top())) << px;
}

// A plain press on the bare page clears the selection; Ctrl keeps it.
TEST_F(CanvasMouse, APlainPressClearsTheSelectionAndCtrlKeepsIt) {
    const double x = box2->Left() + box2->Width() + 600, y = box2->Top() + 1500;
    ASSERT_TRUE(Bare(x, y));
    for (const auto& [keys, kept] : {std::pair(Qt::KeyboardModifiers(Qt::ControlModifier), true),
                                     std::pair(Qt::KeyboardModifiers(), false)}) {
        Select(box1);
        Click(x, y, keys);
        EXPECT_EQ(Selected(box1), kept);
    }
}

// A Ctrl drag adds the boxes under the band; Shift and Ctrl+Shift replace.
TEST_F(CanvasMouse, CtrlAddsToTheSelectionAndOtherKeysReplaceIt) {
    const double x = box1->Left() - 150, y = box1->Top() - 150;
    struct Case {
        Qt::KeyboardModifiers keys;
        bool otherKept;
    };
    for (const Case c : {Case{Qt::ControlModifier, true}, Case{Qt::ShiftModifier, false},
                         Case{Qt::ControlModifier | Qt::ShiftModifier, false}}) {
        SCOPED_TRACE(int(c.keys));
        Select(box2);
        Press(x, y, c.keys);
        Move(box1->Left() + 30, box1->Top() + 30, c.keys);
        Release(box1->Left() + 30, box1->Top() + 30, c.keys);
        EXPECT_TRUE(Selected(box1));
        EXPECT_EQ(Selected(box2), c.otherKept);
        box1->SetBackColor(0xFFFFFF);
    }
}

// The release of a band drag may go elsewhere (another window took the
// mouse): the band goes all the same once the canvas sees the button up.
TEST_F(CanvasMouse, ABandWhoseReleaseWentElsewhereIsRemoved) {
    const double x = box1->Left() - 150, y = box1->Top() - 150;
    Press(x, y);
    Move(x + 600, y + 600);
    ASSERT_TRUE(mf->Band->isVisible());
    QWidget other;
    other.resize(100, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTest::mouseRelease(other.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    Move(x + 700, y + 700);
    EXPECT_FALSE(mf->Band->isVisible());
}

// Lines take no mouse of their own: the canvas's hit test finds them.
TEST_F(CanvasMouse, TheCanvasFindsTheLineUnderThePointer) {
    EXPECT_TRUE(line->testAttribute(Qt::WA_TransparentForMouseEvents));
    struct Case {
        double x, y;
        int pointer;
    };
    const Case cases[] = {
        {line->X1(), LineY(), 5},
        {line->X2(), LineY(), 8},
        {LineMidX(), LineY(), 2},
        {LineMidX(), LineY() + 15, 2},  // within 30 twips of a one-pixel line
        {LineMidX(), LineY() + 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Move(LineMidX(), LineY() + 900);  // away first: the body's pointer needs pointer 0
        Move(c.x, c.y);
        EXPECT_EQ(mf->PGMousePointer, c.pointer);
        EXPECT_EQ(mf->HoverLine.data(), c.pointer ? line : nullptr);
        if (c.pointer) {
            EXPECT_EQ(mf->PG->toolTip(), kLineTip);
        }
    }
}

// A plain press on a line's body selects that line alone; Ctrl toggles it
// and keeps the rest.
TEST_F(CanvasMouse, APressOnALinesBodySelectsIt) {
    Select(box1);
    Move(LineMidX(), LineY());
    ASSERT_EQ(mf->PGMousePointer, 2);
    Click(LineMidX(), LineY());
    EXPECT_TRUE(Selected(line));
    EXPECT_FALSE(Selected(box1));

    Select(box1);
    Move(LineMidX(), LineY() + 900);  // a move to the same point is no move
    Move(LineMidX(), LineY());
    Click(LineMidX(), LineY(), Qt::ControlModifier);
    EXPECT_FALSE(Selected(line)) << "Ctrl toggles the selected line off";
    EXPECT_TRUE(Selected(box1));
}

// A line's end dragged by 20 pixels moves that end alone by 300 twips, and
// the row holds the new place.
TEST_F(CanvasMouse, DraggingALinesEndMovesThatEnd) {
    const double x1 = line->X1(), x2 = line->X2(), y = LineY();
    Move(x2, y);
    ASSERT_EQ(mf->PGMousePointer, 8);
    Press(x2, y);
    for (int step = 1; step <= 5; ++step)
        Move(x2 + step * 60, y);
    Release(x2 + 300, y);
    EXPECT_EQ(line->X1(), x1);
    EXPECT_EQ(line->X2(), x2 + 300);
    EXPECT_EQ(line->Y2(), y);
    EXPECT_EQ(mf->PGMousePointer, 0);
}

// A locked format has no lines to take hold of: any lock value but 0, the
// grey (2) one too.
TEST_F(CanvasMouse, ALockedFormatShowsNoLinePointer) {
    for (int lock : {1, 2}) {
        SCOPED_TRACE(lock);
        mainwin::SetCheckValue(mf->O2.at(2), lock);
        Move(LineMidX() + 15 * lock, LineY());  // a new point: a move the canvas sees
        EXPECT_EQ(mf->PGMousePointer, 0);
        EXPECT_EQ(mf->HoverLine.data(), nullptr);
    }
}

// The press gives the canvas the focus: the arrows move the selection.
TEST_F(CanvasMouse, ThePressedCanvasTakesTheArrowKeys) {
    const double x = box1->Left() - 150, y = box1->Top() - 150;
    Press(x, y);
    Move(box1->Left() + 30, box1->Top() + 30);
    Release(box1->Left() + 30, box1->Top() + 30);
    ASSERT_TRUE(Selected(box1));
    EXPECT_TRUE(mf->PG->hasFocus());
    const double left = box1->Left();
    QTest::keyClick(mf->PG, Qt::Key_Right);
    EXPECT_EQ(box1->Left(), left + 10);
}

}  // namespace
