/*
 * Reads .xls workbooks through FreeXL. Open checks the file and collects the sheet names, Sheet
 * finds one by name and measures it, and the XlsSheet it returns fetches cells on demand. Sheets
 * of one workbook share its FreeXL handle and active worksheet, so a cell read selects its own
 * sheet first, and the workbook must outlive its sheets. Failing to open a file or find a sheet
 * throws SpreadsheetError, while a cell FreeXL cannot deliver comes back empty.
 */
#include "platform/spreadsheet_reader.h"

#include "platform/vb_runtime.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace platform {

namespace {

// The .xls (BIFF8) sheet limits: a cell beyond them does not exist.
constexpr int kMaxXlsRows = 65536;
constexpr int kMaxXlsCols = 256;

int OpenErrorNumber(int freexlCode) {
    return freexlCode == FREEXL_FILE_NOT_FOUND ? xlerr::kCannotOpen : xlerr::kNotWorkbook;
}

}  // namespace

SpreadsheetError::SpreadsheetError(int number)
    : std::runtime_error("spreadsheet error " + std::to_string(number)), number_(number) {}

// A number and a text are never the same here, so 5 differs from "5".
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
    // Swapped, the empty value is on the left, so the second call ends in the branch above.
    if (other.kind == Empty)
        return other.SameAs(*this);
    return false;
}

std::unique_ptr<XlsWorkbook> XlsWorkbook::Open(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        throw SpreadsheetError(xlerr::kCannotOpen);
    // The book holds the handle from here on, so a throw further down closes it through the
    // destructor.
    std::unique_ptr<XlsWorkbook> book(new XlsWorkbook);
    book->path_ = path;
    const QByteArray native = QFile::encodeName(path);
    const int opened = freexl_open(native.constData(), &book->handle_);
    if (opened != FREEXL_OK)
        throw SpreadsheetError(OpenErrorNumber(opened));
    unsigned int password = FREEXL_BIFF_PLAIN;
    if (freexl_get_info(book->handle_, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        throw SpreadsheetError(xlerr::kNotWorkbook);  // encrypted: nothing readable
    unsigned int count = 0;
    if (freexl_get_info(book->handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw SpreadsheetError(xlerr::kNotWorkbook);
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book->handle_, static_cast<unsigned short>(i), &name) != FREEXL_OK)
            throw SpreadsheetError(xlerr::kNotWorkbook);
        book->names_ << QString::fromUtf8(name);
    }
    return book;
}

XlsWorkbook::~XlsWorkbook() {
    if (handle_ != nullptr)
        freexl_close(handle_);
}

// FreeXL reads from one active worksheet per handle. active_ spares a repeated selection and
// changes only after a successful one.
void XlsWorkbook::Select(int index) const {
    if (active_ == index)
        return;
    if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK)
        throw SpreadsheetError(xlerr::kNoSuchSheet);
    active_ = index;
}

XlsSheet XlsWorkbook::Sheet(const QString& name) const {
    // Names were stored in worksheet order, so the position found is also FreeXL's index.
    const int index = int(names_.indexOf(name));
    if (index < 0)
        throw SpreadsheetError(xlerr::kNoSuchSheet);
    Select(index);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(handle_, &rows, &cols) != FREEXL_OK)
        throw SpreadsheetError(xlerr::kNoSuchSheet);
    return XlsSheet(this, index, name, int(rows), int(cols));
}

XlsValue XlsSheet::Cell(int row, int col) const {
    if (row < 1 || col < 1 || row > kMaxXlsRows || col > kMaxXlsCols)
        throw SpreadsheetError(xlerr::kCellOutOfRange);
    XlsValue value;
    // Beyond the used area but within the format's limits a cell is merely empty: in a sheet of 10
    // rows, row 11 reads as Empty, while row 65537 has thrown above.
    if (row > rows_ || col > cols_)
        return value;
    book_->Select(index_);
    FreeXL_CellValue cell;
    // Rows and columns count from 1 here and from 0 in FreeXL, so Cell(1, 1) reads its 0, 0.
    if (freexl_get_cell_value(book_->handle_, unsigned(row - 1), static_cast<unsigned short>(col - 1), &cell) !=
        FREEXL_OK)
        return value;
    switch (cell.type) {
    case FREEXL_CELL_INT:
        value.kind = XlsValue::Number;
        value.number = cell.value.int_value;
        break;
    case FREEXL_CELL_DOUBLE:
        value.kind = XlsValue::Number;
        value.number = cell.value.double_value;
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    // FreeXL delivers dates and times as formatted text, so they become Text, not Number.
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        value.kind = XlsValue::Text;
        value.text = QString::fromUtf8(cell.value.text_value);
        break;
    default:
        break;
    }
    return value;
}

QString XlsSheet::CellText(int row, int col) const {
    const XlsValue value = Cell(row, col);
    switch (value.kind) {
    case XlsValue::Number: return NumText(value.number);
    case XlsValue::Text: return value.text;
    case XlsValue::Empty: break;
    }
    return {};
}

}  // namespace platform
