/*
 * Draws the grid in millimetres, upright lines first and then level ones, through one helper that
 * picks width and colour from the position.
 */
#include "printing/ruler_grid.h"

#include "platform/runtime/vb_runtime.h"
#include "printing/paper_feed.h"

namespace printing {
namespace {

bool DrawRulerLine(platform::DrawingSurface& surface, qint32 at, double x1, double y1, double x2,
                   double y2) {
    const bool major = at % 10 == 0;
    surface.SetDrawWidth(major ? 2 : 1);
    return surface.Line(x1, y1, x2, y2, major ? kRulerColour : kRulerFineColour);
}

}  // namespace

bool PrintRulerGrid(platform::DrawingSurface& surface) {
    const QSizeF paper = PrinterSizeTwips(surface);
    if (!surface.SetScaleMode(platform::kScaleMillimeters)) return false;
    const qint32 cols = platform::CLng(paper.width() / platform::kTwipsPerMm);
    const qint32 rows = platform::CLng(paper.height() / platform::kTwipsPerMm);
    surface.SetDrawWidth(1);
    // Each line is drawn before the && is evaluated, so a refused line turns the result false
    // without stopping the rest.
    bool drawn = true;
    // Paper 210 mm wide gives cols 210, so the last line is at 208.
    for (qint32 i = 0; i <= cols - 2; i += 2)
        drawn = DrawRulerLine(surface, i, i, 0, i, rows) && drawn;
    for (qint32 j = 0; j <= rows - 2; j += 2)
        drawn = DrawRulerLine(surface, j, 0, j, cols, j) && drawn;
    return drawn;
}

}  // namespace printing
