// Moving and resizing as plain arithmetic: the handles and their pointers,
// the drag threshold and anchor, one box's move and resize, the arrow keys.
#include "designer/move_resize.h"

#include "designer/box_key_down.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace designer;
using Step = BoxMouseOutcome::Step;

// A box of 1000 x 300 twips at (2000, 1000), not locked, resizable.
BoxMouseInput Over(double x, double y, int button = 0, int pointer = kPointerDefault) {
    BoxMouseInput in;
    in.button = button;
    in.x = x;
    in.y = y;
    // x and y count from the box's corner, and left and top turn them into canvas coordinates: the
    // point (50, 50) is (2050, 1050) on the canvas.
    in.left = 2000;
    in.top = 1000;
    in.width = 1000;
    in.height = 300;
    in.pointer = pointer;
    return in;
}

struct HoverCase {
    const char* what;
    // x and y are relative to the box. The size varies so that the two handles can be made to
    // overlap.
    double x, y, width, height;
    int button;
    bool resizable;
    std::optional<int> pointer;  // nullopt: nothing changes
};

// The handles are squares of 100 twips, the move handle at the top left and the resize handle at
// the bottom right, with their inner edges left out. On the 1000 x 300 box the first ends before x
// 100 and the second starts after x 900 and y 200. On the 150 x 150 box the second starts after
// 50, so (90, 90) lies in both.
const HoverCase kHoverCases[] = {
    {"move handle", 99, 99, 1000, 300, 0, true, kPointerSizeAll},
    {"move handle's edge is outside it", 100, 50, 1000, 300, 0, true, kPointerIBeam},
    {"resize handle", 901, 201, 1000, 300, 0, true, kPointerSizeNWSE},
    {"resize handle's edge is outside it", 900, 250, 1000, 300, 0, true, kPointerIBeam},
    {"elsewhere", 500, 150, 1000, 300, 0, true, kPointerIBeam},
    {"squares overlap: the move handle wins", 90, 90, 150, 150, 0, true, kPointerSizeAll},
    {"squares overlap outside the move handle", 120, 120, 150, 150, 0, true, kPointerSizeNWSE},
    {"the right button hovers too", 950, 250, 1000, 300, 2, true, kPointerSizeNWSE},
    {"left and right together hover", 50, 50, 1000, 300, 3, true, kPointerSizeAll},
    {"check box: move handle", 50, 50, 1000, 300, 0, false, kPointerSizeAll},
    {"check box: resize corner changes nothing", 950, 250, 1000, 300, 0, false, std::nullopt},
};

TEST(BoxMouseMoveTest, HoverSetsPointerTooltipAndAnchor) {
    // No row uses button 1. Every other value here, even 3 for left and right together, counts as
    // hovering; only the left button by itself drags.
    for (const HoverCase& c : kHoverCases) {
        SCOPED_TRACE(c.what);
        BoxMouseInput in = Over(c.x, c.y, c.button, 7);
        in.width = c.width;
        in.height = c.height;
        in.resizable = c.resizable;
        DragAnchor anchor;
        // Four distinct marks, so an anchor that was left alone can be told from one that was
        // reset or set again.
        anchor.Set(1, 2, 3, 4);
        const DragAnchor before = anchor;
        const BoxMouseOutcome out = BoxMouseMove(in, anchor);
        EXPECT_EQ(out.step, Step::None);
        EXPECT_EQ(out.pointer, c.pointer);
        // No pointer means no change at all: the tip stays unset and the anchor keeps its marks.
        if (!c.pointer) {
            EXPECT_FALSE(out.tooltip);
            EXPECT_EQ(anchor.x, before.x);
            EXPECT_EQ(anchor.canvasX, before.canvasX);
            continue;
        }
        const QString tip = *c.pointer == kPointerSizeAll     ? MoveHandleTip()
                            : *c.pointer == kPointerSizeNWSE ? ResizeHandleTip()
                                                              : TypingTip();
        EXPECT_EQ(out.tooltip, tip);
        // Hovering keeps the anchor ready for a drag that may start at any moment. It holds the
        // mouse twice, relative to the box and on the canvas, because a move and a resize need
        // different ones of the two.
        EXPECT_EQ(anchor.x, qint32(c.x));
        EXPECT_EQ(anchor.y, qint32(c.y));
        EXPECT_EQ(anchor.canvasX, 2000 + c.x);
        EXPECT_EQ(anchor.canvasY, 1000 + c.y);
    }
}

