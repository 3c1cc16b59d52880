#pragma once
// `ExportGrid`: any grid of the program saved as a CSV file (code page 936)
// or a workbook (.xlsx). Only visible rows and columns are written (height
// or width above 0), fixed ones included; every value gets one TAB
// appended, which the import takes off again. Files are written to a
// temporary name and renamed over the old file.
#include <QByteArray>
#include <QString>

namespace platform {
class CommonDialog;
class GridModel;
}  // namespace platform

namespace batch {

// The save dialog's filter: CSV first, then the workbook.
inline const QString kExportFilter = QStringLiteral("CSV (逗号分隔)(*.csv)|*.csv|MS Excel文件  (*.xlsx)|*.xlsx");

// The name actually written: kept when it ends in ".csv" or ".xlsx" (any
// case); an ending ".xls" becomes ".xlsx"; anything else gets ".xlsx".
QString ExportFileName(const QString& chosen);

// The name ExportGrid offers: sheetName.csv in the folder the dialog was
// used in last, numbered "(2)", "(3)"... past the files that exist.
QString NewExportName(const platform::CommonDialog& dialog, const QString& sheetName);

// `ExportGrid`(grid, dialog, sheetName): "表格中没有数据！" for a grid without
// rows or columns (false); asks for the name (cancel: true); asks
// "该文件已存在，是否覆盖？" naming the final file (No: false); an existing
// file that cannot be replaced gives "该文件无法覆盖，请确认该文件没被其他软件打
// 开！" (false); then writes CSV or workbook by the ending; the result is
// the writer's.
bool ExportGrid(platform::GridModel& grid, platform::CommonDialog& dialog, const QString& sheetName);

// `ExportGridToCsv`: true when written. A value holding a ",", a quote, a
// CR or an LF is quoted (quotes doubled). A character code page 936 cannot
// hold names its cell in the message and writes nothing; so does a grid
// the CSV reader could not take back (more rows, columns, characters in a
// cell or bytes than its bounds), the message naming the bound, or would
// read back as other texts, the message naming the first cell that would
// and what it would read as; a failed write gives "文件保存出错！".
bool ExportGridToCsv(const platform::GridModel& grid, const QString& path);

// The bytes ExportGridToCsv writes, or, when it writes nothing, the message
// that says why (refusal not empty). The bytes read back by the CSV reader
// give every visible cell's text with its TAB.
struct CsvFileBytes {
    QByteArray bytes;
    QString refusal;
};
CsvFileBytes CsvExportBytes(const platform::GridModel& grid);

// `ExportGridToExcel`: one sheet named sheetName; visible row n in sheet
// row n; the visible fixed rows bold on fill &H80C0FF; widths from the
// last fixed row, twips / 123; thin borders on all written cells. Failure:
// "文件保存出错！", false.
bool ExportGridToExcel(const platform::GridModel& grid, const QString& path, const QString& sheetName);

}  // namespace batch
