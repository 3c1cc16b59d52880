#pragma once
// The one crossing from a box's twips to its widget's pixels. Boxes keep
// their place and size in twips as doubles on the box object; the widget's
// pixel geometry is derived from them here and never read back, so a box
// placed at 1006 twips still says 1006 after any number of moves, though
// its widget can only stand on whole pixels.
#include <QRect>

class QWidget;

namespace boxes {

// The pixels covering a twips rectangle. The edges are rounded (not the
// size), so boxes that touch in twips touch on screen, and a box keeps
// its pixel size wherever it moves by whole pixels.
QRect TwipsToPixelRect(double left, double top, double width, double height);

// One coordinate in whole pixels, the nearest.
int TwipsToPixel(double twips);

// Sets the widget's pixel geometry for the twips rectangle.
void PlaceWidget(QWidget* widget, double left, double top, double width, double height);

}  // namespace boxes