TEST(BoxMouseMoveTest, TheTooltipsAreTheDesignersTexts) {
    EXPECT_EQ(MoveHandleTip(), QStringLiteral("提示：按住鼠标左键(别松开),拖动鼠标,即可移动本输入框位置。"));
    EXPECT_EQ(ResizeHandleTip(), QStringLiteral("提示：按住鼠标左键(别松开),拖动鼠标,即可改变本输入框大小。"));
    EXPECT_EQ(TypingTip(), QStringLiteral("提示：点击鼠标左键,可以输入内容。"));
}

TEST(BoxMouseMoveTest, ALockedFormatShowsTheDefaultPointerAndNeverSteps) {
    // The point lies on the move handle and the pointer says move, so without the lock button 0
    // would set a tip and an anchor. The lock answers both buttons alike, with the default pointer
    // and no step.
    for (int button : {0, 1}) {
        BoxMouseInput in = Over(50, 50, button, kPointerSizeAll);
        in.locked = 1;
        DragAnchor anchor;
        const BoxMouseOutcome out = BoxMouseMove(in, anchor);
        EXPECT_EQ(out.pointer, kPointerDefault);
        EXPECT_FALSE(out.tooltip);
        EXPECT_EQ(out.step, Step::None);
    }
}

struct DragCase {
    const char* what;
    // The pointer left by the last hover decides what a drag does; the position during the drag
    // does not.
    int pointer;
    double x, y;  // box-relative, after an anchor at (50, 50)
    Step step;
    qint32 dx, dy;
};

// The threshold is tested per axis, and one axis beyond 12 twips is enough for a step that then
// takes both: 5 across and 13 up gives (5, -13). It is tested before rounding, so 12.5 passes and
// only then becomes a dx of 12.
const DragCase kDragCases[] = {
    {"12 twips right: nothing", kPointerSizeAll, 62, 50, Step::None, 0, 0},
    {"13 twips right: a step of 13", kPointerSizeAll, 63, 50, Step::Move, 13, 0},
    {"12 twips up and left: nothing", kPointerSizeAll, 38, 38, Step::None, 0, 0},
    {"13 twips up: a step of 13 and the small x too", kPointerSizeAll, 55, 37, Step::Move, 5, -13},
    {"resize handle: a resize", kPointerSizeNWSE, 80, 70, Step::Resize, 30, 20},
    {"typing pointer: nothing", kPointerIBeam, 400, 50, Step::None, 0, 0},
    {"half a twip rounds to even", kPointerSizeAll, 62.5, 50, Step::Move, 12, 0},
};

TEST(BoxMouseMoveTest, ALeftDragStepsOnlyBeyondTwelveTwips) {
    for (const DragCase& c : kDragCases) {
        SCOPED_TRACE(c.what);
        DragAnchor anchor;
        // A hover with no button down sets the anchor at (50, 50), as the mouse does on its way to
        // a drag.
        BoxMouseMove(Over(50, 50), anchor);
        const BoxMouseOutcome out = BoxMouseMove(Over(c.x, c.y, 1, c.pointer), anchor);
        EXPECT_EQ(out.step, c.step);
        EXPECT_EQ(out.dx, c.dx);
        EXPECT_EQ(out.dy, c.dy);
        // The pointer has to survive the drag, since the next step reads it again to know whether
        // to move or resize.
        EXPECT_FALSE(out.pointer) << "a drag leaves the pointer";
    }
}

// The box under the mouse follows it, so its box-relative point stays; the
// anchor's box-relative point stays too, and the next step is measured from
// where this one ended.
TEST(BoxMouseMoveTest, ADragByTheMoveHandleKeepsItsAnchor) {
    DragAnchor anchor;
    BoxMouseMove(Over(50, 50), anchor);
    BoxMouseInput in = Over(80, 50, 1, kPointerSizeAll);
    EXPECT_EQ(BoxMouseMove(in, anchor).dx, 30);
    // Only the canvas half of the anchor moved on, from 2050 to 2080; the point inside the box is
    // the one that was grabbed.
    EXPECT_EQ(anchor.x, 50);
    // The box moved by 30; the mouse 5 further on is 55 inside it.
    in.left += 30;
    in.x = 55;
    EXPECT_EQ(BoxMouseMove(in, anchor).step, Step::None);
    // The mouse is now at 2030 + 70 = 2100 on the canvas and the last step ended at 2080, hence
    // 20. The 5 twips refused before are part of it, so slow movement adds up and is not lost.
    in.x = 70;
    EXPECT_EQ(BoxMouseMove(in, anchor).dx, 20);
}

