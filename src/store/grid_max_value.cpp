/*
 * Scans a block of cells once for its largest and smallest number, with both index pairs ordered
 * first so that the loops run upwards.
 */
#include "store/grid_max_value.h"

#include "platform/runtime/vb_runtime.h"
#include "store/order_pair.h"

namespace store {

double GetGridMaxValue(const platform::GridModel& grid, int& col1, int& col2, int& row1, int& row2,
                       double& minValue) {
    minValue = 99999999999.0;
    OrderPair(col2, col1);
    OrderPair(row2, row1);
    // Cells of -5 and -2 return 0, while minValue becomes -5.
    double max = 0;
    for (int c = col1; c <= col2; ++c) {
        for (int r = row1; r <= row2; ++r) {
            const double v = platform::Val(grid.TextMatrix(r, c));
            if (v > max)
                max = v;
            if (v < minValue)
                minValue = v;
        }
    }
    return max;
}

}  // namespace store
