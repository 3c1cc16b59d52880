#pragma once
// The box controls as the designer's plain move and resize arithmetic
// (designer/move_resize.h) sees them, and its results put back. Positions
// come from the boxes' own twips, never from the widgets' pixels.
#include "designer/move_resize.h"

class QWidget;

namespace boxes {

class BoxArrays;

// The kind, `BoxIndex`, selection and place of a box control: the
// rectangle of a text, check or picture box or label, the end points of a
// line. Throws std::invalid_argument for anything that is no box control.
designer::PlainBox PlainBoxOf(const QWidget* box);

// Puts place and size (a line: its end points) of plain into box in one
// placement. Throws as `PlainBoxOf`.
void PlaceBox(QWidget* box, const designer::PlainBox& plain);

// The size of the canvas the boxes stand on. Throws std::logic_error when
// they stand on no page canvas.
designer::CanvasExtent CanvasExtentOf(const BoxArrays& boxes);

}  // namespace boxes
