// The workbook helper's stream, as the program reads it from the pipe: any
// bytes, in any pieces, give a whole workbook whose cells are where their
// sheet says, or a refusal. Read in one piece and in the pieces the first
// byte chooses, the stream must give the same.
#include "platform/workbooks/xls_frame_format.h"
#include "platform/workbooks/xls_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool Read(const char *data, qsizetype size, qsizetype piece, std::vector<platform::XlsSheetCells> &sheets) {
    platform::XlsFrameReader reader;
    for (qsizetype at = 0; at < size; at += piece)
        reader.Feed(data + at, std::min(piece, size - at));
    if (!reader.Finish())
        return false;
    sheets = reader.TakeSheets();
    return true;
}

void Check(const platform::XlsSheetCells &sheet) {
    if (sheet.rows > platform::xlsframes::kMostRows || sheet.cols > platform::xlsframes::kMostCols ||
        (sheet.state & ~platform::xlsframes::kSheetStates) != 0 || sheet.unsavedFormula > sheet.cols)
        std::abort();
    if (sheet.cells.empty() != sheet.rowStart.empty() || sheet.rowStart.size() > std::size_t(sheet.rows) + 1)
        std::abort();
    for (std::size_t r = 0; r + 1 < sheet.rowStart.size(); ++r) {
        for (quint32 i = sheet.rowStart[r]; i < sheet.rowStart[r + 1]; ++i) {
            const platform::XlsCellEntry &cell = sheet.cells[i];
            if (cell.col >= sheet.cols || sheet.Find(quint32(r), cell.col) != &cell)
                std::abort();
            if (cell.isText ? cell.text >= sheet.texts.size() : !std::isfinite(cell.number))
                std::abort();
        }
    }
    if (!sheet.rowStart.empty() && sheet.rowStart.back() != sheet.cells.size())
        std::abort();
    // Cut cells lie in the sheet, in order, and hold no cell.
    for (std::size_t i = 0; i < sheet.cut.size(); ++i) {
        const auto [row, col] = sheet.cut[i];
        if (row >= sheet.rows || col >= sheet.cols || sheet.Find(row, col) != nullptr ||
            (i > 0 && sheet.cut[i] <= sheet.cut[i - 1]))
            std::abort();
    }
}

bool Same(const platform::XlsSheetCells &a, const platform::XlsSheetCells &b) {
    if (a.name != b.name || a.rows != b.rows || a.cols != b.cols || a.state != b.state ||
        a.unsavedFormula != b.unsavedFormula || a.texts != b.texts ||
        a.rowStart != b.rowStart || a.cut != b.cut || a.cells.size() != b.cells.size())
        return false;
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const platform::XlsCellEntry &x = a.cells[i], &y = b.cells[i];
        if (x.col != y.col || x.isText != y.isText || x.text != y.text || x.number != y.number)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + data[0] % 64;
    const char *stream = reinterpret_cast<const char *>(data) + 1;
    const qsizetype length = qsizetype(size) - 1;
    std::vector<platform::XlsSheetCells> whole, pieces;
    const bool readWhole = Read(stream, length, std::max<qsizetype>(length, 1), whole);
    const bool readPieces = Read(stream, length, piece, pieces);
    if (readWhole != readPieces || whole.size() != pieces.size())
        std::abort();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        Check(whole[i]);
        if (!Same(whole[i], pieces[i]))
            std::abort();
    }
    return 0;
}
