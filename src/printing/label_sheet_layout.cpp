#include "printing/label_sheet_layout.h"

#include "platform/runtime/vb_runtime.h"

#include <algorithm>

namespace printing {

namespace {

// A count box's value as `DrawLabelSheet` and `PrintLabelPage` take it:
// Val, then CInt; empty when it does not fit 16 bits.
std::optional<int> CountFromText(const QString& text) {
    const std::optional<qint16> count = platform::TryCInt(platform::Val(text));
    if (!count)
        return std::nullopt;
    return int(*count);
}

int AtLeastOne(int count) { return std::max(1, count); }

// Step 6 of `DrawLabelPage` and step 5 of `PrintLabelCells`: whether grid
// row i still gets a cell. The second test lets the first cell of page 0
// through on a grid of headers only.
bool RowGetsCell(qint64 i, int rows, int fixedRows) {
    return !(i > rows - 1 && i > fixedRows);
}

}  // namespace

std::optional<LabelCounts> LabelSheetCounts(const QString& acrossText, const QString& downText) {
    const std::optional<int> across = CountFromText(acrossText);
    const std::optional<int> down = CountFromText(downText);
    if (!across || !down)
        return std::nullopt;
    if (*across < 1 || *across > kMaxLabelsAcross || *down < 1 || *down > kMaxLabelsDown)
        return std::nullopt;
    return LabelCounts{*across, *down};
}

QSizeF LabelCellSize(QSizeF sheet, LabelCounts counts) {
    return {sheet.width() / AtLeastOne(counts.across), sheet.height() / AtLeastOne(counts.down)};
}

std::vector<LabelCell> LabelPageCells(int page, LabelCounts counts, int rows, int fixedRows,
                                      QPointF origin, QSizeF sheet) {
    std::vector<LabelCell> cells;
    if (rows <= 1)
        return cells;
    const int across = AtLeastOne(counts.across);
    const int down = AtLeastOne(counts.down);
    const QSizeF cell = LabelCellSize(sheet, counts);
    // 64 bits: a far page of a large sheet must not wrap round onto rows.
    qint64 i = qint64(fixedRows) + qint64(page) * across * down;
    double y = origin.y();
    for (int r = 0; r < down; ++r) {
        double x = origin.x();
        for (int c = 0; c < across; ++c) {
            if (!RowGetsCell(i, rows, fixedRows))
                break;
            cells.push_back({r, c, QPointF(x, y), int(i)});
            x += cell.width();
            ++i;
        }
        y += cell.height();
    }
    return cells;
}

std::vector<QLineF> PreviewSeparatorLines(QSizeF surface, LabelCounts counts) {
    std::vector<QLineF> lines;
    const QSizeF cell = LabelCellSize(surface, counts);
    double x = 0;
    for (int k = 1; k < counts.across; ++k) {
        x += cell.width();
        lines.emplace_back(x, 0, x, surface.height());
    }
    double y = 0;
    for (int k = 1; k < counts.down; ++k) {
        y += cell.height();
        lines.emplace_back(0, y, surface.width(), y);
    }
    return lines;
}

std::vector<QLineF> PaperSeparatorLines(QSizeF sheet, QPointF offset, LabelCounts counts) {
    std::vector<QLineF> lines;
    const QSizeF cell = LabelCellSize(sheet, counts);
    const double right = sheet.width() - 2 * offset.x();
    const double bottom = sheet.height() - 2 * offset.y();
    for (int i = 1; i <= counts.down; ++i) {
        const double y = i * cell.height() - offset.y();
        lines.emplace_back(0, y, right, y);
    }
    for (int j = 1; j <= counts.across; ++j) {
        const double x = j * cell.width() - offset.x();
        lines.emplace_back(x, 0, x, bottom);
    }
    return lines;
}

double LabelPreviewHeight(double previewWidth, double currentHeight, double sheetWidth,
                          double sheetHeight, bool landscape) {
    if (!(sheetWidth > 0 && sheetHeight > 0))
        return currentHeight;
    double ratio = sheetHeight / sheetWidth;
    if (landscape)
        ratio = 1 / ratio;
    return previewWidth * ratio;
}

std::optional<int> LabelPreviewScrollMax(double previewHeight, double frameHeight) {
    if (!(previewHeight > frameHeight))
        return std::nullopt;
    // The fraction lies below 1, so the sum stays below 2 and fits CInt.
    return 5 * platform::CInt((previewHeight - frameHeight) / previewHeight + 0.999);
}

double LabelPreviewTop(double previewHeight, double frameHeight, int scrollValue) {
    return -((previewHeight - frameHeight) / 5) * scrollValue;
}

}  // namespace printing