// Held at the canvas edge the box stays, and the mouse runs on inside it:
// each step asks only for the travel since the last one, so the rest of the
// selection moves by the mouse's travel and nothing more.
TEST(BoxMouseMoveTest, ABoxHeldAtTheEdgeAsksOnlyTheTravelSinceTheLastStep) {
    DragAnchor anchor;
    BoxMouseMove(Over(50, 50), anchor);
    qint32 total = 0;
    // The box stays at 2000 throughout, so only the mouse's own x grows. Measured from the grabbed
    // point the steps would be 20, 40, 60 and so on, 2400 in all; measured from the last canvas
    // position each is 20.
    for (int k = 1; k <= 15; ++k) {
        const BoxMouseOutcome out = BoxMouseMove(Over(50 + 20 * k, 50, 1, kPointerSizeAll), anchor);
        ASSERT_EQ(out.step, Step::Move);
        EXPECT_EQ(out.dx, 20) << "step " << k;
        total += out.dx;
    }
    EXPECT_EQ(total, 300);
}

TEST(BoxMouseMoveTest, AResizeStepAnchorsAgainWhereTheMouseIs) {
    DragAnchor anchor;
    BoxMouseMove(Over(950, 250), anchor);
    BoxMouseInput in = Over(990, 260, 1, kPointerSizeNWSE);
    EXPECT_EQ(BoxMouseMove(in, anchor).step, Step::Resize);
    // In a resize the box's corner stays put and the mouse moves within the box, so the
    // box-relative anchor has to follow it. Left at 950, the next call would count the first 40
    // twips a second time.
    EXPECT_EQ(anchor.x, 990);
    EXPECT_EQ(anchor.y, 260);
    in.x = 1000;  // 10 more: below the threshold from the new anchor
    EXPECT_EQ(BoxMouseMove(in, anchor).step, Step::None);
}

// Lines get canvas coordinates from the canvas: no hover of their own; a
// drag steps from the anchor the hit test set and anchors again.
TEST(BoxMouseMoveTest, ALineDragsFromTheHitTestsAnchor) {
    // SetDragStart, DragStartAnchor and DragStart all work on one shared anchor, so what the hit
    // test stores is what the drag measures from, and the drag's new anchor can be read back
    // through DragStart.
    SetDragStart(QPoint(5000, 2000));
    BoxMouseInput in;
    in.isLine = true;
    in.button = 0;
    // Far from the anchor, so a hover that wrongly stepped or set the anchor would show.
    in.x = 7000;
    in.y = 7000;
    DragAnchor& anchor = DragStartAnchor();
    BoxMouseOutcome out = BoxMouseMove(in, anchor);
    EXPECT_EQ(out.step, Step::None);
    EXPECT_FALSE(out.pointer);
    EXPECT_EQ(DragStart(), QPoint(5000, 2000)) << "hovering a line sets no anchor";
    in.button = 1;
    // Exactly 12 twips from the anchor, which is still no step. The next point is 13.4 away and
    // steps by 13.
    in.x = 5012;
    in.y = 2000;
    EXPECT_EQ(BoxMouseMove(in, anchor).step, Step::None);
    in.x = 5013.4;
    in.y = 1990;
    out = BoxMouseMove(in, anchor);
    EXPECT_EQ(out.step, Step::Move);
    EXPECT_EQ(out.dx, 13);
    EXPECT_EQ(out.dy, -10);
    // The new anchor is in whole twips, 5013 and not 5013.4, in keeping with the step of 13 that
    // was handed out.
    EXPECT_EQ(DragStart(), QPoint(5013, 1990));
}

// ---- One box ------------------------------------------------------------------

const CanvasExtent kCanvas{10000, 5000};

// Leaves selected and boxIndex at their defaults; the resize and move arithmetic below is given
// only kind, position and size.
PlainBox Rect(int kind, double left, double top, double width, double height) {
    PlainBox box;
    box.kind = kind;
    box.left = left;
    box.top = top;
    box.width = width;
    box.height = height;
    return box;
}

