#pragma once
#include "platform/grid/grid_model.h"

namespace store {

inline const QString kCheckMark = QStringLiteral("√");

// `GridCheckColumnMouseDown`: a press at (x, y) twips on a grid with the
// tick column checkCol (shift is ignored). On the tick column's header:
// every data row; on another header: GridHeaderMouseDown with the main
// window's font; in the body: the selected rows (Row..RowSel), or nothing
// for a single row pressed outside the tick column. The rows get "√", or
// all are emptied when the first of them holds text. With multi false the
// current row alone gets "√" and every other data row is emptied.
void GridCheckColumnMouseDown(platform::GridModel& grid, int checkCol, int shift, double x, double y, bool multi);

}  // namespace store
