// The drags and arrow keys of the designer on the main window's boxes: the
// program's `DragStart`, `BoxMouseMove` with the window's lock and canvas
// pointer, and `BoxKeyDown` over the window's selection. Apart from the
// selection's file: the hit test and the move arithmetic each name their
// own pointer values.
#include "mainwin/designer/mf_designer_calls.h"

#include "boxes/box_mouse_move.h"
#include "boxes/move_selected_boxes.h"
#include "boxes/shift_selected_font_size.h"
#include "designer/box_key_down.h"
#include "designer/move_resize.h"
#include "mainwin/mf.h"

#include <QCheckBox>

namespace mainwin::calls {

QPoint DragStart() { return designer::DragStart(); }

void SetDragStart(const QPoint& canvasPoint) { designer::SetDragStart(canvasPoint); }

void BoxMouseMove(MF& mf, QWidget* box, int button, double x, double y, bool resizable) {
    if (!box)
        return;
    boxes::BoxMouseMove(mf.Boxes, box, button, x, y, FormatLockValue(), resizable, mf.PGMousePointer);
}

void BoxKeyDown(MF& mf, int keyCode, int shift) {
    designer::BoxKeyDown(keyCode, shift, FormatLockValue(),
                         {.moveSelected =
                              [&mf](qint32 dx, qint32 dy) {
                                  boxes::MoveSelectedBoxes(mf.Boxes, dx, dy, boxes::kNoBoxIndex, mf.PGMousePointer);
                              },
                          .resizeSelected =
                              [&mf](qint32 dw, qint32 dh) {
                                  boxes::ResizeSelectedBoxes(mf.Boxes, dw, dh, boxes::kNoBoxIndex);
                              },
                          .shiftFontSize = [&mf](double points) { boxes::ShiftSelectedFontSize(mf.Boxes, points); }});
}

}  // namespace mainwin::calls
