#pragma once
// `MoveBox`: the designer's single-box step of a move. It lives with the
// boxes, not in the designer folder, because it writes the box's row
// (`SaveCtlToRow`) and places its `NameLabel` (`SetCtlLabelPos`), both of
// the box arrays, and the designer library does not link the boxes.
#include <QtGlobal>

#include "designer/mouse_pointers.h"

class QWidget;

namespace boxes {

class BoxArrays;

// Moves box by (dx, dy) twips on the canvas of boxes and writes its new
// place into its `BoxParamRow`.
//
// A line moves the end the canvas pointer names (designer::kPointerSizeAll
// its start point, designer::kPointerSizeNWSE its end point), or both, and
// is kept on the canvas (designer::MovedBox): past the page edge no pointer
// or band would reach it again. Any other box is kept inside the canvas: a
// negative place becomes 0, then a box that would pass the right or bottom
// edge ends at it. The lower bound comes first, so a box wider or taller
// than the canvas ends at a negative place. A text, check or picture box's
// `NameLabel` follows it.
//
// Throws when box is no box control of these arrays or the canvas is no
// page canvas.
void MoveBox(BoxArrays& boxes, qint32 dx, qint32 dy, QWidget* box, int canvasPointer);

}  // namespace boxes