struct ResizeCase {
    const char* what;
    int kind;
    double left, top, width, height;
    // dw and dh are changes in size, not new sizes.
    double dw, dh;
    double endWidth, endHeight;
};

// Each size is held between 0 and the room left on the 10000 x 5000 canvas. A box at left 8500 has
// 1500 twips of room, so 1495 + 10 stops at 1500; one of width 5 shrunk by 10 stops at 0 instead
// of going negative. Fractions pass through: 100.4 + 10 is 110.4.
const ResizeCase kResizeCases[] = {
    {"wider", kKindText, 1000, 1000, 1500, 300, 10, 0, 1510, 300},
    {"Shift+Left on a box 5 wide", kKindText, 1000, 1000, 5, 300, -10, 0, 0, 300},
    {"Shift+Up on a box 5 high", kKindLabel, 1000, 1000, 300, 5, 0, -10, 300, 0},
    {"not beyond the right edge", kKindPicture, 8500, 1000, 1495, 300, 10, 0, 1500, 300},
    {"not beyond the bottom edge", kKindText, 1000, 4700, 300, 300, 0, 500, 300, 300},
    {"a fraction of the old size stays", kKindText, 1000, 1000, 100.4, 200.6, 10, -10, 110.4, 190.6},
    {"a check box is never resized", kKindCheck, 1000, 1000, 300, 300, 100, 100, 300, 300},
    {"a label grows", kKindLabel, 0, 0, 300, 300, 100, 200, 400, 500},
};

TEST(ResizedBoxTest, TheSizeStaysWholeTwipsApartPositiveAndOnTheCanvas) {
    for (const ResizeCase& c : kResizeCases) {
        SCOPED_TRACE(c.what);
        const PlainBox box = Rect(c.kind, c.left, c.top, c.width, c.height);
        const PlainBox out = ResizedBox(box, c.dw, c.dh, kCanvas);
        EXPECT_DOUBLE_EQ(out.width, c.endWidth);
        EXPECT_DOUBLE_EQ(out.height, c.endHeight);
        // A resize changes the right and bottom edges only, even where a limit cuts it short.
        EXPECT_EQ(out.left, c.left);
        EXPECT_EQ(out.top, c.top);
    }
}

