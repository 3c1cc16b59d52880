/*
 * Converts twips to whole pixels edge by edge and sets a widget's geometry from the result.
 */
#include "boxes/box_placement.h"

#include "platform/geometry/screen_metrics.h"

#include <QWidget>
#include <cmath>

namespace boxes {

int TwipsToPixel(double twips) { return int(std::lround(platform::TwipsToPixels(twips))); }

QRect TwipsToPixelRect(double left, double top, double width, double height) {
    const int x1 = TwipsToPixel(left);
    const int y1 = TwipsToPixel(top);
    // At 15 twips a pixel, left 20 and width 20 give edges 1 and 3, so 2 pixels.
    const int x2 = TwipsToPixel(left + width);
    const int y2 = TwipsToPixel(top + height);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

void PlaceWidget(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(TwipsToPixelRect(left, top, width, height));
}

}  // namespace boxes
