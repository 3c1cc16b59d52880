/*
 * Finds the column under a press on the header and fits or sorts by it. A hit on a scrolled column
 * goes to SortGridByColumn and only then to FitCaption, so that the measured caption already
 * carries its new mark. The sort direction is kept nowhere but in that mark, which makes the
 * caption in the last fixed row state as well as text.
 */
#include "store/grid_header_sort.h"

#include "store/grid_autofit.h"
#include "store/grid_text_meter.h"

namespace store {
namespace {

QString WithoutMarks(QString caption) {
    return caption.remove(kSortedAscendingMark).remove(kSortedDescendingMark);
}

// The sort mark makes the caption longer than the column was fitted to:
// the column widens so that the mark shows whole.
void FitCaption(const GridTextMeter& form, platform::GridModel& grid, int col) {
    const double needed = form.TextWidth(grid.TextMatrix(grid.FixedRows() - 1, col)) + kGridTextMargin;
    if (grid.ColWidth(col) < needed)
        grid.SetColWidth(col, needed);
}

}  // namespace

void GridHeaderMouseDown(const GridTextMeter& form, platform::GridModel& grid, double x, double y) {
    double headerHeight = 0;
    for (int r = 0; r < grid.FixedRows(); ++r)
        headerHeight += grid.RowHeight(r);
    if (y >= headerHeight)
        return;
    double right = 0;
    for (int c = 0; c < grid.FixedCols(); ++c)
        right += grid.ColWidth(c);
    if (x <= right) {
        AutoFitGridColumns(form, grid, 2, true);
        return;
    }
    // Columns scrolled off take no room on screen, so the walk starts at LeftCol. With 500 of
    // fixed columns, LeftCol 3 and widths of 1000, x = 1700 lies beyond column 3 (right 1500) and
    // hits column 4 (right 2500).
    for (int c = grid.LeftCol(); c < grid.Cols(); ++c) {
        right += grid.ColWidth(c);
        if (right > x) {
            SortGridByColumn(grid, c);
            FitCaption(form, grid, c);
            return;
        }
    }
}

void SortGridByColumn(platform::GridModel& grid, int col) {
    const int h = grid.FixedRows() - 1;
    platform::GridBatch batch(grid);
    // Without its mark, a column sorted earlier starts at ascending again when it is next clicked.
    for (int i = grid.FixedCols(); i < grid.Cols(); ++i)
        if (i != col)
            grid.SetTextMatrix(h, i, WithoutMarks(grid.TextMatrix(h, i)));
    grid.SetCol(col);

    QString caption = grid.TextMatrix(h, col);
    int order = platform::kSortGenericAscending;
    // Successive clicks turn "Name" into "Name△", "Name▽" and "Name△" again.
    if (caption.endsWith(kSortedAscendingMark)) {
        caption = caption.remove(kSortedAscendingMark) + kSortedDescendingMark;
        order = platform::kSortGenericDescending;
    } else if (caption.endsWith(kSortedDescendingMark)) {
        caption = caption.remove(kSortedDescendingMark) + kSortedAscendingMark;
    } else {
        caption += kSortedAscendingMark;
    }
    grid.SetTextMatrix(h, col, caption);

    grid.SortRows(grid.FixedRows(), grid.Rows() - 1, col, order);
    // The last fixed column holds the running numbers, rewritten because the sort has moved the
    // rows. With two header rows h is 1, so row 2 gets 1. A grid without fixed columns gives -1
    // and is not numbered.
    const int serial = grid.FixedCols() - 1;
    if (serial >= 0)
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            grid.SetTextMatrix(r, serial, QString::number(r - h));
}

}  // namespace store
