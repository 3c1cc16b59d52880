#include "history/delete_history_rows.h"

#include "history/history_bills.h"
#include "platform/tell/message_box.h"
#include "store/grid_rows.h"
#include "store/order_pair.h"

#include <algorithm>
#include <vector>

namespace history {
namespace {

// The bill numbers in hidden column 0 of the rows.
std::vector<qint64> BillsOfRows(const platform::GridModel& grid, int firstRow, int lastRow) {
    std::vector<qint64> bills;
    for (int row = firstRow; row <= lastRow; ++row)
        bills.push_back(grid.TextMatrix(row, 0).toLongLong());
    return bills;
}

}  // namespace

void DeleteHistoryRows(platform::GridModel& grid, const QString& fmt) {
    if (grid.FixedRows() >= grid.Rows())
        return;
    int lastRow = grid.RowSel();
    int firstRow = grid.Row();
    store::OrderPair(lastRow, firstRow);
    firstRow = std::max(firstRow, grid.FixedRows());
    lastRow = std::min(lastRow, grid.Rows() - 1);
    if (firstRow > lastRow)
        return;
    const QString question = QStringLiteral("您确定要删除第%1至第%2行？")
                                 .arg(firstRow - grid.FixedRows() + 1)
                                 .arg(lastRow - grid.FixedRows() + 1);
    if (!platform::AskYesNo(question))
        return;
    // All the bills or none: a grid that dropped rows the table still holds
    // would hide bills that come back at the next load.
    if (!DeleteBills(fmt, BillsOfRows(grid, firstRow, lastRow))) {
        platform::MsgBox(kDeleteFailedMessage);
        return;
    }
    store::DeleteGridRows(grid, firstRow, lastRow, false);
}

void DeleteAllHistory(platform::GridModel& grid, const QString& fmt) {
    if (grid.FixedRows() >= grid.Rows())
        return;
    grid.SetRow(grid.FixedRows());
    grid.SetRowSel(grid.Rows() - 1);
    DeleteHistoryRows(grid, fmt);
}

}  // namespace history
