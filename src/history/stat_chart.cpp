/*
 * Charts a grid's value columns as lines, in twips. DrawStatChart settles the row range, then
 * ScanColumns finds the primary maximum and the first column for the second scale. The two axis
 * functions round their maxima to ten units and return the tops they labelled; DrawChartSeries
 * divides by those tops, so points agree with the grid lines. Every step draws through one
 * ChartCanvas, whose font, colour and style carry over to the next step, so the order of calls
 * matters.
 */
#include "history/stat_chart.h"

#include "history/stat_chart_canvas.h"
#include "platform/runtime/vb_runtime.h"
#include "store/grid_max_value.h"

#include <QPainter>
#include <QStringList>

namespace history {
namespace {

using detail::ChartCanvas;

// The plot's margins and the legend's share of the right one, in twips.
constexpr double kLeft = 1200;
constexpr double kTop = 1200;
constexpr double kRightMargin = 1800;
constexpr double kBottomMargin = 1600;
constexpr double kLegendWidth = 1500;

const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kCategoryLine(208, 208, 208);
const QColor kValueLine(160, 160, 160);
const QColor kBackgroundText(250, 250, 250);

// Neutral texts for the faint background, printed on alternate lines.
const QString kBackgroundTexts[2] = {QStringLiteral("票据开单统计"), QStringLiteral("Velmora")};

// Both ends are included, so last - first counts the gaps between points, not the rows.
struct Rows {
    int first;
    int last;
};

// The bounds go in as local copies, so the caller's range cannot change through the call. The
// minimum is handed back only when minValue is not null.
double ColumnMax(const platform::GridModel& grid, int col1, int col2, Rows rows, double* minValue) {
    double min = 0;
    int r1 = rows.first;
    int r2 = rows.last;
    const double max = store::GetGridMaxValue(grid, col1, col2, r1, r2, min);
    if (minValue)
        *minValue = min;
    return max;
}

// Must run before the other strokes, which then lie over it. Face and colour are reset at the end,
// but the size stays at 50 until DrawChartTitle sets it.
void DrawChartBackground(ChartCanvas& pic) {
    pic.SetFontName(QStringLiteral("黑体"));
    pic.SetFontSize(50);
    pic.SetFontBold(true);
    pic.SetForeColor(kBackgroundText);
    const double step = pic.TextHeight(QStringLiteral("A")) + 180;
    for (int i = 0; i <= 10; ++i)
        pic.Print(120, i * step, kBackgroundTexts[i % 2]);
    pic.SetFontName(QStringLiteral("宋体"));
    pic.SetForeColor(kBlack);
}

void DrawChartTitle(ChartCanvas& pic, const QString& text, double top) {
    if (text.isEmpty()) {
        // Needed without a title too: the font would otherwise still be the background's 50
        // points, and DrawChartSeries and PrintText measure the current font for their offsets.
        pic.SetFontSize(10);
        return;
    }
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    double y = 0;
    for (int j = 0; j < lines.size(); ++j) {
        // The size is set before anything is measured, because TextHeight and TextWidth use the
        // current font. The first line starts a fifth of the way into the space left above the
        // plot.
        pic.SetFontSize(j == 0 ? 18 : 10);
        if (j == 0) {
            y = platform::CLng((top - pic.TextHeight(QStringLiteral("H"))) / 5);
            pic.SetFontBold(true);
            pic.SetForeColor(kBlack);
        } else {
            pic.SetFontBold(false);
            pic.SetForeColor(kRed);
        }
        pic.Print(platform::CLng((pic.Width() - pic.TextWidth(lines[j])) / 2), y, lines[j]);
        y = platform::CLng(pic.TextHeight(QStringLiteral("H")) + y + 90);
    }
    pic.SetFontSize(10);
}

// The X axis's dotted category lines and turned labels.
void DrawCategories(ChartCanvas& pic, const platform::GridModel& grid, Rows rows, double xR, double yB) {
    const int n = rows.last - rows.first;
    // One row has no gap to divide by; the whole plot width then serves as the step.
    const double dx = n > 0 ? (xR - kLeft) / n : xR - kLeft;
    // Reached when the picture is no wider than the two side margins together, 3000 twips.
    if (dx <= 0)
        return;
    pic.SetDrawStyle(Qt::DotLine);
    for (int i = rows.first; i <= rows.last; ++i) {
        const double x = kLeft + (i - rows.first) * dx;
        if (i > 0 && i < grid.Rows() - 1)  // the last row stands on the plot's edge
            pic.Line(x, kTop, x, yB, kCategoryLine);
        pic.SetForeColor(kBlue);
        // The label comes from the last fixed column. At -90 degrees it reads downwards and its
        // line of text lies left of the anchor, hence the shift of 180 twips to the right.
        pic.PrintText(x + 180, yB + 20, grid.TextMatrix(i, grid.FixedCols() - 1), -90, true, 12, 0);
    }
}

// From 2 up, a whole unit: m = 110 gives Fix(11.9) = 11 and an axis top of 110. Fix can leave the
// top slightly under a fractional m (90.5 gives 9, so 90), which the caller's ten percent of
// headroom absorbs. The unit is never 0, since callers read a top of 0 as no scale.
double ValueUnit(double m) {
    double unit = m >= 2 ? platform::Fix((m + 9) / 10) : platform::Fix(m * 1.1 / 10);
    return unit == 0 ? 0.1 : unit;
}

// Title, axes, category and value labels; gives the axis maximum (0 and
// nothing drawn when m is not above 0).
double DrawChartAxes(ChartCanvas& pic, const platform::GridModel& grid, double m, Rows rows, bool hasNegative) {
    if (!(m > 0))
        return 0;
    DrawChartTitle(pic, grid.Tag(), kTop);
    pic.SetDrawStyle(Qt::SolidLine);
    const double xR = pic.Width() - kRightMargin;
    const double yB = pic.Height() - kBottomMargin;
    pic.Line(kLeft, yB, xR, yB, kBlack);
    pic.Line(kLeft, kTop, kLeft, yB, kBlack);
    DrawCategories(pic, grid, rows, xR, yB);
    const double unit = ValueUnit(m);
    // With negatives the axis runs from -10 units at the X axis to +10.
    const int steps = hasNegative ? 20 : 10;
    const double dy = (yB - kTop) / steps;
    for (int k = 1; k <= steps; ++k) {
        const double y = yB - k * dy;
        pic.Line(kLeft + 20, y, xR, y, kValueLine);
        pic.SetForeColor(kBlue);
        // With unit 11 and negatives, k = 1 is labelled -99, k = 10 is 0 at half height and k = 20
        // is 110.
        const double label = steps == 20 ? unit * (k - 10) : unit * k;
        pic.PrintText(kLeft - 20, y, platform::NumText(label), 0, false, 12, 0);
    }
    // The labelled top, not m, is what the series must be scaled by.
    return unit * 10;
}

// The red right-hand scale of columns secondCol on; its maximum, or 0
// when there is none.
double DrawSecondValueAxis(ChartCanvas& pic, const platform::GridModel& grid, Rows rows, int secondCol) {
    if (secondCol >= grid.Cols() || secondCol <= 0)
        return 0;
    // One maximum over all columns from secondCol on, as SeriesScales::Of puts them all on this
    // scale.
    double m2 = ColumnMax(grid, secondCol, grid.Cols() - 1, rows, nullptr);
    if (!(m2 > 0))
        return 0;
    // The same headroom DrawStatChart gives the primary maximum: 50 becomes 55, the unit 6 and the
    // top 60.
    m2 *= 1.1;
    pic.SetDrawStyle(Qt::DotLine);
    const double xR = pic.Width() - kRightMargin;
    const double yB = pic.Height() - kBottomMargin;
    pic.Line(xR, kTop, xR, yB, kBlack);
    const double unit2 = platform::Fix((m2 + 9) / 10);
    const double dy = (yB - kTop) / 10;
    for (int k = 1; k <= 10; ++k) {
        const double y = yB - k * dy;
        pic.Line(xR, y, xR + 90, y, kRed);
        pic.SetForeColor(kRed);
        pic.PrintText(xR + 20, y, platform::NumText(k * unit2), 0, true, 12, 0);
    }
    return unit2 * 10;
}

struct SeriesScales {
    double axisMax;
    double secondMax;
    bool hasNegative;
    int secondCol;  // 0: none

