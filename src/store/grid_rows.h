#pragma once
// Removing data rows from a grid that follows the table convention.
#include "platform/grid/grid_model.h"

#include <functional>

namespace store {

// `ClearGridRecords`: after the question "您确定要清除所有记录？" (when ask;
// No ends here) every data row goes and resetBatchNav starts the
// batch-record navigation over. Both callers pass the `BatchGrid` and
// their `ResetBatchNav`.
void ClearGridRecords(platform::GridModel& grid, bool ask,
                      const std::function<void(platform::GridModel&)>& resetBatchNav);

// `DeleteGridRows`: removes the data rows fromRow..toRow (in either
// order; the caller's variables end up ordered, and the range is clamped
// to the data rows), after the question "您确定要删除第a至第b行？" (when
// ask; rows counted from the first data row). The rows below move up in
// every column but the serial one, whose running numbers stay 1..n;
// column 10's back colour moves with its row, other colours stay put.
// Nothing happens, and nothing is asked, when there are no data rows.
void DeleteGridRows(platform::GridModel& grid, int& fromRow, int& toRow, bool ask);

}  // namespace store
