#pragma once
// `ReadXlsToGrid`: one worksheet of an .xls workbook into the batch grid.
// The workbook is opened (parsed) once: the chooser, the preview and the
// reader share one platform::XlsWorkbook.
#include "batch/batch_fill.h"
#include "platform/workbooks/spreadsheet_reader.h"

namespace platform {
class GridModel;
}

namespace batch {

// The message of an error number: 5, 9, 438, 1004, the bound a workbook
// passed (1006 to 1008, naming the bound), and "未知错误，错误号：<n>
// 　请检查输入值！" for any other.
QString XlsErrorMessage(int number);
// Whether number says the workbook holds more than the program reads.
bool IsXlsSizeError(int number);

// The message of a text cell (row, col from 1) of the sheet that the
// workbook holds damaged, so that it could not be read whole.
QString XlsCutTextMessage(const QString& sheet, int row, int col);

// What the clerk is told of a sheet before its data is mapped: that its
// records end early (a damaged file), so rows past LastRow are lost; that
// its formulas carry no saved results, so their cells come in empty.
// Empty when there is nothing to tell.
QString XlsSheetWarning(const platform::XlsSheet& sheet);

// Span of the record starting at line cur: interval, cut before the first
// line (within it) whose flag cell differs from the line above (compared
// as values).
int XlsRecordSpan(const platform::XlsSheet& sheet, int cur, int interval, int flagCol);

// Fills the grid from the sheet of the open workbook. The sheet is looked
// up first and interval checked: a missing sheet (9) or interval < 1 (11)
// shows XlsErrorMessage and returns the number, the grid untouched; a
// sheet with a text that could not be read whole shows XlsCutTextMessage
// and returns xlerr::kTextNotWhole, the grid untouched.
// request.endRow is lowered to the sheet's last row (lines past the data
// would only give empty records). Returns 0 after a fill.
int ReadXlsToGrid(platform::GridModel& grid, const platform::XlsWorkbook& book, const QString& sheet,
                  ImportRequest& request, const FillContext& context);

// The same, opening path first: not ending ".xls" (any case) or not a
// workbook 438, unreadable 5; message shown, grid untouched.
int ReadXlsToGrid(platform::GridModel& grid, const QString& path, const QString& sheet, ImportRequest& request,
                  const FillContext& context);

// The preview: sheet cell (r, c) into grid cell (r, c) for r 1 .. Rows-1,
// c 1 .. Cols-1. Returns 0, or the error number (9) with the grid untouched;
// shows no message (the dialog does, by XlsErrorMessage).
int PreviewXls(platform::GridModel& grid, const platform::XlsWorkbook& book, const QString& sheet);

}  // namespace batch
