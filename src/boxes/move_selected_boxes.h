#pragma once
// `MoveSelectedBoxes` and `ResizeSelectedBoxes`: a step of a drag or of an
// arrow key applied to the whole selection, and to the box under the mouse
// whether selected or not.
#include <QtGlobal>

namespace boxes {

class BoxArrays;

// The keyboard's index: it names no box, so only the selection moves.
inline constexpr qint32 kNoBoxIndex = -1;

// `MoveBox` on every box of kinds 0-4, in kind and index order, that is
// selected or whose `BoxIndex` is index. Lines move by canvasPointer (5
// start point, 8 end point, else whole). A failing box ends the walk; the
// boxes before it have moved.
void MoveSelectedBoxes(BoxArrays& boxes, qint32 dx, qint32 dy, qint32 index, int canvasPointer);

// `ResizeBox` on every box of kinds 0, 2 and 4 that is selected or whose
// `BoxIndex` is index; one box failing does not stop the others.
void ResizeSelectedBoxes(BoxArrays& boxes, qint32 dw, qint32 dh, qint32 index);

}  // namespace boxes
