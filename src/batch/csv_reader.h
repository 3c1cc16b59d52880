#pragma once
// `ReadCsvToGrid` and `PreviewCsv`: a CSV file into the batch grid and into
// the mapping dialog's preview.
#include "batch/batch_fill.h"
#include "batch/csv_records.h"

namespace platform {
class GridModel;
}

namespace batch {

// `CsvRecordSpan`: lines of the record starting at line: at most interval,
// ending before the first record whose field flagCol differs from this
// one's and at the end of the file; interval when flagCol < 1 or this
// record lacks the field; 0 past the end.
int CsvRecordSpan(const CsvRecords& records, int line, int interval, int flagCol);

// Fills the grid from records already read; request.endRow is lowered to
// the last record. Returns the number of records written.
int ReadCsvToGrid(platform::GridModel& grid, const CsvRecords& records, ImportRequest& request,
                  const FillContext& context);

// Reads path first; on failure shows the CsvError's message ("CSV文件导入错
// 误！" and the line) and returns -1 with grid untouched; an interval
// below 1 likewise. Otherwise fills as above and returns 0.
int ReadCsvToGrid(platform::GridModel& grid, const QString& path, ImportRequest& request,
                  const FillContext& context);

// `PreviewCsv`: record j into row j, field i into column i, for rows
// 1 .. Rows-1 and columns 1 .. Cols-1; other cells untouched.
void PreviewCsv(platform::GridModel& grid, const CsvRecords& records);
// The same from a file; a file that cannot be read changes nothing and
// returns its error (no message).
CsvError PreviewCsv(platform::GridModel& grid, const QString& path);

}  // namespace batch