    // The value span that the full plot height stands for. With negatives the primary axis runs
    // from -axisMax to axisMax, hence the doubling: for a top of 110 the span is 220, and 55 lies
    // a quarter of the height above the middle.
    double Of(int col) const {
        if (secondCol > 0 && col >= secondCol)
            return secondMax;
        return hasNegative ? 2 * axisMax : axisMax;
    }
};

// Plot edges and dx must match those of DrawChartAxes and DrawCategories, or points leave their
// category lines. Lines go first and dots and labels in a second pass, so that no line covers
// them.
void DrawChartSeries(ChartCanvas& pic, const platform::GridModel& grid, const SeriesScales& scales, Rows rows) {
    if (grid.Rows() <= grid.FixedRows())
        return;
    pic.SetDrawStyle(Qt::SolidLine);
    const double w = pic.Width() - kLeft - kRightMargin;
    const double h = pic.Height() - kTop - kBottomMargin;
    const double yAxis = kTop + h;
    const int n = rows.last - rows.first;
    const double dx = n > 0 ? w / n : w;
    auto position = [&](int row, int col, double scale) {
        const double v = platform::Val(grid.TextMatrix(row, col));
        return kTop + h - h * v / scale - (scales.hasNegative ? h / 2 : 0);
    };
    // Runs along the X axis are left undrawn.
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        // A top of 0 means the scale was not drawn; 1 keeps the division in position defined.
        const double scale = scales.Of(c) == 0 ? 1 : scales.Of(c);
        const QColor color = SeriesColor(c, grid.Cols() - 1);
        double x = kLeft;
        double y = position(rows.first, c, scale);
        for (int r = rows.first + 1; r <= rows.last; ++r) {
            const double nx = x + dx;
            const double ny = position(r, c, scale);
            // Skipped only when both ends are within 10 twips of the X axis or below it; a segment
            // with one end higher is drawn.
            if (!(y >= yAxis - 10 && ny >= yAxis - 10))
                pic.Line(x, y, nx, ny, color);
            x = nx;
            y = ny;
        }
    }
    pic.SetDrawStyle(Qt::DashLine);
    pic.SetForeColor(kBlack);
    const double lineHeight = pic.TextHeight(QStringLiteral("A"));
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        const double scale = scales.Of(c);
        if (scale == 0)
            break;  // this column and those after it have no points to mark
        for (int r = rows.first; r <= rows.last; ++r) {
            const double x = kLeft + (r - rows.first) * dx;
            const double y = position(r, c, scale);
            if (y < yAxis - 10)
                pic.Dot(x, y, 20, kRed);
            // The first label of a series would cross the value axis if it
            // ended at its point; it starts there instead.
            pic.PrintText(x, y - lineHeight, grid.TextMatrix(r, c), 0, r == rows.first, 11, 0);
        }
    }
}

