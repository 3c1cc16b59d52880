#pragma once
// Sorting a table grid by a click on a column header. The caption of the
// column the grid is sorted by ends in "△" (ascending) or "▽"
// (descending); no other caption carries either mark.
#include "platform/grid/grid_model.h"

namespace store {

class GridTextMeter;

inline const QString kSortedAscendingMark = QStringLiteral("△");
inline const QString kSortedDescendingMark = QStringLiteral("▽");

// `GridHeaderMouseDown`: the reaction to a press at (x, y) twips on a
// grid. Below the fixed rows: nothing. On the header of a fixed column:
// the columns are fitted (AutoFitGridColumns from row 2, measured with
// form). On the header of a scrolled column: SortGridByColumn; right of
// the last column: nothing.
void GridHeaderMouseDown(const GridTextMeter& form, platform::GridModel& grid, double x, double y);

// `SortGridByColumn`: ascending on the first click, then descending and
// ascending in turn; the mark moves to this column's caption. All data
// rows move whole, ordered by the generic order (numbers as numbers,
// other texts as texts), and the serial column is numbered 1..n again.
void SortGridByColumn(platform::GridModel& grid, int col);

}  // namespace store
