/*
 * Checks how a point is matched to lines, with coordinates in twips and widths in pixels. The
 * tests build on each other: the tolerance that follows from a width, the part of a single line
 * that a point touches, then the search through several lines, which also updates a hover state. A
 * hit sets pointer, drag start and tip; a miss leaves the last two alone and may reset the
 * pointer; a lock reports no part and changes nothing in the state. The search runs over plain
 * LineEnds, giving an index, and over objects with line properties, giving a pointer.
 */
#include "designer/line_hit_test.h"

#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

namespace designer {
namespace {

TEST(LineHitTest, ToleranceIsThirtyTwipsUntilHalfTheWidthReachesIt) {
    struct Case {
        int pixels;
        double tolerance;
    };
    // 15 twips to a pixel: 45 / 2 is still below 30, 60 / 2 is not, and
    // then the whole width counts.
    const Case cases[] = {{1, 30}, {2, 30}, {3, 30}, {4, 60}, {5, 75}, {10, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(LineTolerance(c.pixels), c.tolerance);
    }
}

TEST(LineHitTest, LineHitPartByEndSquaresThenBody) {
    struct Case {
        const char* what;
        LineEnds line;
        double x, y;
        int part;
    };
    // The fields are x1, y1, x2, y2 and the width. Widths 1 and 3 give a tolerance of 30, width 4
    // gives 60, and the end squares reach as far from their points as the body does.
    const LineEnds flat{1000, 1000, 3000, 1000, 1};
    const LineEnds flat3{1000, 1000, 3000, 1000, 3};
    const LineEnds flat4{1000, 1000, 3000, 1000, 4};
    // An upright line has to be judged by the sideways distance. Even the row that is 15 twips
    // across would fail by height: at x 1025 its slope leads to a y of about 4333, nowhere near
    // 2000.
    const LineEnds upright{1000, 1000, 1000, 3000, 1};
    // The end squares overlap here. The start square reaches x 1030 and is tried first, so 1010 is
    // the start; 1045 lies beyond it but within the end square, which reaches 1050.
    const LineEnds shortLine{1000, 1000, 1020, 1000, 1};
    // At x 5000 this line is at y 1005, so with a tolerance of 30 the last hit above it is 975 and
    // 974 misses.
    const LineEnds longSlope{0, 1000, 10000, 1010, 1};
    const Case cases[] = {
        {"on the start point", flat, 1000, 1000, kLineStart},
        {"start square's corner", flat, 970, 970, kLineStart},
        {"left of the grown box", flat, 969, 1000, kNoLinePart},
        {"end square's corner", flat, 3030, 1030, kLineEnd},
        {"right of the grown box", flat, 3031, 1000, kNoLinePart},
        {"1 px: 30 below the body", flat, 2000, 1030, kLineBody},
        {"1 px: 31 below the body", flat, 2000, 1031, kNoLinePart},
        {"1 px: 30 above the body", flat, 2000, 970, kLineBody},
        {"3 px: still 30", flat3, 2000, 1030, kLineBody},
        {"3 px: 31 misses", flat3, 2000, 1031, kNoLinePart},
        {"4 px: 60 below the body", flat4, 2000, 1060, kLineBody},
        {"4 px: 61 misses", flat4, 2000, 1061, kNoLinePart},
        {"4 px: end square is 60", flat4, 3060, 940, kLineEnd},
        {"short line: in both squares is the start", shortLine, 1010, 1000, kLineStart},
        {"short line: beyond the start square, in the end's", shortLine, 1045, 1000, kLineEnd},
        {"upright: beside the body", upright, 1025, 2000, kLineBody},
        {"upright: beside the body on the other side", upright, 975, 2000, kLineBody},
        {"upright: outside the grown box", upright, 1031, 2000, kNoLinePart},
        {"upright: just beyond the end, in its square", upright, 1000, 3030, kLineEnd},
        {"upright: beyond the end square", upright, 1000, 3031, kNoLinePart},
        {"almost upright (15 twips across) counts as upright", {1000, 1000, 1015, 3000, 1}, 1025, 2000,
         kLineBody},
        {"long slope: a few twips above the middle", longSlope, 5000, 1002, kLineBody},
        {"long slope: tol above the middle", longSlope, 5000, 975, kLineBody},
        {"long slope: tol + 1 above the middle", longSlope, 5000, 974, kNoLinePart},
        // y' = y + 0.5: 970.5 goes to 970 (halves to even), below 1001 - 30.
        {"a half rounds to even", {0, 1000, 100, 1001, 1}, 50, 970, kNoLinePart},
        {"the next twip down is in", {0, 1000, 100, 1001, 1}, 50, 971, kLineBody},
        {"end points are taken to whole twips", {1000.4, 1000, 3000, 1000, 1}, 970, 970, kLineStart},
    };
    // In the last row the start x of 1000.4 counts as 1000, so its square begins at 970. Unrounded
    // it would begin at 970.4 and leave the point out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LineHitPart(c.line, c.x, c.y), c.part);
    }
}

TEST(LineHitTest, HitTestLinesSetsPointerDragStartAndTip) {
    struct Case {
        const char* what;
        qint16 pointerBefore;
        int button;
        double x, y;
        int found;
        int part;
        qint16 pointerAfter;
    };
    // The two lines cross at (2000, 1000), where both are hit and the one earlier in the list is
    // reported.
    const std::vector<LineEnds> lines = {{1000, 1000, 3000, 1000, 1}, {2000, 0, 2000, 3000, 1}};
    // An end point sets its own pointer whatever was there before. The body sets 2 over the
    // default but keeps 5 or 8 while the left button is down, so a drag that began at an end keeps
    // its pointer when the mouse slides onto the body. Off the lines, only the left button alone
    // keeps the pointer.
    const Case cases[] = {
        {"start point", 0, 0, 1000, 1000, 0, kLineStart, 5},
        {"end point over an earlier pointer", 2, 0, 3000, 1000, 0, kLineEnd, 8},
        {"body from the default pointer", 0, 0, 1500, 1010, 0, kLineBody, 2},
        {"body keeps a move pointer", 5, 1, 1500, 1010, 0, kLineBody, 5},
        {"body keeps a stretch pointer", 8, 1, 1500, 1010, 0, kLineBody, 8},
        {"crossing: the lower index wins", 0, 0, 2000, 1000, 0, kLineBody, 2},
        {"the second line alone", 0, 0, 2010, 2500, 1, kLineBody, 2},
        {"miss without a button resets", 8, 0, 500, 2500, -1, kNoLinePart, 0},
        {"miss with the right button resets", 5, 2, 500, 2500, -1, kNoLinePart, 0},
        {"miss with the left button keeps the drag's pointer", 5, 1, 500, 2500, -1, kNoLinePart, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineHoverState state{c.pointerBefore, QPoint(-1, -1), QStringLiteral("before")};
        // A filler, so that a miss has to write kNoLinePart itself.
        int part = 99;
        EXPECT_EQ(HitTestLines(lines, c.button, c.x, c.y, part, false, state), c.found);
        EXPECT_EQ(part, c.part);
        EXPECT_EQ(state.mousePointer, c.pointerAfter);
        if (c.found >= 0) {
            EXPECT_EQ(state.dragStart, QPoint(int(c.x), int(c.y)));
            EXPECT_EQ(state.toolTip, QStringLiteral("提示：按住鼠标左键(别松开),拖动鼠标,即可拖动本线条。"));
        } else {
            EXPECT_EQ(state.dragStart, QPoint(-1, -1)) << "untouched";
            EXPECT_EQ(state.toolTip, QStringLiteral("before"));
        }
    }
}

TEST(LineHitTest, DragStartIsTheNearestWholeTwipHalvesToEven) {
    const std::vector<LineEnds> lines = {{1000, 1000, 3000, 1000, 1}};
    LineHoverState state;
    int part = -1;
    // The point is 1.5 twips below the line and well within reach. Both coordinates end in a half
    // and go to the even neighbour: 1500.5 down to 1500, 1001.5 up to 1002.
    ASSERT_EQ(HitTestLines(lines, 0, 1500.5, 1001.5, part, false, state), 0);
    EXPECT_EQ(state.dragStart, QPoint(1500, 1002));
}

TEST(LineHitTest, NothingIsHitWhileLockedAndThePointerStays) {
    const std::vector<LineEnds> lines = {{1000, 1000, 3000, 1000, 1}};
    for (int button : {0, 1}) {
        // The point tested is the line's start, which would set pointer, drag start and tip if it
        // were not locked.
        LineHoverState state{8, QPoint(7, 7), QStringLiteral("before")};
        int part = 1;
        EXPECT_EQ(HitTestLines(lines, button, 1000, 1000, part, true, state), -1);
        EXPECT_EQ(part, kNoLinePart);
        EXPECT_EQ(state.mousePointer, 8);
        EXPECT_EQ(state.dragStart, QPoint(7, 7));
        EXPECT_EQ(state.toolTip, QStringLiteral("before"));
    }
}

TEST(LineHitTest, OverControlsAnUnreadableLineIsPassedOver) {
    auto line = [](double x1, double y1, double x2, double y2, int width) {
        auto* object = new QObject;
        object->setProperty("BoxKind", 3);
        object->setProperty("X1", x1), object->setProperty("Y1", y1);
        object->setProperty("X2", x2), object->setProperty("Y2", y2);
        object->setProperty("BorderWidth", width);
        return object;
    };
    // Takes both lines as children and deletes them at the end of the test; until setParent runs
    // they belong to nobody.
    QObject owner;
    QObject* broken = line(1000, 1000, 3000, 1000, 1);
    // An invalid QVariant removes a dynamic property, so X2 is missing afterwards instead of being
    // 0.
    broken->setProperty("X2", QVariant());  // its end cannot be read
    QObject* wide = line(1000, 1100, 3000, 1100, 4);
    broken->setParent(&owner), wide->setParent(&owner);
    // The unreadable line comes first, so the search has to get past it to reach the wide one.
    const std::vector<QObject*> lines = {broken, wide};
    LineHoverState state;
    int part = -1;
    EXPECT_EQ(HitTestLines(lines, 0, 2000, 1040, part, false, state), wide)
        << "60 twips above the wide line";
    EXPECT_EQ(part, kLineBody);
    EXPECT_EQ(HitTestLines(lines, 0, 2000, 1040, part, true, state), nullptr);
}

}  // namespace
}  // namespace designer
