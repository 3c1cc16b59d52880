/*
 * Turns a mouse move over a box into visible effects. InputOf gathers the box's geometry and
 * current pointer, the designer's function decides from these and the drag anchor, and
 * BoxMouseMove then applies pointer and tooltip first and any move or resize of the selection
 * last. The anchor is passed by reference and carries the drag from one call to the next.
 */
#include "boxes/box_mouse_move.h"

#include "boxes/box_arrays.h"
#include "boxes/line_box.h"
#include "boxes/move_selected_boxes.h"
#include "boxes/plain_box.h"
#include "boxes/text_box.h"

#include <QPlainTextEdit>
#include <QVariant>

#include <exception>

namespace boxes {
namespace {

// Each step of a mouse move stands alone: what fails is skipped.
template <class F>
void Alone(F&& step) {
    // Only exceptions derived from std::exception are swallowed; the part of the step done before
    // the throw stays done.
    try {
        step();
    } catch (const std::exception&) {
    }
}

designer::BoxMouseInput InputOf(const QWidget* box, int button, double x, double y, int locked, bool resizable) {
    const designer::PlainBox plain = PlainBoxOf(box);
    designer::BoxMouseInput in;
    in.isLine = plain.kind == designer::kKindLine;
    in.button = button;
    in.x = x;
    in.y = y;
    in.locked = locked;
    in.resizable = resizable;
    in.left = plain.left;
    in.top = plain.top;
    in.width = plain.width;
    in.height = plain.height;
    in.pointer = BoxMousePointer(box);
    return in;
}

}  // namespace

int BoxMousePointer(const QWidget* box) { return box ? box->property(kMousePointerProperty).toInt() : 0; }

void SetBoxMousePointer(QWidget* box, int pointer) {
    if (!box)
        return;
    box->setProperty(kMousePointerProperty, pointer);
    box->setCursor(designer::CursorShapeOf(pointer));
    // The editor's viewport is a widget with its own cursor, so setting the box's cursor alone
    // would not show over the text.
    if (auto* text = qobject_cast<TextBox*>(box); text && text->Editor())
        text->Editor()->viewport()->setCursor(designer::CursorShapeOf(pointer));
}

void BoxMouseMove(BoxArrays& boxes, QWidget* box, int button, double x, double y, int locked, bool resizable,
                  int canvasPointer, designer::DragAnchor& anchor) {
    // A null box or a widget outside the box arrays ends here, before the anchor is touched.
    if (!AsBoxControl(box))
        return;
    const designer::BoxMouseOutcome out =
        designer::BoxMouseMove(InputOf(box, button, x, y, locked, resizable), anchor);
    // A line has no pointer of its own: the canvas's shows.
    if (out.pointer && !qobject_cast<LineBox*>(box))
        SetBoxMousePointer(box, *out.pointer);
    // An absent pointer or tooltip means no change, so the box keeps what it shows.
    if (out.tooltip)
        box->setToolTip(*out.tooltip);
    const qint32 index = AsBoxControl(box)->Index();
    if (out.step == designer::BoxMouseOutcome::Step::Move)
        Alone([&] { MoveSelectedBoxes(boxes, out.dx, out.dy, index, canvasPointer); });
    else if (out.step == designer::BoxMouseOutcome::Step::Resize)
        Alone([&] { ResizeSelectedBoxes(boxes, out.dx, out.dy, index); });
}

}  // namespace boxes
