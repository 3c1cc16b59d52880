#pragma once
// `DrawStatChart`: the value columns of a grid as a line chart: a light
// background text, the title from the grid's Tag, an X axis with one turned
// label per row, a value axis with grid lines and labels (a red right-hand
// scale for columns out of proportion with the first), one polyline per
// value column with red dots and value labels, and a legend in the right
// margin.
//
// The chart is laid out in twips, as the statistics were designed, and
// drawn on any QPainter at the screen's twips per pixel
// (`platform::kTwipsPerPixel`, 96 dots per inch), so that the window, a
// saved picture and a test's recording engine get the same strokes.
#include "platform/grid/grid_model.h"

#include <QColor>
#include <QImage>
#include <QSize>

class QPainter;

namespace history {

// Draws grid rows firstRow..lastRow onto painter's device of pixels size.
// -1 for firstRow stands for the first data row, -1 for lastRow (or a row
// beyond the grid) for the last; both come back resolved. With
// allowSecondScale a column whose largest value is more than ten times
// those before it, or less than a tenth, goes on the right-hand scale with
// every column after it.
void DrawStatChart(QPainter& painter, QSize pixels, const platform::GridModel& grid, int& firstRow,
                   int& lastRow, bool allowSecondScale);

// The chart of every data row on a new white picture.
QImage RenderStatChart(QSize pixels, const platform::GridModel& grid);

// `SeriesColor`: the colour of value column col when lastCol is the last;
// the last column green, lower ones shading towards magenta.
QColor SeriesColor(int col, int lastCol);

}  // namespace history
