/*
 * Reads an .xls workbook in one run off the calling thread, then answers from the cells that run
 * left in memory. Open fills the sheets and, in the same order, their names, so an index found in
 * the names serves both. An XlsSheet only points at its workbook's cells, so the workbook must
 * outlive it. Callers count rows and columns from 1, the stored cells from 0. Failures are thrown
 * as SpreadsheetError with a number.
 */
#include "platform/workbooks/spreadsheet_reader.h"

#include "platform/runtime/vb_runtime.h"
#include "platform/runtime/wait_off_thread.h"
#include "platform/workbooks/xls_frame_format.h"
#include "platform/workbooks/xls_reader_process.h"

#include <QFileInfo>

namespace platform {

namespace {

// The .xls (BIFF8) sheet limits: a cell beyond them does not exist.
constexpr int kMaxXlsRows = int(xlsframes::kMostRows);
constexpr int kMaxXlsCols = int(xlsframes::kMostCols);

}  // namespace

SpreadsheetError::SpreadsheetError(int number)
    : std::runtime_error("spreadsheet error " + std::to_string(number)), number_(number) {}

bool XlsValue::SameAs(const XlsValue& other) const {
    if (kind == other.kind) {
        switch (kind) {
        case Empty: return true;
        case Number: return number == other.number;
        case Text: return text == other.text;
        }
    }
    // An empty cell reads as 0 beside a number and as "" beside a text.
    if (kind == Empty)
        return other.kind == Number ? other.number == 0 : other.text.isEmpty();
    // Swapped, the empty side comes first and the test above decides, so the comparison gives the
    // same answer both ways.
    if (other.kind == Empty)
        return other.SameAs(*this);
    // Only a number beside a text is left: 5 and "5" differ.
    return false;
}

std::unique_ptr<XlsWorkbook> XlsWorkbook::Open(const QString& path, const std::function<bool()>& cancelled) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        throw SpreadsheetError(xlerr::kCannotOpen);
    XlsReadResult read;
    // The lambda writes read by reference, so it must have finished before the wait returns.
    WaitOffThread([&](const std::atomic<bool>& stop) { read = RunXlsReader(path, &stop); }, cancelled);
    if (read.error != 0)
        throw SpreadsheetError(read.error);
    std::unique_ptr<XlsWorkbook> book(new XlsWorkbook);
    book->path_ = path;
    book->sheets_ = std::move(read.sheets);
    for (const XlsSheetCells& sheet : book->sheets_)
        book->names_ << sheet.name;
    return book;
}

XlsSheet XlsWorkbook::Sheet(const QString& name) const {
    // The match is exact, letter case included.
    const qsizetype index = names_.indexOf(name);
    if (index < 0)
        throw SpreadsheetError(xlerr::kNoSuchSheet);
    return XlsSheet(sheets_[std::size_t(index)]);
}

XlsSheet::XlsSheet(const XlsSheetCells& cells)
    : cells_(&cells), name_(cells.name), rows_(int(cells.rows)), cols_(int(cells.cols)) {}

const XlsCellEntry* XlsSheet::Entry(int row, int col) const {
    // Checked before the narrowing below: column 65537 would become 0 as a quint16 and read the
    // first column.
    if (row < 1 || col < 1 || row > kMaxXlsRows || col > kMaxXlsCols)
        throw SpreadsheetError(xlerr::kCellOutOfRange);
    return cells_->Find(quint32(row - 1), quint16(col - 1));
}

XlsValue XlsSheet::Cell(int row, int col) const {
    XlsValue value;
    const XlsCellEntry* cell = Entry(row, col);
    if (cell == nullptr)
        return value;
    if (cell->isText) {
        value.kind = XlsValue::Text;
        // A text entry holds an index into its own sheet's texts, not the string.
        value.text = cells_->texts[cell->text];
    } else {
        value.kind = XlsValue::Number;
        value.number = cell->number;
    }
    return value;
}

std::pair<int, int> XlsSheet::FirstCutCell() const {
    // Real cells count from 1, so {0, 0} can mean none; a stored (4, 2) comes back as (5, 3).
    if (cells_->cut.empty())
        return {0, 0};
    return {int(cells_->cut.front().first) + 1, int(cells_->cut.front().second) + 1};
}

bool XlsSheet::Hidden() const { return (cells_->state & xlsframes::kSheetHidden) != 0; }

bool XlsSheet::EndsEarly() const { return (cells_->state & xlsframes::kSheetEndsEarly) != 0; }

int XlsSheet::UnsavedFormulaColumn() const { return cells_->unsavedFormula; }

// Every cell of an import passes here: straight from the entry, without a
// value in between.
QString XlsSheet::CellText(int row, int col) const {
    const XlsCellEntry* cell = Entry(row, col);
    if (cell == nullptr)
        return {};
    return cell->isText ? cells_->texts[cell->text] : NumText(cell->number);
}

}  // namespace platform
