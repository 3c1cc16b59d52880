/*
 * Feeds CSV records into the batch grid, or copies them plainly for a preview. The import by path
 * reads the file, reports failures in a message box and passes the records to the overload that
 * runs FillBatchGrid.
 */
#include "batch/csv_reader.h"

#include "platform/grid/grid_model.h"
#include "platform/tell/message_box.h"

namespace batch {

int CsvRecordSpan(const CsvRecords& records, int line, int interval, int flagCol) {
    const int count = records.Count();
    if (line > count)
        return 0;
    // Without a flag to compare, the record takes the full interval, even past the last line;
    // EvaluateMapping stops at endRow.
    if (flagCol < 1 || records.FieldCount(line) < flagCol)
        return interval;
    const QStringView flag = records.Field(line, flagCol);
    int i = line + 1;
    for (; i <= line + interval - 1; ++i) {
        if (i > count || records.Field(i, flagCol) != flag)
            break;
    }
    return i - line;
}

int ReadCsvToGrid(platform::GridModel& grid, const CsvRecords& records, ImportRequest& request,
                  const FillContext& context) {
    // Lowers the caller's request too: endRow 100 with 40 records becomes 40.
    request.endRow = std::min(request.endRow, records.Count());
    const int interval = request.interval;
    const int flagCol = request.flagCol;
    return FillBatchGrid(
        grid, request, context, [&](int cur) { return CsvRecordSpan(records, cur, interval, flagCol); },
        [&](int line, int column) { return records.Field(line, column).toString(); });
}

// Returns 0 on success, not the record count, and -1 after a message, with the grid untouched.
int ReadCsvToGrid(platform::GridModel& grid, const QString& path, ImportRequest& request,
                  const FillContext& context) {
    CsvError error;
    const std::optional<CsvRecords> records = ReadCsvRecords(path, &error);
    if (!records) {
        platform::MsgBox(error.Message());
        return -1;
    }
    if (request.interval < 1) {
        platform::MsgBox(QStringLiteral("CSV文件导入错误！"));
        return -1;
    }
    ReadCsvToGrid(grid, *records, request, context);
    return 0;
}

void PreviewCsv(platform::GridModel& grid, const CsvRecords& records) {
    platform::GridBatch batch(grid);
    // Row 0 and column 0 are left alone, and the grid's size limits what is copied.
    const int rows = std::min(grid.Rows() - 1, records.Count());
    for (int j = 1; j <= rows; ++j) {
        const int fields = std::min(grid.Cols() - 1, records.FieldCount(j));
        for (int i = 1; i <= fields; ++i)
            grid.SetTextMatrix(j, i, records.Field(j, i).toString());
    }
}

// Shows no message itself: the caller gets the error, and a failed read leaves the grid unchanged.
CsvError PreviewCsv(platform::GridModel& grid, const QString& path) {
    CsvError error;
    if (const std::optional<CsvRecords> records = ReadCsvRecords(path, &error))
        PreviewCsv(grid, *records);
    return error;
}

}  // namespace batch