void DrawChartLegend(ChartCanvas& pic, const platform::GridModel& grid, double legendWidth) {
    // Entries share the height, with one share to spare, and are at most 600 twips high. At 600,
    // half is 200: the caption starts 200 below the entry's top and the colour box fills the last
    // 200.
    const double entry = qMin<double>(platform::CLng(pic.Height() / (grid.Cols() - grid.FixedCols() + 1)), 600);
    const double half = platform::CLng((entry - 200) / 2);
    pic.SetDrawStyle(Qt::SolidLine);
    const double x1 = pic.Width() - legendWidth + 200;
    const double x2 = pic.Width() - 300;
    double y = qMax(0.0, (pic.Height() - grid.Cols() * entry) / 2);
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        pic.SetForeColor(SeriesColor(c, grid.Cols() - 1));
        pic.FilledBox(x1, y + half + 200, x2, y + entry);
        pic.SetForeColor(kBlack);
        // The caption is the column's text in the last header row.
        pic.PrintText(x1, y + half, grid.TextMatrix(grid.FixedRows() - 1, c), 0, true, 13, 0);
        y += entry;
    }
}

// Steps 5 and 6: the primary scale's range and the first column that goes
// on the second scale (0: none).
struct ScaleScan {
    double max = 0;
    double min = 99999999999.0;
    int secondCol = 0;
};

