#pragma once
// Reading .xls workbooks. There is no spreadsheet application to drive:
// the helper velmora-xls-reader parses the whole file once, in its own
// process (xls_reader_process.h), and hands over every sheet's cells; every later question (the sheet names for the chooser, the
// preview's cells, the reader's cells) is answered from that one parse.
// So an import opens the workbook once and keeps the XlsWorkbook across
// the chooser, the preview and the reader.
//
// Failures carry the error numbers the import's messages are chosen by:
// 5 the file cannot be opened, 9 no sheet of that name, 438 not a
// workbook (truncated, foreign, encrypted, or so damaged that the helper
// failed on it), 429 the helper cannot be started, 1004 a cell out of
// range, 18 the user stopped the reading; 1006 to 1008 a workbook larger
// than the program reads.
#include "platform/workbooks/xls_frames.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {

namespace xlerr {
constexpr int kCannotOpen = 5;
constexpr int kNoSuchSheet = 9;
// The user stopped the reading (closed its progress window): nothing to
// tell.
constexpr int kStopped = 18;
constexpr int kCannotStart = 429;
constexpr int kNotWorkbook = 438;
constexpr int kCellOutOfRange = 1004;
// The program's own: a sheet holds a text the workbook lost in part.
constexpr int kTextNotWhole = 1005;
// The program's own: a workbook past one of the bounds of what one import
// takes (xlsframes::kMostCells, kMostStrings, kMostStreamBytes).
constexpr int kTooManyCells = 1006;
constexpr int kTooManyStrings = 1007;
constexpr int kTooManyBytes = 1008;
}  // namespace xlerr

class SpreadsheetError : public std::runtime_error {
public:
    explicit SpreadsheetError(int number);
    int Number() const { return number_; }

private:
    int number_;
};

// One cell's value as the reader compares it (the flag column): numbers by
// value, everything else by its text; an empty cell is Empty.
struct XlsValue {
    enum Kind { Empty, Number, Text } kind = Empty;
    double number = 0;
    QString text;  // Text: the text; dates as "2024-05-06", booleans "True"/"False"
    // Same value: two numbers by value, two texts exactly, two empties;
    // an empty cell also equals 0 and "" (as the value comparison did).
    bool SameAs(const XlsValue& other) const;
};

class XlsWorkbook;

// One worksheet of an open workbook. Rows and columns count from 1 like
// the sheet's own numbers. Valid while its workbook lives.
class XlsSheet {
public:
    const QString& Name() const { return name_; }
    // The used range: the last row and column that a cell record names
    // (0 when the sheet has none).
    int LastRow() const { return rows_; }
    int LastCol() const { return cols_; }
    // A cell's value. A cell beyond the used range is empty; row or column
    // below 1 or beyond the .xls limits (65536 rows, 256 columns) throws
    // SpreadsheetError(1004).
    XlsValue Cell(int row, int col) const;
    // The cell as text: numbers by the runtime's number text (0.1+0.2 gives
    // "0.3"), dates and texts as they stand, empty text for an empty cell.
    QString CellText(int row, int col) const;
    // The first text cell (row, column from 1) whose text the workbook
    // holds damaged, so that it could not be read whole; such a cell reads
    // as empty. {0, 0} when every text is whole.
    std::pair<int, int> FirstCutCell() const;
    // Hidden in the workbook's window.
    bool Hidden() const;
    // Its records end before the sheet does (a damaged record length): the
    // rows after LastRow are lost.
    bool EndsEarly() const;
    // The column of its first formula when none of its formulas carries a
    // saved result (its writer saved none, as xlwt does), so that they all
    // read as empty; 0 otherwise.
    int UnsavedFormulaColumn() const;

private:
    friend class XlsWorkbook;
    explicit XlsSheet(const XlsSheetCells& cells);
    // The entry at (row, col), null when empty; throws as Cell does.
    const XlsCellEntry* Entry(int row, int col) const;
    const XlsSheetCells* cells_;
    QString name_;
    int rows_;
    int cols_;
};

class XlsWorkbook {
public:
    // Parses the whole file. Throws SpreadsheetError: 5 when the file is
    // missing or unreadable, 438 when it is no .xls workbook, 429 when the
    // helper cannot be started, 18 when cancelled said yes, 1006 to 1008
    // when it holds more than one import takes. With cancelled
    // (the caller's progress window closed), the helper is waited for off
    // this thread, whose events run meanwhile, and cancelled is asked a few
    // times a second.
    static std::unique_ptr<XlsWorkbook> Open(const QString& path, const std::function<bool()>& cancelled = {});
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    const QString& Path() const { return path_; }
    // The names of all sheets in workbook order.
    const QStringList& SheetNames() const { return names_; }
    // The sheet of that exact name; throws SpreadsheetError(9) when the
    // workbook has none.
    XlsSheet Sheet(const QString& name) const;
    // The sheet at index (from 0) in workbook order, SheetNames()[index].
    XlsSheet SheetAt(qsizetype index) const { return XlsSheet(sheets_.at(std::size_t(index))); }

private:
    XlsWorkbook() = default;
    QString path_;
    QStringList names_;
    std::vector<XlsSheetCells> sheets_;
};

}  // namespace platform
