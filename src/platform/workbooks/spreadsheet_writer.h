#pragma once
// Writing a workbook (.xlsx, through libxlsxwriter). The grid export sets
// values, column widths, a fill and bold type on header rows and thin
// borders, then saves; nothing is written to disk before SaveAs, which
// writes a temporary file next to the target and renames it over the old
// one, so a failed save leaves the old file as it was.
#include <QString>
#include <QtGlobal>

#include <map>
#include <vector>

namespace platform {

class XlsxBook {
public:
    // A workbook of one sheet of that name.
    explicit XlsxBook(QString sheetName);

    // Rows and columns count from 1. Values are written as text.
    void SetCell(int row, int col, const QString& text);
    // Width in the sheet's character units.
    void SetColumnWidth(int col, double width);
    // Columns 1..lastCol of row get the fill colour (&HBBGGRR) and bold.
    void SetRowLook(int row, int lastCol, qint32 fillColor, bool bold);
    // Every cell of A1 .. (lastRow, lastCol) gets a thin border all round.
    void SetBorders(int lastRow, int lastCol);

    // Writes the workbook to path; false when it could not be written (the
    // sheet name refused, the folder not writable, the rename refused).
    bool SaveAs(const QString& path) const;

private:
    struct RowLook {
        int lastCol = 0;
        qint32 fill = 0;
        bool bold = false;
    };
    QString sheetName_;
    std::map<std::pair<int, int>, QString> cells_;
    std::map<int, double> widths_;
    std::map<int, RowLook> rowLooks_;
    int borderRows_ = 0;
    int borderCols_ = 0;
};

}  // namespace platform
