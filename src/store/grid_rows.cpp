/*
 * Removes all data rows of a grid or a span of them, in both cases by lowering the row count. That
 * cuts rows at the end, so DeleteGridRows first lets MoveRowsUp copy the rows below the span over
 * it and then drops the surplus at the bottom.
 */
#include "store/grid_rows.h"

#include "platform/program/warn.h"
#include "platform/tell/message_box.h"
#include "store/grid_colors.h"
#include "store/order_pair.h"

#include <algorithm>

namespace store {
namespace {

// The column whose back colour is the box's font colour in the
// `BoxParamGrid`: it is part of the row's data.
constexpr int kRowColorCol = 10;

void MoveRowsUp(platform::GridModel& grid, int fromRow, int count) {
    const int serial = grid.FixedCols() - 1;
    const bool moveColor = grid.Cols() > kRowColorCol;
    // Runs upwards so that each row is read before it is overwritten. With 10 rows, fromRow 3 and
    // count 2, i goes from 3 to 7 and takes rows 5 to 9.
    for (int i = fromRow; i <= grid.Rows() - count - 1; ++i) {
        for (int c = 0; c < grid.Cols(); ++c)
            if (c != serial)
                grid.SetTextMatrix(i, c, grid.TextMatrix(i + count, c));
        if (moveColor) {
            qint32 color = GetGridCellColor(grid, i + count, kRowColorCol, false);
            SetGridCellColor(grid, i, kRowColorCol, color, false);
        }
    }
}

}  // namespace

void ClearGridRecords(platform::GridModel& grid, bool ask,
                      const std::function<void(platform::GridModel&)>& resetBatchNav) {
    if (ask && !platform::AskYesNo(QStringLiteral("您确定要清除所有记录？")))
        return;
    grid.SetRows(grid.FixedRows());
    // An empty function is allowed; a given one sees the grid with its data rows already gone.
    if (resetBatchNav)
        resetBatchNav(grid);
}

void DeleteGridRows(platform::GridModel& grid, int& fromRow, int& toRow, bool ask) {
    if (grid.FixedRows() == grid.Rows())
        return;
    OrderPair(toRow, fromRow);
    // Clamping relies on the pair being ordered. With one header row and 6 rows in all, 8 and 4
    // become 4..5, a count of 2.
    fromRow = std::max(fromRow, grid.FixedRows());
    toRow = std::min(toRow, grid.Rows() - 1);
    const int count = toRow - fromRow + 1;
    // A range wholly below the last row leaves nothing to delete.
    if (count <= 0)
        return;
    if (ask) {
        const QString question = QStringLiteral("您确定要删除第%1至第%2行？")
                                     .arg(fromRow - grid.FixedRows() + 1)
                                     .arg(toRow - grid.FixedRows() + 1);
        if (!platform::AskYesNo(question))
            return;
    }
    platform::GridBatch batch(grid);
    try {
        MoveRowsUp(grid, fromRow, count);
    } catch (const std::exception& e) {
        platform::Warn(QStringLiteral("deleting grid rows: ") + QString::fromUtf8(e.what()));
    }
    grid.SetRows(grid.Rows() - count);
}

}  // namespace store
