#pragma once
// Text into the equal cells of a pre-printed grid (postcodes, digit fields,
// amount grids): one character centred in each cell across the box width.
// Positions and widths in the surface's current scale (twips on paper).
#include "platform/printing/drawing_surface.h"

#include <QString>

namespace printing {

// `PrintCellText`(text, x, y, width, cells, alignment). Alignment 0 starts
// in the first cell and runs on to the right past the last; 1 (right) puts
// the last character into the last cell, padding or starting left of the
// box; any other alignment centres, an odd cell left over going to the
// right. No cells print nothing. False when the surface refused a drawing.
bool PrintCellText(platform::DrawingSurface& surface, const QString& text, double x, double y,
                   double width, qint32 cells, qint16 alignment);

// The characters `PrintDigitCells` puts into its cells, one per cell:
// `NormalizeAmount` of the text without "." and ",", its last cells
// characters, padded on the left with blanks; for codes above 300 every
// `CurrencyChr` is a blank. "" for an empty text.
QString DigitCellsText(const QString& text, qint32 code);

// `PrintDigitCells`(text, x, y, width, code): an amount into code cells
// with the currency symbol (code 1-99), or code − 300 cells without it
// (301-399); the fen always in the last cell.
bool PrintDigitCells(platform::DrawingSurface& surface, const QString& text, double x, double y,
                     double width, qint32 code);

}  // namespace printing
