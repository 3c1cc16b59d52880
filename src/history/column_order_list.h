#pragma once
// The list of the column-order dialog "列排序": the format's boxes with a
// tick column, in the order the history grid shows them. Plain grid logic;
// the dialog only shows the grid and passes on the user's presses.
//
//   row 0 (hidden)  field names "ID", "", "", "LBL"; row 1 the captions
//   column 0        the box identity (`Fmt.ID`), hidden
//   column 1        running number, staying with the row position
//   column 2 "显示" "√" when the box gets a history column
//   column 3 "名称" the box's label
#include "platform/grid/grid_model.h"
#include "store/grid_text_meter.h"

#include <QString>

namespace history {

// The column of the ticks.
constexpr int kShowColumn = 2;

// `DispColList`: the list for format fmt. Boxes the stored order lists come
// first in that order, ticked; the others follow unticked. Without a
// stored order every box is listed in ID order, ticked. Columns are fitted
// with meter. A failing step is skipped.
void DispColList(platform::GridModel& grid, const QString& fmt, const store::GridTextMeter& meter);

// `ExchangMSFRow`: rows a and b swap their texts in every column but the
// running number's.
void ExchangMSFRow(platform::GridModel& grid, int a, int b);

// Buttons "上移" and "下移": the current row swaps with its neighbour, which
// becomes the current row, selected whole. Nothing at the first (last)
// data row.
void MoveListRowUp(platform::GridModel& grid);
void MoveListRowDown(platform::GridModel& grid);

// `SaveOrdList`: the ticked boxes, top to bottom, as the format's column
// order.
void SaveOrdList(const platform::GridModel& grid, const QString& fmt);

}  // namespace history
