#pragma once
// The program's side of the workbook stream (xls_frame_format.h): bytes
// from the helper's pipe, in pieces as they come, into sheets of cells.
// Each piece is taken in one pass, a frame's length is checked before its
// payload is waited for or kept, and the whole is bounded in bytes and
// cells; a stream that breaks any rule of the format is refused as a
// whole, and nothing more is taken from it.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace platform {

// One non-empty cell of a sheet: its column (from 0) and its value, a
// number or an index into the sheet's texts.
struct XlsCellEntry {
    quint16 col = 0;
    bool isText = false;
    quint32 text = 0;
    double number = 0;
};

// One sheet as the stream gave it. Cells are in row order; rowStart[r] ..
// rowStart[r + 1] are those of row r (from 0) for the rows up to the last
// that has a cell.
struct XlsSheetCells {
    QString name;
    quint32 rows = 0;
    quint16 cols = 0;
    quint8 state = 0;            // xlsframes::SheetState bits
    quint16 unsavedFormula = 0;  // the column (from 1) of its first formula when none carries a result
    std::vector<XlsCellEntry> cells;
    std::vector<QString> texts;
    std::vector<quint32> rowStart;
    // Text cells whose text the helper could not read whole, as (row,
    // column) from 0 in sheet order; they have no entry in cells.
    std::vector<std::pair<quint32, quint16>> cut;

    // The cell at (row, col), both from 0; null when it is empty.
    const XlsCellEntry* Find(quint32 row, quint16 col) const;
};

class XlsFrameReader {
public:
    // Takes the next piece of the stream; false once the stream is refused.
    bool Feed(const char* data, qsizetype size);
    // True when the stream was a whole workbook: its End frame arrived and
    // nothing followed. The sheets may then be taken.
    bool Finish();
    bool Refused() const { return refused_; }
    std::vector<XlsSheetCells> TakeSheets() { return std::move(sheets_); }

private:
    bool Frame(unsigned char kind, const char* payload, quint32 length);
    bool SheetFrame(const char* payload, quint32 length);
    bool CellFrame(unsigned char kind, const char* payload, quint32 length);
    void CloseSheet();
    bool Refuse();

    QByteArray pending_;  // a frame cut by the end of a piece
    quint64 bytes_ = 0;
    quint64 cells_ = 0;
    quint64 reserved_ = 0;  // cells reserved so far, for all sheets
    std::vector<XlsSheetCells> sheets_;
    quint64 lastCell_ = 0;  // row * 65536 + column + 1 of the sheet's last cell
    bool ended_ = false;
    bool refused_ = false;
};

}  // namespace platform
