#pragma once
// Deleting bills from the history grid (`HistoryGrid`) and from table 历史
// together: the grid loses its rows only when the table has lost the bills.
#include "platform/grid/grid_model.h"

#include <QString>

namespace history {

// What the user is told when the bills could not be deleted; table and
// grid are then as they were.
inline const QString kDeleteFailedMessage = QStringLiteral("删除历史记录失败，历史记录未作任何改动！");

// `DeleteHistoryRows`: the bills of the selected data rows (`Row` to
// `RowSel`, either order) of format fmt, after the question
// "您确定要删除第<a>至第<b>行？" (data rows counted from 1). The rows leave
// the grid, whose running numbers stay 1, 2, 3 ...; the Tag stays, as grid
// and table still agree. No data row: nothing is asked.
void DeleteHistoryRows(platform::GridModel& grid, const QString& fmt);

// `DeleteAllHistory`: every bill the grid lists, through DeleteHistoryRows.
// Bills the grid does not list (a limited list) stay in the table.
void DeleteAllHistory(platform::GridModel& grid, const QString& fmt);

}  // namespace history
