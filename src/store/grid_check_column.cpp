/*
 * Turns a mouse press on a grid into a span of data rows and ticks or empties one column there.
 * The handler settles the span from the pointer's height and the grid's selection, then hands it
 * to MarkRows, which writes inside one batch. A press on another column's header goes to the
 * header sort instead.
 */
#include "store/grid_check_column.h"

#include "platform/program/warn.h"
#include "store/grid_cell_pos.h"
#include "store/grid_header_sort.h"
#include "store/grid_text_meter.h"

#include <algorithm>

namespace store {
namespace {

void MarkRows(platform::GridModel& grid, int checkCol, int first, int last, bool multi) {
    platform::GridBatch batch(grid);
    // Single choice ignores first and last. A current row inside the header leaves the column
    // without a tick.
    if (!multi) {
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            grid.SetTextMatrix(r, checkCol, QString());
        if (grid.Row() >= grid.FixedRows())
            grid.SetTextMatrix(grid.Row(), checkCol, kCheckMark);
        return;
    }
    // Read before the loop overwrites it, since the first row decides for the whole span: "√", "",
    // "√" all end up empty.
    const QString mark = grid.TextMatrix(first, checkCol).isEmpty() ? kCheckMark : QString();
    for (int r = first; r <= last; ++r)
        grid.SetTextMatrix(r, checkCol, mark);
}

}  // namespace

void GridCheckColumnMouseDown(platform::GridModel& grid, int checkCol, int /*shift*/, double x, double y,
                              bool multi) {
    // Without data rows, the cell position asked for below would be that of a row past the end.
    if (grid.Rows() == grid.FixedRows())
        return;
    try {
        double headerHeight = 0;
        for (int r = 0; r < grid.FixedRows(); ++r)
            headerHeight += grid.RowHeight(r);
        double left = 0, top = 0;
        GetGridCellPos(grid, grid.FixedRows(), checkCol, left, top);
        const bool inside = left <= x && x <= left + grid.ColWidth(checkCol);
        int first = 0, last = 0;
        if (y <= headerHeight) {
            if (!inside) {
                GridHeaderMouseDown(MainFormTextMeter(), grid, x, y);
                return;
            }
            first = grid.FixedRows();
            last = grid.Rows() - 1;
        } else {
            first = std::min(grid.Row(), grid.RowSel());
            last = std::max(grid.Row(), grid.RowSel());
            // A selection of several rows is marked wherever in the body the press lands.
            if (first == last && !inside)
                return;
            // A selection reaching into the header rows never ticks them.
            first = std::max(first, grid.FixedRows());
            // With two header rows, a selection of rows 0..1 gives first 2 and last 1: nothing to
            // mark.
            if (first > last)
                return;
        }
        MarkRows(grid, checkCol, first, last, multi);
    } catch (const std::exception& e) {
        platform::Warn(QStringLiteral("tick column: ") + QString::fromUtf8(e.what()));
    }
}

}  // namespace store
