#pragma once
#include "platform/grid/grid_model.h"

namespace store {

// `GetGridMaxValue`: the largest number at the start of the cells of
// columns col1..col2 and rows row1..row2 (read as Val reads it), never
// below 0; minValue gets the smallest, or 99999999999 for an empty block.
// Both pairs end up ordered in the caller's variables.
double GetGridMaxValue(const platform::GridModel& grid, int& col1, int& col2, int& row1, int& row2,
                       double& minValue);

}  // namespace store
