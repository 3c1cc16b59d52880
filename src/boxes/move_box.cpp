/*
 * Computes a box's new place as plain values, puts the widget there, then lets its prompt label
 * follow, and saves the row last, once the box has moved.
 */
#include "boxes/move_box.h"

#include "boxes/box_arrays.h"
#include "boxes/line_box.h"
#include "boxes/plain_box.h"
#include "boxes/save_ctl_to_row.h"

namespace boxes {

void MoveBox(BoxArrays& boxes, qint32 dx, qint32 dy, QWidget* box, int canvasPointer) {
    const designer::PlainBox moved =
        designer::MovedBox(PlainBoxOf(box), dx, dy, CanvasExtentOf(boxes), canvasPointer);
    PlaceBox(box, moved);
    if (!qobject_cast<LineBox*>(box))
        boxes.SetCtlLabelPos(box);
    SaveMovedCtlToRow(boxes, box);
}

}  // namespace boxes
