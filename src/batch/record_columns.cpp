#include "batch/record_columns.h"

#include "platform/grid/grid_model.h"
#include "platform/runtime/vb_runtime.h"

namespace batch {
namespace {

// Narrower or as wide as this, a column holds no text in any record.
constexpr double kEmptyColumnWidth = 50;

}  // namespace

std::unordered_map<qint32, int> FirstColumnOfIndex(const platform::GridModel& grid) {
    std::unordered_map<qint32, int> columns;
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col) {
        const double index = platform::Val(grid.TextMatrix(0, col));
        // Only a whole number within the box indices can equal one.
        if (index >= 1 && index < 3000 && index == qint32(index))
            columns.emplace(qint32(index), col);  // keeps the first
    }
    return columns;
}

bool ColumnHoldsText(const platform::GridModel& grid, int col) { return grid.ColWidth(col) > kEmptyColumnWidth; }

bool RecordsFeedBox(const platform::GridModel& grid, qint32 index) {
    const std::unordered_map<qint32, int> columns = FirstColumnOfIndex(grid);
    const auto column = columns.find(index);
    return column != columns.end() && ColumnHoldsText(grid, column->second);
}

}  // namespace batch
