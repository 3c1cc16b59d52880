#pragma once
// `BoxMouseMove` on the box controls: the pointer and tooltip a box shows
// over its handles, and the steps of a drag by those handles applied to
// the selection (designer/move_resize.h decides, this puts it into effect).
#include "designer/move_resize.h"

#include <QtGlobal>

class QWidget;

namespace boxes {

class BoxArrays;

// A box's `MousePointer` (0 default, 3 I-beam, 5 size-all, 8 size NW-SE),
// kept as this dynamic property of the control; absent reads 0.
inline constexpr char kMousePointerProperty[] = "MousePointer";
int BoxMousePointer(const QWidget* box);
// Sets the pointer and the cursor shape that shows it (on a text box's
// editor too, which would show its own).
void SetBoxMousePointer(QWidget* box, int pointer);

// `BoxMouseMove`(box, button, x, y, locked, resizable): x, y box-relative
// twips for a box, canvas twips for a line; button 1 left, 2 right, 4
// middle, added up; locked the value of "锁定格式"; resizable false for
// check boxes. A drag step moves (`MoveSelectedBoxes`) or resizes
// (`ResizeSelectedBoxes`) the selection with box; lines move by
// canvasPointer. anchor is the drag's `DragStart`.
void BoxMouseMove(BoxArrays& boxes, QWidget* box, int button, double x, double y, int locked, bool resizable,
                  int canvasPointer, designer::DragAnchor& anchor = designer::DragStartAnchor());

}  // namespace boxes
