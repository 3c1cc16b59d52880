#pragma once
#include "platform/grid/grid_model.h"

namespace store {

// `GetGridCellPos`: the top-left corner of a cell inside the grid, in
// twips: the fixed columns left of it plus the scrolled columns from
// LeftCol up to it (rows likewise from TopRow); grid lines not counted. A
// cell scrolled out of view gets the corner beside the fixed area.
void GetGridCellPos(const platform::GridModel& grid, int row, int col, double& x, double& y);

}  // namespace store
