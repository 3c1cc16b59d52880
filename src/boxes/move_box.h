#pragma once
// `MoveBox`: the designer's single-box step of a move. It lives with the
// boxes, not in the designer folder, because it writes the box's row
// (`SaveCtlToRow`) and places its `NameLabel` (`SetCtlLabelPos`), both of
// the box arrays, and the designer library does not link the boxes.
#include <QtGlobal>

class QWidget;

namespace boxes {

class BoxArrays;

// The canvas's `MousePointer` values that tell which end of a line a move
// takes: 5 its start point (x1, y1), 8 its end point (x2, y2); any other
// value moves the whole line.
inline constexpr int kPointerLineStart = 5;
inline constexpr int kPointerLineEnd = 8;

// Moves box by (dx, dy) twips on the canvas of boxes and writes its new
// place into its `BoxParamRow`.
//
// A line moves the end the canvas pointer names, or both, and may leave
// the canvas. Any other box is kept inside the canvas: a negative place
// becomes 0, then a box that would pass the right or bottom edge ends
// at it. The lower bound comes first, so a box wider or taller than the
// canvas ends at a negative place. A text, check or picture box's
// `NameLabel` follows it.
//
// Throws when box is no box control of these arrays or the canvas is no
// page canvas.
void MoveBox(BoxArrays& boxes, qint32 dx, qint32 dy, QWidget* box, int canvasPointer);

}  // namespace boxes
