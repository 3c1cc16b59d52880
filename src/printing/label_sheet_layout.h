#pragma once
// The label sheet as plain arithmetic, shared by the preview (in twips) and
// by paper (in mm): how many labels across and down the label tab's boxes
// ask for, which `BatchGrid` row lands in which cell of a page, where the
// cells and the separator lines lie, and how tall the preview is and how
// far `VS1` scrolls it. Nothing here touches a widget or a printer.
#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace printing {

// The one pair of limits for preview and paper alike. Printing accepts
// across up to 100 and down up to 200; a preview with other bounds would
// show sheets that then print nothing without a word.
constexpr int kMaxLabelsAcross = 100;
constexpr int kMaxLabelsDown = 200;

struct LabelCounts {
    int across = 0;
    int down = 0;
};

// `LabelSheetLayout`'s counts from the texts of `TNum`(0) and `TNum`(1):
// the number each text starts with, to the nearest 16-bit integer with
// halves to even ("2.5" is 2, "3.5" is 4). Empty unless 1 <= across <= 100
// and 1 <= down <= 200; a count beyond 16 bits is empty too.
std::optional<LabelCounts> LabelSheetCounts(const QString& acrossText, const QString& downText);

// One filled cell of a page: its sheet row and column (from 0), its
// top-left corner and the `BatchGrid` row whose record it shows.
struct LabelCell {
    int sheetRow = 0;
    int sheetColumn = 0;
    QPointF corner;
    int gridRow = 0;
};

// The filled cells of page `page` (from 0) of a `BatchGrid` with `rows`
// rows of which `fixedRows` are headers, on a sheet of `sheet` size whose
// top-left corner is `origin`. Cells fill row by row; label j of page p is
// row fixedRows + p × across × down + j. Filling stops at the first row
// past the grid and a left sheet row ends the page, except that the first
// cell of page 0 is filled even when the grid holds only its headers (that
// label shows the boxes' own contents). A grid of at most one row fills
// nothing. The corners are running sums of the cell size, as the preview
// and paper both step from cell to cell.
std::vector<LabelCell> LabelPageCells(int page, LabelCounts counts, int rows, int fixedRows,
                                      QPointF origin, QSizeF sheet);

// The cell size: the sheet divided by the counts, each count taken as at
// least 1.
QSizeF LabelCellSize(QSizeF sheet, LabelCounts counts);

// The preview's dotted separators on a surface of `surface` size: first
// the inner vertical lines, then the inner horizontal ones, each at a
// running sum of the cell size; the outer edges are not drawn.
std::vector<QLineF> PreviewSeparatorLines(QSizeF surface, LabelCounts counts);

// The separators on paper, in mm, for a sheet of `sheet` size shifted by
// the print offsets (offX, offY) = (`M_X` − 10, `M_Y` − 10): first the
// horizontal lines i = 1 … down at i × cell height − offY, from x = 0 to
// W − 2 × offX, then the vertical lines j = 1 … across at j × cell width −
// offX, from y = 0 to H − 2 × offY. The bottom and right edges are
// included, the top and left ones not.
std::vector<QLineF> PaperSeparatorLines(QSizeF sheet, QPointF offset, LabelCounts counts);

// `LayoutLabelPreview`'s height of `PTag`: its width × sheet height ÷
// sheet width (the ratio inverted when landscape), or `currentHeight` when
// either sheet size is not above 0.
double LabelPreviewHeight(double previewWidth, double currentHeight, double sheetWidth,
                          double sheetHeight, bool landscape);

// `VS1`.Max for a preview of `previewHeight` in a frame of `frameHeight`:
// 5 × CInt(overflow ÷ previewHeight + 0.999), so 5 below an overflow of
// about half the preview and 10 above. Empty (the scroll bar disabled)
// when the preview is not taller than the frame.
std::optional<int> LabelPreviewScrollMax(double previewHeight, double frameHeight);

// `VS1_Change`'s `PTag`.Top: each step moves the preview up by a fifth of
// its overflow.
double LabelPreviewTop(double previewHeight, double frameHeight, int scrollValue);

}  // namespace printing
