/*
 * Adds up column widths, then row heights, to place a cell.
 */
#include "store/grid_cell_pos.h"

#include <algorithm>

namespace store {

void GetGridCellPos(const platform::GridModel& grid, int row, int col, double& x, double& y) {
    x = 0;
    for (int c = 0; c < std::min(col, grid.FixedCols()); ++c)
        x += grid.ColWidth(c);
    // With FixedCols 1, LeftCol 3 and col 5, x sums columns 0, 3 and 4.
    for (int c = grid.LeftCol(); c < col; ++c)
        x += grid.ColWidth(c);
    y = 0;
    // The min keeps a fixed row from counting itself.
    for (int r = 0; r < std::min(row, grid.FixedRows()); ++r)
        y += grid.RowHeight(r);
    for (int r = grid.TopRow(); r < row; ++r)
        y += grid.RowHeight(r);
}

}  // namespace store
