/*
 * Measures one box, works out its new size within the canvas and places it before the label and
 * row calls, which are given no size themselves.
 */
#include "boxes/resize_box.h"

#include "boxes/box_arrays.h"
#include "boxes/plain_box.h"
#include "boxes/save_ctl_to_row.h"

namespace boxes {

void ResizeBox(BoxArrays& boxes, qint32 dw, qint32 dh, QWidget* box) {
    const designer::PlainBox plain = PlainBoxOf(box);
    if (plain.kind == designer::kKindCheck || plain.kind == designer::kKindLine)
        return;
    PlaceBox(box, designer::ResizedBox(plain, dw, dh, CanvasExtentOf(boxes)));
    boxes.SetCtlLabelPos(box);
    SaveMovedCtlToRow(boxes, box);
}

}  // namespace boxes
