/*
 * Collects one sheet's texts, column widths, row looks and border extent in memory and turns them
 * into an .xlsx file through libxlsxwriter. The setters fill maps ordered by row and column;
 * SaveAs walks the grid row by row in that same order and merges the text, look and border of a
 * position into one write. Formats come from a cache that lives for one save. The file is built
 * under a temporary name in the target's folder and takes the target's name by a rename only once
 * it is whole.
 */
#include "platform/workbooks/spreadsheet_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>
#include <tuple>
#include <utility>

namespace platform {

namespace {

// &HBBGGRR to the 0xRRGGBB libxlsxwriter takes.
lxw_color_t RgbOf(qint32 bgr) {
    // The mask drops the top byte, so a negative value still gives a 24-bit colour; 0x336699 (blue
    // 33, green 66, red 99) becomes 0x996633.
    const quint32 v = quint32(bgr) & 0xFFFFFFu;
    return ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// The formats of one save, made once per distinct look.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* book) : book_(book) {}
    lxw_format* Get(bool border, bool look, qint32 fill, bool bold) {
        if (!border && !look)
            return nullptr;
        // Fill and bold count only with a look, so they are zeroed in the key without one: cells
        // with just a border share a single format.
        const auto key = std::make_tuple(border, look, look ? fill : 0, look && bold);
        auto found = formats_.find(key);
        if (found != formats_.end())
            return found->second;
        lxw_format* format = workbook_add_format(book_);
        if (border)
            format_set_border(format, LXW_BORDER_THIN);
        if (look) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, RgbOf(fill));
            if (bold)
                format_set_bold(format);
        }
        formats_.emplace(key, format);
        return format;
    }

private:
    // Owns the formats handed out here and frees them in workbook_close, so none may be used after
    // that.
    lxw_workbook* book_;
    std::map<std::tuple<bool, bool, qint32, bool>, lxw_format*> formats_;
};

// A name in the target's folder that no file has, for the workbook to be
// written under before it replaces the target.
QString TemporaryNameBeside(const QString& path) {
    // The same folder keeps the later rename within one file system, where it can replace the
    // target in one step.
    QTemporaryFile reserve(QFileInfo(path).absolutePath() + QStringLiteral("/.velmora-save-XXXXXX.xlsx"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        return {};
    // Only the name is kept: the workbook creates its file anew, with the
    // permissions any new file of the user gets.
    const QString name = reserve.fileName();
    reserve.close();
    QFile::remove(name);
    return name;
}

}  // namespace

XlsxBook::XlsxBook(QString sheetName) : sheetName_(std::move(sheetName)) {}

// A position below 1 is ignored without notice; a second text for the same cell replaces the
// first.
void XlsxBook::SetCell(int row, int col, const QString& text) {
    if (row >= 1 && col >= 1)
        cells_[{row, col}] = text;
}

void XlsxBook::SetColumnWidth(int col, double width) {
    if (col >= 1)
        widths_[col] = width;
}

void XlsxBook::SetRowLook(int row, int lastCol, qint32 fillColor, bool bold) {
    if (row >= 1)
        rowLooks_[row] = RowLook{lastCol, fillColor, bold};
}

void XlsxBook::SetBorders(int lastRow, int lastCol) {
    borderRows_ = lastRow;
    borderCols_ = lastCol;
}

bool XlsxBook::SaveAs(const QString& path) const {
    const QString temporary = TemporaryNameBeside(path);
    if (temporary.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(temporary);
    lxw_workbook* book = workbook_new(native.constData());
    if (book == nullptr) {
        QFile::remove(temporary);
        return false;
    }
    const QByteArray name = sheetName_.toUtf8();
    lxw_worksheet* sheet = workbook_validate_sheet_name(book, name.constData()) == LXW_NO_ERROR
                               ? workbook_add_worksheet(book, name.constData())
                               : nullptr;
    bool written = sheet != nullptr;
    if (written) {
        FormatCache formats(book);
        for (const auto& [col, width] : widths_)
            worksheet_set_column(sheet, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr);
        int lastRow = borderRows_;
        // The maps are ordered, so their last keys hold the highest rows; with borders to row 3
        // and a text in row 5, the loop runs to row 5.
        if (!cells_.empty())
            lastRow = std::max(lastRow, cells_.rbegin()->first.first);
        if (!rowLooks_.empty())
            lastRow = std::max(lastRow, rowLooks_.rbegin()->first);
        auto cell = cells_.begin();
        for (int r = 1; r <= lastRow && written; ++r) {
            const auto look = rowLooks_.find(r);
            const int lookCols = look == rowLooks_.end() ? 0 : look->second.lastCol;
            // With a look to column 4, borders to 6 and a text in 8, the row runs to 8: columns 1
            // to 4 get both, 5 and 6 the border, 7 nothing, 8 its plain text.
            int lastCol = std::max(lookCols, r <= borderRows_ ? borderCols_ : 0);
            while (cell != cells_.end() && cell->first.first < r)
                ++cell;
            auto rowEnd = cell;
            while (rowEnd != cells_.end() && rowEnd->first.first == r) {
                lastCol = std::max(lastCol, rowEnd->first.second);
                ++rowEnd;
            }
            for (int c = 1; c <= lastCol && written; ++c) {
                const bool bordered = r <= borderRows_ && c <= borderCols_;
                const bool looked = c <= lookCols;
                lxw_format* format = formats.Get(bordered, looked, looked ? look->second.fill : 0,
                                                 looked && look->second.bold);
                if (cell != rowEnd && cell->first.second == c) {
                    const QByteArray text = cell->second.toUtf8();
                    written = worksheet_write_string(sheet, lxw_row_t(r - 1), lxw_col_t(c - 1), text.constData(),
                                                     format) == LXW_NO_ERROR;
                    ++cell;
                } else if (format != nullptr) {
                    // An empty position needs a cell of its own in the file for its fill or border
                    // to show.
                    written = worksheet_write_blank(sheet, lxw_row_t(r - 1), lxw_col_t(c - 1), format) ==
                              LXW_NO_ERROR;
                }
            }
            cell = rowEnd;
        }
    }
    // The workbook is freed by closing it, written or not.
    written = workbook_close(book) == LXW_NO_ERROR && written;
    if (written && std::rename(native.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    QFile::remove(temporary);
    return false;
}

}  // namespace platform
