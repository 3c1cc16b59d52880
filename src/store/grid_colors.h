#pragma once
// Cell colours of a grid. A stored 0 means the grid's default colour, so
// a wanted black is stored as &H010101 and read back as 0.
#include "platform/grid/grid_model.h"

namespace store {

inline constexpr qint32 kGridBlack = 0x010101;

// `GetGridCellColor`: the text colour (fore) or back colour of a cell,
// &H010101 read as 0.
qint32 GetGridCellColor(const platform::GridModel& grid, int row, int col, bool fore);

// `SetGridCellColor`: a color of 0 becomes &H010101 first, in the
// caller's variable too; then the cell's text (fore) or back colour.
void SetGridCellColor(platform::GridModel& grid, int row, int col, qint32& color, bool fore);

// `SetGridRowForeColor`: the text colour of every cell of the row, fixed
// columns included.
void SetGridRowForeColor(platform::GridModel& grid, int row, qint32 color);

// `SetGridForeColor`: the text colour of every cell of every data row, in
// one update of the grid; 0 returns them to the default.
void SetGridForeColor(platform::GridModel& grid, qint32 color);

}  // namespace store
