#pragma once
// `StatGrid`: a run's result laid out in the statistics window's grid as a
// table grid of four columns: a hidden key column, "序号", "日期" (field DT)
// and "单据数" or "金额" (field Sm), one row per period; afterwards three
// fixed columns, so that the last is the chart's one value column, and the
// chart's title in the Tag.
#include "history/stat_run.h"
#include "platform/grid/grid_model.h"
#include "store/grid_text_meter.h"

namespace history {

// Writes result into grid, fitting the columns with meter. A result
// without periods leaves the header alone and the Tag as it was.
void WriteStatGrid(platform::GridModel& grid, const StatSettings& settings, const StatResult& result,
                   const store::GridTextMeter& meter);

}  // namespace history
