#include "store/grid_autofit.h"

#include "platform/runtime/vb_runtime.h"
#include "store/grid_text_meter.h"
#include "store/progress.h"

#include <algorithm>
#include <vector>

namespace store {
namespace {

// The width of a column with no text at all.
constexpr double kEmptyColumnWidth = 50;
constexpr int kProgressAboveRows = 200;

// Rows measured between two chances for the window to answer: a million
// rows take seconds.
constexpr int kRowsBetweenEvents = 4096;

// The widest text of every column from row start on, 0 for a column with
// none. One pass row by row: the cells lie row after row, and a column
// walked alone skips through memory a whole row at a time. With progress,
// the window answers on the way.
std::vector<double> WidestTexts(const GridTextMeter& form, const platform::GridModel& grid, int start,
                                bool progress) {
    std::vector<double> widest(std::size_t(grid.Cols()), 0);
    const int firstCol = std::max(0, grid.FixedCols() - 1);
    for (int r = std::max(0, start); r < grid.Rows(); ++r) {
        if (progress && r % kRowsBetweenEvents == 0) {
            KeepProgressAnswering();
            if (grid.Cols() != int(widest.size()))
                break;  // laid out anew meanwhile: that layout fits its own columns
        }
        for (int c = firstCol; c < grid.Cols(); ++c) {
            const QString& text = grid.TextRef(r, c);
            if (!text.isEmpty())
                widest[c] = std::max(widest[c], form.TextWidth(text));
        }
    }
    return widest;
}

// A column's width from its widest text: the header row counts once the
// column holds any text.
double FittedWidth(const GridTextMeter& form, const platform::GridModel& grid, int col, double widest) {
    if (grid.FixedRows() > 0 && widest != 0)
        widest = std::max(widest, form.TextWidth(grid.TextMatrix(grid.FixedRows() - 1, col)));
    double width = widest != 0 ? widest + kGridTextMargin : kEmptyColumnWidth;
    if (grid.Width() > 0)
        width = std::min(width, grid.Width() / 2);
    return width;
}

}  // namespace

void AutoFitGridColumns(const GridTextMeter& form, platform::GridModel& grid, int fromRow, bool showProgress) {
    const bool progress = grid.Rows() > kProgressAboveRows && showProgress;
    if (progress)
        ShowProgress(QStringLiteral("正在做交易数据表格进行格式设置……"), grid.Cols(), 0);
    const int start = grid.Rows() == grid.FixedRows() ? 0 : fromRow;
    platform::GridBatch batch(grid);
    const std::vector<double> widest = WidestTexts(form, grid, start, progress);
    // The progress steps let the window answer: a grid laid out anew
    // meanwhile keeps the widths its own layout gave it.
    for (int c = 0; c < grid.Cols() && grid.Cols() == int(widest.size()); ++c) {
        const double width = c >= grid.FixedCols() - 1 ? FittedWidth(form, grid, c, widest[c]) : 0;
        grid.SetColWidth(c, platform::RoundHalfEven(width));
        if (progress)
            StepProgress(1, QStringLiteral("pages"));
    }
    if (progress)
        CloseProgress();
}

}  // namespace store
