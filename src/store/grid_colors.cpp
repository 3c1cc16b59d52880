#include "store/grid_colors.h"

namespace store {

qint32 GetGridCellColor(const platform::GridModel& grid, int row, int col, bool fore) {
    const qint32 color = fore ? grid.CellForeColor(row, col) : grid.CellBackColor(row, col);
    return color == kGridBlack ? 0 : color;
}

void SetGridCellColor(platform::GridModel& grid, int row, int col, qint32& color, bool fore) {
    if (color == 0)
        color = kGridBlack;
    if (fore)
        grid.SetCellForeColor(row, col, color);
    else
        grid.SetCellBackColor(row, col, color);
}

void SetGridRowForeColor(platform::GridModel& grid, int row, qint32 color) {
    platform::GridBatch batch(grid);
    for (int c = 0; c < grid.Cols(); ++c)
        grid.SetCellForeColor(row, c, color);
}

// One batch instead of hiding the grid while painting: the view repaints
// once and keeps its focus and scroll position.
void SetGridForeColor(platform::GridModel& grid, qint32 color) {
    {
        platform::GridBatch batch(grid);
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                grid.SetCellForeColor(r, c, color);
    }
    grid.SetVisible(true);
}

}  // namespace store
