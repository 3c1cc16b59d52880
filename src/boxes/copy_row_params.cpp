/*
 * Finds both rows from the boxes, copies cell by cell within the grid, then has `ApplyRowToCtl`
 * show row d; a box whose row cannot be read ends the command before anything is written.
 */
#include "boxes/copy_row_params.h"

#include "boxes/apply_row_to_ctl.h"
#include "boxes/box_arrays.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "store/grid_colors.h"

#include <exception>

namespace boxes {

void CopyRowParams(BoxArrays& boxes, QWidget* src, QWidget* dst, bool useDst) {
    BoxParamGrid& grid = boxes.Grid();
    qint32 s = 0;
    qint32 d = 0;
    try {
        s = BoxParamGrid::RowOfBox(src);
        d = useDst ? BoxParamGrid::RowOfBox(dst) : s;
    } catch (const std::exception&) {
        return;
    }
    if (d != s) {
        // A throw part way leaves the cells already copied in place, and row d is still applied
        // below.
        try {
            for (int col = grid.FixedCols(); col <= kColRCtl1; ++col)
                grid.SetTextMatrix(d, col, grid.TextMatrix(s, col));
            qint32 color = store::GetGridCellColor(grid, s, kColColor, false);
            store::SetGridCellColor(grid, d, kColColor, color, false);
        } catch (const std::exception&) {
            // A row outside the grid: nothing more to copy.
        }
    }
    ApplyRowToCtl(boxes, d, nullptr);
}

}  // namespace boxes
