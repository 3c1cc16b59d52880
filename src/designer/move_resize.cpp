#include "designer/move_resize.h"

#include "platform/runtime/vb_runtime.h"

#include <algorithm>
#include <cmath>

namespace designer {
namespace {

double Whole(double twips) { return platform::RoundHalfEven(twips); }

// Where a span [low, low + size] starts once kept inside [0, extent]: a
// negative start becomes 0, then a span passing the far edge ends at it.
// The far edge wins, so a span longer than the extent starts below 0.
double KeptStart(double low, double size, double extent) {
    if (low < 0)
        low = 0;
    if (low + size > extent)
        low = extent - size;
    return low;
}

// One end point kept on the canvas.
double KeptPoint(double p, double extent) { return KeptStart(p, 0, extent); }

PlainBox MovedLine(PlainBox line, double dx, double dy, const CanvasExtent& canvas, int canvasPointer) {
    if (canvasPointer == kPointerSizeAll) {
        line.x1 = KeptPoint(line.x1 + dx, canvas.width);
        line.y1 = KeptPoint(line.y1 + dy, canvas.height);
    } else if (canvasPointer == kPointerSizeNWSE) {
        line.x2 = KeptPoint(line.x2 + dx, canvas.width);
        line.y2 = KeptPoint(line.y2 + dy, canvas.height);
    } else {
        // The whole line as one piece, so it keeps its shape: its bounding
        // box is kept on the canvas and both ends shift alike.
        const double left = std::min(line.x1, line.x2), top = std::min(line.y1, line.y2);
        const double shiftX = KeptStart(left + dx, std::abs(line.x2 - line.x1), canvas.width) - left;
        const double shiftY = KeptStart(top + dy, std::abs(line.y2 - line.y1), canvas.height) - top;
        line.x1 += shiftX;
        line.x2 += shiftX;
        line.y1 += shiftY;
        line.y2 += shiftY;
    }
    return line;
}

}  // namespace

QString MoveHandleTip() { return QStringLiteral("提示：按住鼠标左键(别松开),拖动鼠标,即可移动本输入框位置。"); }
QString ResizeHandleTip() { return QStringLiteral("提示：按住鼠标左键(别松开),拖动鼠标,即可改变本输入框大小。"); }
QString TypingTip() { return QStringLiteral("提示：点击鼠标左键,可以输入内容。"); }

PlainBox MovedBox(const PlainBox& box, double dx, double dy, const CanvasExtent& canvas, int canvasPointer) {
    if (box.kind == kKindLine)
        return MovedLine(box, dx, dy, canvas, canvasPointer);
    PlainBox moved = box;
    double left = Whole(box.left + dx);
    double top = Whole(box.top + dy);
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    if (left + box.width > canvas.width)
        left = Whole(canvas.width - box.width);
    if (top + box.height > canvas.height)
        top = Whole(canvas.height - box.height);
    moved.left = left;
    moved.top = top;
    return moved;
}

PlainBox ResizedBox(const PlainBox& box, double dw, double dh, const CanvasExtent& canvas) {
    if (box.kind != kKindText && box.kind != kKindPicture && box.kind != kKindLabel)
        return box;
    // Step 1: the new size, whole twips, never negative.
    double w = std::max(0.0, Whole(box.width + dw));
    double h = std::max(0.0, Whole(box.height + dh));
    // Step 2: no further than the canvas's right and bottom edges.
    if (box.left + w > canvas.width)
        w = canvas.width - box.left;
    if (box.top + h > canvas.height)
        h = canvas.height - box.top;
    // Step 3: the size changes by whole twips; a fraction of the old size
    // stays.
    PlainBox resized = box;
    resized.width = box.width + Whole(w - box.width);
    resized.height = box.height + Whole(h - box.height);
    return resized;
}

bool TakesPartInMove(const PlainBox& box, qint32 index) {
    return box.kind >= kKindText && box.kind <= kKindLabel && (box.selected || box.boxIndex == index);
}

bool TakesPartInResize(const PlainBox& box, qint32 index) {
    const bool resizable = box.kind == kKindText || box.kind == kKindPicture || box.kind == kKindLabel;
    return resizable && (box.selected || box.boxIndex == index);
}

void DragAnchor::Set(double atX, double atY, double left, double top) {
    x = platform::CLng(atX);
    y = platform::CLng(atY);
    canvasX = left + x;
    canvasY = top + y;
}

DragAnchor& DragStartAnchor() {
    static DragAnchor anchor;
    return anchor;
}

QPoint DragStart() { return {DragStartAnchor().x, DragStartAnchor().y}; }

void SetDragStart(const QPoint& canvasPoint) { DragStartAnchor().Set(canvasPoint.x(), canvasPoint.y()); }

namespace {

// Step 2: a left drag. The travel is measured on the canvas from the
// anchor's canvas point; after a step the anchor's canvas point moves on by
// the step, so the next travel starts where this one ended, whether or not
// the box under the mouse could follow.
BoxMouseOutcome LeftDrag(const BoxMouseInput& in, DragAnchor& anchor) {
    BoxMouseOutcome out;
    const bool isBoxStep = in.pointer == kPointerSizeAll || in.pointer == kPointerSizeNWSE;
    if (!in.isLine && !isBoxStep)
        return out;
    const double canvasX = in.isLine ? in.x : in.left + in.x;
    const double canvasY = in.isLine ? in.y : in.top + in.y;
    const double travelX = canvasX - anchor.canvasX;
    const double travelY = canvasY - anchor.canvasY;
    if (std::abs(travelX) <= kDragThresholdTwips && std::abs(travelY) <= kDragThresholdTwips)
        return out;
    out.dx = platform::CLng(travelX);
    out.dy = platform::CLng(travelY);
    if (in.isLine) {
        out.step = BoxMouseOutcome::Step::Move;
        anchor.Set(in.x, in.y);
    } else if (in.pointer == kPointerSizeAll) {
        // `DragStart` stays: the box-relative point moves with the box.
        out.step = BoxMouseOutcome::Step::Move;
        anchor.canvasX += out.dx;
        anchor.canvasY += out.dy;
    } else {
        out.step = BoxMouseOutcome::Step::Resize;
        anchor.Set(in.x, in.y, in.left, in.top);
    }
    return out;
}

// Step 3: the handles under a mouse without the left button.
BoxMouseOutcome Hover(const BoxMouseInput& in, DragAnchor& anchor) {
    BoxMouseOutcome out;
    if (in.isLine)
        return out;
    if (in.x < kHandleTwips && in.y < kHandleTwips) {
        out.pointer = kPointerSizeAll;
        out.tooltip = MoveHandleTip();
    } else if (in.x > in.width - kHandleTwips && in.y > in.height - kHandleTwips) {
        // A box that cannot be resized keeps whatever the last move left.
        if (!in.resizable)
            return out;
        out.pointer = kPointerSizeNWSE;
        out.tooltip = ResizeHandleTip();
    } else {
        out.pointer = kPointerIBeam;
        out.tooltip = TypingTip();
    }
    anchor.Set(in.x, in.y, in.left, in.top);
    return out;
}

}  // namespace

BoxMouseOutcome BoxMouseMove(const BoxMouseInput& in, DragAnchor& anchor) {
    if (in.locked == 1) {
        BoxMouseOutcome out;
        if (!in.isLine)
            out.pointer = kPointerDefault;
        return out;
    }
    if (in.button == 1)
        return LeftDrag(in, anchor);
    return Hover(in, anchor);
}

BoxKeyStep BoxKeyStepFor(int keyCode, int shift, int locked) {
    BoxKeyStep step;
    if (locked == 1)
        return step;
    qint32 dx = 0, dy = 0;
    switch (keyCode) {
    case kKeyLeft: dx = -kArrowStepTwips; break;
    case kKeyUp: dy = -kArrowStepTwips; break;
    case kKeyRight: dx = kArrowStepTwips; break;
    case kKeyDown: dy = kArrowStepTwips; break;
    default: return step;
    }
    if (shift == 0 || shift == 1) {
        step.kind = shift == 0 ? BoxKeyStep::Kind::Move : BoxKeyStep::Kind::Resize;
        step.dx = dx;
        step.dy = dy;
    } else if (shift == 2) {
        step.kind = BoxKeyStep::Kind::Font;
        step.points = (dx < 0 || dy < 0) ? -kFontStepPoints : kFontStepPoints;
    }
    return step;
}

}  // namespace designer
