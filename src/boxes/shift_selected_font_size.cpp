/*
 * Resizes the font of the selected boxes by changing each one's grid row first and then letting
 * that row drive its control.
 */
#include "boxes/shift_selected_font_size.h"

#include "boxes/apply_row_to_ctl.h"
#include "boxes/box_arrays.h"
#include "boxes/box_index.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "designer/align_boxes.h"
#include "designer/selected_look.h"
#include "platform/runtime/vb_runtime.h"

namespace boxes {
namespace {

void ShiftRowFontSize(BoxArrays& boxes, qint32 row, double delta) {
    BoxParamGrid& grid = boxes.Grid();
    // Starting from the stored size keeps zoom out of the sum: at zoom 2, a cell of 10 with delta
    // 0.5 becomes 10.5, not 20.5.
    const double size = platform::Val(grid.TextMatrix(row, kColFSize));
    grid.SetTextMatrix(row, kColFSize, platform::NumText(designer::ShiftedFontSize(size, delta)));
}

}  // namespace

void ShiftSelectedFontSize(BoxArrays& boxes, double delta) {
    for (int kind = 0; kind <= 4; ++kind) {
        for (qint32 index = FirstCtlIndex(kind); index <= boxes.LastCtlIndex(kind); ++index) {
            QWidget* box = boxes.GetCtlByIndex(index);
            // An index within the range can lack a control, so null is tested before the
            // selection.
            if (!box || !designer::IsCtlSelected(box))
                continue;
            const qint32 row = BoxParamGrid::RowOfBox(box);
            ShiftRowFontSize(boxes, row, delta);
            ApplyRowToCtl(boxes, row, box);
        }
    }
}

}  // namespace boxes
