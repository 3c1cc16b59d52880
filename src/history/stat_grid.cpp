/*
 * Fills the statistics grid from a result: header, one numbered row per period, column widths,
 * then the fixed columns and title that the chart reads.
 */
#include "history/stat_grid.h"

#include "platform/runtime/vb_runtime.h"
#include "store/grid_autofit.h"
#include "store/table_grid.h"

namespace history {

void WriteStatGrid(platform::GridModel& grid, const StatSettings& settings, const StatResult& result,
                   const store::GridTextMeter& meter) {
    platform::GridBatch batch(grid);
    store::SetGridHeader(grid, {QString(), QString(), QStringLiteral("DT"), QStringLiteral("Sm")},
                         {QString(), store::kSerialCaption, QStringLiteral("日期"),
                          settings.countBills ? QStringLiteral("单据数") : QStringLiteral("金额")});
    const int first = grid.FixedRows();
    // Sets the row count outright, so rows of a longer earlier run do not remain.
    grid.SetRows(first + int(result.periods.size()));
    for (std::size_t i = 0; i < result.periods.size(); ++i) {
        const int row = first + int(i);
        grid.SetTextMatrix(row, 1, platform::NumText(qint64(i + 1)));
        grid.SetTextMatrix(row, 2, result.periods[i].label);
        grid.SetTextMatrix(row, 3, platform::NumText(result.periods[i].value));
    }
    store::AutoFitGridColumns(meter, grid, 1, true);
    // The chart takes its category labels from the last fixed column, here the date, and its
    // values from the columns after it.
    grid.SetFixedCols(3);
    if (!result.periods.empty())
        grid.SetTag(result.title);
}

}  // namespace history