TEST(MovedBoxTest, ABoxStaysOnTheCanvasTheLowerBoundFirst) {
    struct Case {
        const char* what;
        double left, width;
        double dx;
        double endLeft;
    };
    // The left edge is raised to 0 first and then lowered to canvas width minus box width, so the
    // second limit wins when they conflict. A box of 12000 on a canvas of 10000 goes from 0 to 100
    // and then to -2000, which lines up its right edge with the canvas.
    const Case cases[] = {
        {"inside", 1000, 1500, 200, 1200},
        {"against the left edge", 100, 1500, -300, 0},
        {"against the right edge", 8000, 1500, 1000, 8500},
        {"wider than the canvas", 0, 12000, 100, -2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A check box will do here: it cannot be resized, but it moves like any other box.
        const PlainBox out = MovedBox(Rect(kKindCheck, c.left, 100, c.width, 300), c.dx, 0, kCanvas, 0);
        EXPECT_EQ(out.left, c.endLeft);
        EXPECT_EQ(out.width, c.width);
    }
}

struct Participation {
    int kind;
    bool selected;
    // boxIndex is the box's own number and index that of the box under the mouse, with -1 for
    // none.
    qint32 boxIndex, index;
    bool moves, resizes;
};

TEST(TakesPartTest, SelectedOrUnderTheMouse) {
    // Being selected or being the box under the mouse is enough to take part. Check boxes and
    // lines take part in moves only, so a mixed selection can be resized without touching them.
    const Participation cases[] = {
        {kKindText, true, 1, -1, true, true},     {kKindText, false, 1, -1, false, false},
        {kKindText, false, 1, 1, true, true},     {kKindCheck, true, 1001, -1, true, false},
        {kKindCheck, false, 1001, 1001, true, false}, {kKindPicture, true, 2001, -1, true, true},
        {kKindLine, true, 3001, -1, true, false}, {kKindLabel, false, 4002, 4002, true, true},
        {kKindLabel, false, 4002, 4001, false, false},
    };
    for (const Participation& c : cases) {
        SCOPED_TRACE(c.boxIndex);
        PlainBox box;
        box.kind = c.kind;
        box.selected = c.selected;
        box.boxIndex = c.boxIndex;
        EXPECT_EQ(TakesPartInMove(box, c.index), c.moves);
        EXPECT_EQ(TakesPartInResize(box, c.index), c.resizes);
    }
}

// ---- Keys -----------------------------------------------------------------

struct KeyCase {
    // dx and dy hold the step of a move or a resize; points is used for font steps only.
    int key, shift, locked;
    BoxKeyStep::Kind kind;
    qint32 dx, dy;
    double points;
};

// Shift 0 moves, 1 resizes and 2 steps the font, where left and up make it smaller and right and
// down larger. The value must match exactly: 3, Shift with Ctrl, does neither of the two.
const KeyCase kKeyCases[] = {
    {kKeyLeft, 0, 0, BoxKeyStep::Kind::Move, -10, 0, 0},
    {kKeyUp, 0, 0, BoxKeyStep::Kind::Move, 0, -10, 0},
    {kKeyRight, 0, 0, BoxKeyStep::Kind::Move, 10, 0, 0},
    {kKeyDown, 0, 0, BoxKeyStep::Kind::Move, 0, 10, 0},
    {kKeyLeft, 1, 0, BoxKeyStep::Kind::Resize, -10, 0, 0},
    {kKeyDown, 1, 0, BoxKeyStep::Kind::Resize, 0, 10, 0},
    {kKeyLeft, 2, 0, BoxKeyStep::Kind::Font, 0, 0, -0.5},
    {kKeyUp, 2, 0, BoxKeyStep::Kind::Font, 0, 0, -0.5},
    {kKeyRight, 2, 0, BoxKeyStep::Kind::Font, 0, 0, 0.5},
    {kKeyDown, 2, 0, BoxKeyStep::Kind::Font, 0, 0, 0.5},
    {kKeyRight, 0, 1, BoxKeyStep::Kind::None, 0, 0, 0},  // locked
    {kKeyRight, 2, 1, BoxKeyStep::Kind::None, 0, 0, 0},
    {kKeyRight, 0, 2, BoxKeyStep::Kind::Move, 10, 0, 0},  // only 1 locks
    {kKeyRight, 4, 0, BoxKeyStep::Kind::None, 0, 0, 0},  // Alt
    {kKeyRight, 3, 0, BoxKeyStep::Kind::None, 0, 0, 0},  // Shift+Ctrl
    {36, 0, 0, BoxKeyStep::Kind::None, 0, 0, 0},         // Home
    {65, 1, 0, BoxKeyStep::Kind::None, 0, 0, 0},         // Shift+A
};

TEST(BoxKeyDownTest, ArrowsMoveResizeOrStepTheFont) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(testing::Message() << c.key << " shift " << c.shift << " locked " << c.locked);
        // The targets write their calls down as text, so one comparison catches a wrong target, a
        // wrong amount and a second call alike.
        std::vector<QString> calls;
        const BoxKeyTargets targets{
            .moveSelected = [&](qint32 dx, qint32 dy) { calls.push_back(QStringLiteral("move %1 %2").arg(dx).arg(dy)); },
            .resizeSelected = [&](qint32 dw,
                                  qint32 dh) { calls.push_back(QStringLiteral("resize %1 %2").arg(dw).arg(dh)); },
            .shiftFontSize = [&](double points) { calls.push_back(QStringLiteral("font %1").arg(points)); },
        };
        const bool stepped = BoxKeyDown(c.key, c.shift, c.locked, targets);
        // Stays empty for a key that does nothing, and the check below then demands that no target
        // was called at all.
        QString expected;
        switch (c.kind) {
        case BoxKeyStep::Kind::Move: expected = QStringLiteral("move %1 %2").arg(c.dx).arg(c.dy); break;
        case BoxKeyStep::Kind::Resize: expected = QStringLiteral("resize %1 %2").arg(c.dx).arg(c.dy); break;
        case BoxKeyStep::Kind::Font: expected = QStringLiteral("font %1").arg(c.points); break;
        case BoxKeyStep::Kind::None: break;
        }
        // The return value tells the caller whether the key was used up.
        EXPECT_EQ(stepped, c.kind != BoxKeyStep::Kind::None);
        EXPECT_EQ(calls, expected.isEmpty() ? std::vector<QString>{} : std::vector<QString>{expected});
    }
}

}  // namespace
