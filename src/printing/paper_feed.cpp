/*
 * Turns the feed flags and the two sizes into one offset for a point.
 */
#include "printing/paper_feed.h"

namespace printing {

QPointF ShiftForPaperFeed(QPointF point, QSizeF billSize, QSizeF printerSize, PaperFeed feed) {
    if (feed.lengthwise) {
        const double dy = printerSize.height() - billSize.height();
        point.ry() += dy;
        // Takes back half of dy: sheet 297, bill 210 gives 87, then 43.5.
        if (feed.centred) point.ry() -= dy / 2.0;
    } else if (feed.centred) {
        point.rx() -= (printerSize.width() - billSize.width()) / 2.0;
    }
    return point;
}

QSizeF PrinterSizeTwips(const platform::DrawingSurface& surface) { return surface.PaperTwips(); }

}  // namespace printing