// Each column is compared with the largest of those before it: after 100, a maximum of 1001 or 9
// starts the second scale, while 1000 or 10 does not. The scan stops there, so max and min
// describe primary columns only. Testing max == 0 first avoids dividing by zero.
ScaleScan ScanColumns(const platform::GridModel& grid, Rows rows, bool allowSecondScale) {
    ScaleScan scan;
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        double colMin = 0;
        const double colMax = ColumnMax(grid, c, c, rows, &colMin);
        if (c != grid.FixedCols() && allowSecondScale &&
            (scan.max == 0 || colMax / scan.max > 10 || colMax / scan.max < 0.1)) {
            scan.secondCol = c;
            break;
        }
        scan.max = qMax(scan.max, colMax);
        scan.min = qMin(scan.min, colMin);
    }
    return scan;
}

}  // namespace

// Green grows with col while red and blue shrink: with lastCol 3, column 1 gives (170, 85, 170)
// and column 3 gives (0, 255, 0). Lines and legend both call this with the same lastCol, which
// keeps their colours matched.
QColor SeriesColor(int col, int lastCol) {
    if (lastCol < col)
        lastCol = col;
    const int g = lastCol == 0 ? 0 : int(platform::Int(col * 255.0 / lastCol));
    const int gg = qBound(0, g, 255);
    const int other = qBound(0, 255 - g, 255);
    return QColor(other, gg, other);
}

void DrawStatChart(QPainter& painter, QSize pixels, const platform::GridModel& grid, int& firstRow, int& lastRow,
                   bool allowSecondScale) {
    ChartCanvas pic(painter, pixels);
    // Clearing comes before the checks, so a grid with nothing to chart leaves a white picture,
    // not the previous chart.
    pic.Clear();
    if (grid.Rows() < 2 || grid.Cols() < 2)
        return;
    if (firstRow == -1)
        firstRow = grid.FixedRows();
    if (lastRow == -1 || lastRow > grid.Rows() - 1)
        lastRow = grid.Rows() - 1;
    const Rows rows{firstRow, lastRow};
    // A grid of header rows only ends here: with two rows, both fixed, first is 2 and last is 1.
    if (rows.first > rows.last || rows.first < 0)
        return;  // no data row to chart
    ScaleScan scan = ScanColumns(grid, rows, allowSecondScale);
    // Ten percent of headroom keeps the highest point and its label below the top of the plot.
    scan.max *= 1.1;
    DrawChartBackground(pic);
    const bool hasNegative = scan.min < 0;
    const double axisMax = DrawChartAxes(pic, grid, scan.max, rows, hasNegative);
    const double secondMax = DrawSecondValueAxis(pic, grid, rows, scan.secondCol);
    DrawChartSeries(pic, grid, {axisMax, secondMax, hasNegative, scan.secondCol}, rows);
    DrawChartLegend(pic, grid, kLegendWidth);
}

QImage RenderStatChart(QSize pixels, const platform::GridModel& grid) {
    // An image without width or height is null and cannot be painted on, so each side is at least
    // one pixel.
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    int first = -1;
    int last = -1;
    DrawStatChart(painter, pixels, grid, first, last, true);
    return image;
}

}  // namespace history
