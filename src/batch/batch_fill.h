#pragma once
// The record loop both readers share: records from startRow to endRow,
// one grid row each, every box's mapping evaluated against the reader's
// cells. The readers open and check their source first and only then call
// FillBatchGrid, so a source that cannot be read leaves the grid as it was.
#include "batch/batch_grid.h"
#include "batch/column_mapping.h"

#include <QString>

#include <functional>

namespace platform {
class GridModel;
}
namespace store {
class GridTextMeter;
}

namespace batch {

// What the mapping dialog hands the readers.
struct ImportRequest {
    int startRow = 2;      // first line of the source, from 1
    int endRow = 100;      // last line; the readers lower it to the source's last line
    int interval = 1;      // lines per record, 1 .. 30000
    int flagCol = 0;       // `ColumnNumber` of the flag column, 0 for none
    BoxColumnMaps maps;    // the three `BoxColumnMaps` as typed (trimmed)
};

// The main window's side of a fill.
struct FillContext {
    BoxCaption caption;                            // `MF.LL`(index).Caption for row 1
    const store::GridTextMeter* meter = nullptr;   // the fitting's text widths; null: no fitting
    QString crlfChr = QStringLiteral("//");        // `CrlfChr`
    bool showProgress = true;                      // "正在读取EXCEL数据……"
};

// Lines of the record that starts at cur (>= 1).
using SpanRule = std::function<int(int cur)>;

// `PrepareBatchGrid`, `MergeMappings`, `NormalizeMappings`, then the fill
// loop from request.startRow to request.endRow (none when endRow <
// startRow) with span and cell, then `AutoFitGridColumns` from row
// FixedRows. Returns the number of records written. interval must be >= 1.
int FillBatchGrid(platform::GridModel& grid, const ImportRequest& request, const FillContext& context,
                  const SpanRule& span, const CellLookup& cell);

}  // namespace batch
