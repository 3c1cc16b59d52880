#pragma once
// Moving and resizing boxes on the page canvas, as plain arithmetic over
// plain boxes: where a mouse move over a box puts the pointer and what a
// left drag does (`BoxMouseMove`), what an arrow key does (`BoxKeyStep`),
// where one box ends after a move (`MovedBox`) or a resize (`ResizedBox`),
// and which boxes take part (`TakesPartInMove`, `TakesPartInResize`).
//
// Everything is twips of the canvas. The widgets are read and written by
// the adapters of the boxes library (boxes/move_selected_boxes.h,
// boxes/box_mouse_move.h), which turn each control into a `PlainBox` and
// back.
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include <optional>

#include "designer/mouse_pointers.h"

namespace designer {

// The handles are squares of this side in the box's top-left (move) and
// bottom-right (resize) corners; the move handle is tested first.
inline constexpr double kHandleTwips = 100;
// A drag steps only once the mouse is further than this from its anchor
// in either direction: a hand that trembles on a press moves nothing.
inline constexpr double kDragThresholdTwips = 12;
// One arrow key: a move or resize of this many twips.
inline constexpr qint32 kArrowStepTwips = 10;
// Ctrl+arrow: a font step of this many points (boxes/
// shift_selected_font_size.h keeps it from going below 1 point).
inline constexpr double kFontStepPoints = 0.5;

// The tooltips that go with the pointers.
QString MoveHandleTip();    // "提示：按住鼠标左键(别松开),拖动鼠标,即可移动本输入框位置。"
QString ResizeHandleTip();  // "提示：按住鼠标左键(别松开),拖动鼠标,即可改变本输入框大小。"
QString TypingTip();        // "提示：点击鼠标左键,可以输入内容。"

// ---- Plain boxes ----------------------------------------------------------
inline constexpr int kKindText = 0;
inline constexpr int kKindCheck = 1;
inline constexpr int kKindPicture = 2;
inline constexpr int kKindLine = 3;
inline constexpr int kKindLabel = 4;

// One box as moving and resizing see it. Kinds 0, 1, 2 and 4 use the
// rectangle; a line (kind 3) its end points.
struct PlainBox {
    int kind = kKindText;
    qint32 boxIndex = 0;
    bool selected = false;
    double left = 0, top = 0, width = 0, height = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The canvas's size, twips.
struct CanvasExtent {
    double width = 0;
    double height = 0;
};

// `MoveBox` on one box, the result returned:
// - a line moves the end the canvas pointer names (5 its start point, 8 its
//   end point, anything else both), and is kept on the canvas: a moved end
//   point, or the whole line as one piece, is pushed back inside, the lower
//   bound first as for the other boxes. A line does not change its shape
//   when moved whole. What the move does not touch stays, so a line stored
//   partly off the canvas stays so until it is moved;
// - any other box: left and top to the nearest whole twip (halves to even),
//   a negative one becomes 0, then a box passing the right or bottom edge
//   ends at it. The lower bound first, so a box wider or taller than the
//   canvas ends at a negative place.
PlainBox MovedBox(const PlainBox& box, double dx, double dy, const CanvasExtent& canvas, int canvasPointer);

// `ResizeBox` on one box (kinds 0, 2, 4): the new size to the nearest whole
// twip, a negative one 0, no further than the canvas's right and bottom
// edges; the size changes by whole twips, so a fraction of the old size
// stays. Lines and check boxes come back unchanged.
PlainBox ResizedBox(const PlainBox& box, double dw, double dh, const CanvasExtent& canvas);

// Whether a box takes part in `MoveSelectedBoxes` / `ResizeSelectedBoxes`
// with that index: selected, or its `BoxIndex` is index (the box under the
// mouse; the keyboard passes -1). Moves take kinds 0-4, resizes 0, 2, 4.
bool TakesPartInMove(const PlainBox& box, qint32 index);
bool TakesPartInResize(const PlainBox& box, qint32 index);

// ---- The mouse ------------------------------------------------------------
// `DragStart`, the anchor of a mouse drag, with the canvas point that the
// next step is measured from.
//
// x, y are `DragStart` proper: box-relative for a box, canvas twips for a
// line, as set by a move without the left button (and by the line hit
// test). canvasX, canvasY are the same point on the canvas, carried along
// with each step: the selection moves by the mouse's travel since the last
// step, so a box held at the canvas's edge does not make the others move by
// its whole overshoot again at every step.
struct DragAnchor {
    qint32 x = 0;
    qint32 y = 0;
    double canvasX = 0;
    double canvasY = 0;

    // Anchors at (x, y) of a box standing at (left, top): x and y to the
    // nearest whole twip, as a 32-bit value takes them.
    void Set(double x, double y, double left = 0, double top = 0);
};

// The program's one `DragStart`: lives for the whole run, starts at (0, 0)
// and is only overwritten (by `BoxMouseMove` and the line hit test).
DragAnchor& DragStartAnchor();
// `DragStart` as a point; setting it from the line hit test anchors a
// line's drag at that canvas point.
QPoint DragStart();
void SetDragStart(const QPoint& canvasPoint);

// A mouse move over a box or, from the canvas, a line.
struct BoxMouseInput {
    bool isLine = false;
    int button = 0;  // 1 left, 2 right, 4 middle, added up
    double x = 0;    // box-relative; canvas twips for a line
    double y = 0;
    int locked = 0;  // "锁定格式": 1 locked
    bool resizable = true;  // false for check boxes
    double left = 0, top = 0, width = 0, height = 0;  // the box (not lines)
    int pointer = kPointerDefault;  // the box's pointer now
};

// What the move asks of the box and the selection.
struct BoxMouseOutcome {
    enum class Step { None, Move, Resize };
    std::optional<int> pointer;     // the box's new pointer
    std::optional<QString> tooltip; // the box's new tooltip
    Step step = Step::None;
    qint32 dx = 0;                  // the step, whole twips
    qint32 dy = 0;
};

// `BoxMouseMove`: the handles, the pointers with their tooltips, and a
// drag's step; anchor is updated as the drag goes.
// - locked = 1: pointer 0, nothing else;
// - left button alone: a step once the travel since the anchor passes
//   12 twips in either direction: a line moves (the canvas pointer says how),
//   a box with pointer 5 moves, with pointer 8 resizes, with the selection;
// - any other button state, over a box: pointer 5 in the move handle,
//   8 in the resize handle of a resizable box (nothing at all changes in a
//   check box's resize corner), else 3; the anchor is set.
BoxMouseOutcome BoxMouseMove(const BoxMouseInput& in, DragAnchor& anchor);

// ---- The keyboard -----------------------------------------------------------
// Virtual-key codes of the arrows.
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;

// What a key asks of the selection.
struct BoxKeyStep {
    enum class Kind { None, Move, Resize, Font };
    Kind kind = Kind::None;
    qint32 dx = 0;  // Move, Resize: twips
    qint32 dy = 0;
    double points = 0;  // Font: +0.5 or -0.5
};

// The arrows with no modifier move by 10 twips, with Shift (1) resize by
// 10, with Ctrl (2) step the font by half a point (Left and Up smaller,
// Right and Down larger); any other key or modifier, or a locked format,
// asks nothing.
BoxKeyStep BoxKeyStepFor(int keyCode, int shift, int locked);

}  // namespace designer
