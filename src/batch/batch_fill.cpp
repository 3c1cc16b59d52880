#include "batch/batch_fill.h"

#include "platform/grid/grid_model.h"
#include "store/grid_autofit.h"
#include "store/grid_text_meter.h"
#include "store/progress.h"

namespace batch {

namespace {

const QString kReadingCaption = QStringLiteral("正在读取EXCEL数据……");

QVector<QVector<MappingToken>> CompileAll(const QStringList& normalized) {
    QVector<QVector<MappingToken>> compiled(normalized.size());
    for (qsizetype k = 1; k < normalized.size(); ++k)
        compiled[k] = CompileMapping(normalized[k]);
    return compiled;
}

// Step 2.1 of the loop: one more record row, grown in chunks so that a
// large import does not re-lay the grid out for every record.
int AppendRecordRow(platform::GridModel& grid, int written) {
    const int row = grid.FixedRows() + written;
    if (row >= grid.Rows())
        grid.SetRows(row + std::max(64, written / 2));
    grid.SetTextMatrix(row, grid.FixedCols() - 1, QString::number(written + 1));
    return row;
}

// Step 2.4: every box's value into its column, one trailing TAB (the one
// the export adds) taken off.
void WriteValues(platform::GridModel& grid, int row, QVector<QString>& values) {
    for (qsizetype k = 1; k < values.size(); ++k) {
        QString& value = values[k];
        if (value.endsWith(u'\t'))
            value.chop(1);
        grid.SetTextMatrix(row, grid.FixedCols() + int(k) - 1, value);
    }
}

}  // namespace

int FillBatchGrid(platform::GridModel& grid, const ImportRequest& request, const FillContext& context,
                  const SpanRule& span, const CellLookup& cell) {
    platform::GridBatch batch(grid);
    const int startRow = request.startRow;
    const int endRow = request.endRow;
    // The old records go first (step 1 of the loop, taken ahead): they are
    // dropped anyway, and the layout below then has no rows to move.
    grid.SetRows(grid.FixedRows());
    PrepareBatchGrid(grid, EstimateRecords(startRow, endRow, request.interval), request.maps, context.caption);
    QStringList merged = MergeMappings(request.maps);
    NormalizeMappings(merged);
    const QVector<QVector<MappingToken>> compiled = CompileAll(merged);
    QVector<QString> values(merged.size());

    if (context.showProgress)
        store::ShowProgress(kReadingCaption, std::max(1, endRow - startRow + 1), 0);
    int written = 0;
    for (qint64 cur = startRow; cur <= endRow;) {
        const int row = AppendRecordRow(grid, written);
        ++written;
        const int lines = std::max(1, span(int(cur)));
        for (qsizetype k = 1; k < compiled.size(); ++k)
            values[k] = EvaluateMapping(compiled[k], int(cur), lines, endRow, cell, context.crlfChr);
        WriteValues(grid, row, values);
        cur += lines;
        if (context.showProgress)
            store::StepProgress(lines, QStringLiteral("pages"));
    }
    grid.SetRows(grid.FixedRows() + written);
    if (context.meter != nullptr)
        store::AutoFitGridColumns(*context.meter, grid, grid.FixedRows(), context.showProgress);
    if (context.showProgress)
        store::CloseProgress();
    return written;
}

}  // namespace batch
