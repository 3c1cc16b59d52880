#include "batch/batch_grid.h"

#include "batch/space_trim.h"
#include "platform/grid/grid_model.h"

namespace batch {

namespace {

// Row 0 of each box column: text boxes first, then check boxes, then
// pictures, each in `BoxIndex` order.
QVector<int> ColumnBoxIndexes(const BoxColumnMaps& maps) {
    QVector<int> indexes;
    indexes.reserve(maps.BoxCount());
    for (int i = 1; i <= maps.TextCount(); ++i)
        indexes << i;
    for (int i = 1; i <= maps.CheckCount(); ++i)
        indexes << 1000 + i;
    for (int i = 1; i <= maps.PictureCount(); ++i)
        indexes << 2000 + i;
    return indexes;
}

}  // namespace

void PrepareBatchGrid(platform::GridModel& grid, int rows, const BoxColumnMaps& maps, const BoxCaption& caption) {
    platform::GridBatch batch(grid);
    // Columns before rows: the grid re-lays its cells out when the column
    // count changes, which costs nothing while the old rows are few.
    const QVector<int> indexes = ColumnBoxIndexes(maps);
    grid.SetCols(grid.FixedCols() + int(indexes.size()));
    grid.SetRows(grid.FixedRows() + rows);
    grid.SetRowHeight(0, 0);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        grid.SetTextMatrix(r, 0, QString::number(r - grid.FixedRows() + 1));
    for (int k = 0; k < indexes.size(); ++k) {
        const int col = grid.FixedCols() + k;
        grid.SetTextMatrix(0, col, QString::number(indexes[k]));
        if (grid.FixedRows() > 1)
            grid.SetTextMatrix(1, col, caption ? caption(indexes[k]) : QString());
    }
}

QStringList MergeMappings(const BoxColumnMaps& maps) {
    QStringList merged;
    merged.reserve(maps.BoxCount() + 1);
    merged << QString();
    merged << maps.text.mid(1) << maps.check.mid(1) << maps.picture.mid(1);
    return merged;
}

void NormalizeMappings(QStringList& merged) {
    for (qsizetype k = 1; k < merged.size(); ++k) {
        QString text = merged[k];
        text.replace(u'”', u'"').replace(u'“', u'"').replace(u'，', u',');
        text = TrimSpaces(text);
        if (text.startsWith(u','))
            text.remove(0, 1);
        if (text.endsWith(u','))
            text.chop(1);
        merged[k] = text;
    }
}

int EstimateRecords(int startRow, int endRow, int interval) {
    const qint64 lines = qint64(endRow) - startRow + 1;
    if (lines <= 0 || interval < 1)
        return 0;
    return int((lines + interval - 1) / interval);
}

}  // namespace batch
