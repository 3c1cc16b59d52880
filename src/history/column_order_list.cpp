/*
 * Fills the dialog's grid from the format's boxes and stored order, lets rows trade places, and
 * saves the ticked ones back as the order. Between loading and saving, the grid itself is the only
 * state: the hidden identity and the tick travel with their row, so SaveOrdList needs no other
 * record of the moves. DispColList has to run first, as the other functions work on the rows it
 * fills.
 */
#include "history/column_order_list.h"

#include "history/history_column_order.h"
#include "platform/program/run_alone.h"
#include "store/grid_check_column.h"
#include "store/grid_autofit.h"
#include "store/settings_table.h"
#include "store/table_grid.h"

#include <vector>

namespace history {
namespace {

constexpr int kIdColumn = 0;
constexpr int kLabelColumn = 3;

void SelectWholeRow(platform::GridModel& grid, int row) {
    grid.SetRow(row);
    grid.SetCol(0);
    grid.SetColSel(grid.Cols() - 1);
}

void SwapWithCurrent(platform::GridModel& grid, int neighbour) {
    ExchangMSFRow(grid, grid.Row(), neighbour);
    SelectWholeRow(grid, neighbour);
}

}  // namespace

void DispColList(platform::GridModel& grid, const QString& fmt, const store::GridTextMeter& meter) {
    platform::GridBatch batch(grid);
    platform::RunAlone("column order list", [&] {
        store::SetGridHeader(grid, {QStringLiteral("ID"), QString(), QString(), QStringLiteral("LBL")},
                             {QStringLiteral("ID"), store::kSerialCaption, QStringLiteral("显示"),
                              QStringLiteral("名称")});
    });
    // The same arrangement the history grid makes of its columns, so the
    // list shows what the grid shows.
    HistoryBoxes boxes;
    // Counts the boxes at the front that get a tick: all of them without a stored order, else
    // those the order names.
    int ticked = 0;
    platform::RunAlone("column order list", [&] {
        boxes = FormatHistoryBoxes(fmt);
        const QString order = store::GetParam(ColumnOrderKey(fmt));
        ticked = order.isEmpty() ? int(boxes.size()) : ArrangeByColumnOrder(boxes, order);
    });
    platform::RunAlone("column order list", [&] {
        // If reading the boxes failed, the vector is still empty and only the header rows remain.
        grid.SetRows(grid.FixedRows() + int(boxes.size()));
        for (int i = 0; i < int(boxes.size()); ++i) {
            const int row = grid.FixedRows() + i;
            grid.SetTextMatrix(row, kIdColumn, QString::number(boxes[std::size_t(i)].id));
            grid.SetTextMatrix(row, 1, QString::number(i + 1));
            grid.SetTextMatrix(row, kShowColumn, i < ticked ? store::kCheckMark : QString());
            grid.SetTextMatrix(row, kLabelColumn, boxes[std::size_t(i)].lbl);
        }
    });
    platform::RunAlone("column order list", [&] { store::AutoFitGridColumns(meter, grid, 1, true); });
    platform::RunAlone("column order list", [&] {
        grid.SetColAlignment(1, platform::kAlignCenterCenter);
        grid.SetColAlignment(kShowColumn, platform::kAlignCenterCenter);
    });
}

void ExchangMSFRow(platform::GridModel& grid, int a, int b) {
    // The running number sits in the last fixed column; with two fixed columns that is column 1,
    // and skipping it keeps 1, 2, 3 in place.
    const int serial = grid.FixedCols() - 1;
    for (int c = 0; c < grid.Cols(); ++c) {
        if (c == serial)
            continue;
        const QString text = grid.TextMatrix(a, c);
        grid.SetTextMatrix(a, c, grid.TextMatrix(b, c));
        grid.SetTextMatrix(b, c, text);
    }
}

void MoveListRowUp(platform::GridModel& grid) {
    // With two header rows the first data row is 2, so row 2 stays put and row 3 swaps with it.
    if (grid.Row() > grid.FixedRows())
        SwapWithCurrent(grid, grid.Row() - 1);
}

void MoveListRowDown(platform::GridModel& grid) {
    if (grid.Row() < grid.Rows() - 1)
        SwapWithCurrent(grid, grid.Row() + 1);
}

void SaveOrdList(const platform::GridModel& grid, const QString& fmt) {
    std::vector<qint64> ids;
    // With no row ticked, empty text is saved, which DispColList reads as no stored order and so
    // ticks every box.
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        if (!grid.TextMatrix(row, kShowColumn).isEmpty())
            ids.push_back(grid.TextMatrix(row, kIdColumn).toLongLong());
    SaveColumnOrder(fmt, ids);
}

}  // namespace history
