#include "automation/find_in_grid.h"

#include "platform/grid/grid_model.h"
#include "platform/tell/message_box.h"

namespace automation {
namespace {

// Blanks are spaces here, as the keyword boxes hold one line.
QString TrimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The state a hit leaves: the current row selected over all data columns.
// It marks where the next press starts.
bool RowSelectedWhole(const platform::GridModel& grid) {
    return grid.Col() == grid.FixedCols() && grid.ColSel() == grid.Cols() - 1 && grid.RowSel() == grid.Row();
}

// Step 6: the next row, from the last data row round to the first.
int NextRow(const platform::GridModel& grid, int row) {
    ++row;
    return row >= grid.Rows() ? grid.FixedRows() : row;
}

// Step 4: the keyword in any data cell of the row.
bool RowHolds(const platform::GridModel& grid, int row, const QString& keyword) {
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col) {
        if (grid.TextMatrix(row, col).contains(keyword, Qt::CaseSensitive))
            return true;
    }
    return false;
}

// Step 7.
void SelectHit(platform::GridModel& grid, int row) {
    grid.SetTopRow(row);
    grid.SetRow(row);
    grid.SetCol(grid.FixedCols());
    grid.SetRowSel(row);
    grid.SetColSel(grid.Cols() - 1);
}

}  // namespace

bool FindInGrid(platform::GridModel& grid, QString& keyword) {
    keyword = TrimSpaces(keyword);
    if (grid.FixedRows() == grid.Rows() || keyword.isEmpty())
        return false;
    int start = grid.Row();
    int row = start;
    if (start < grid.FixedRows() || start >= grid.Rows()) {
        // A current cell in the header: the search starts at the first
        // data row, and the header itself is never searched.
        start = row = grid.FixedRows();
    } else if (RowSelectedWhole(grid)) {
        row = NextRow(grid, row);
    }
    // Every data row at most once: a selected start row is searched again
    // only when it is the grid's one data row.
    for (;;) {
        if (RowHolds(grid, row, keyword)) {
            SelectHit(grid, row);
            return true;
        }
        row = NextRow(grid, row);
        if (row == start) {
            platform::MsgBox(kNothingFoundMessage);
            return false;
        }
    }
}

}  // namespace automation
