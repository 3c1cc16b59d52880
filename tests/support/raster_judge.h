#pragma once
// Where ink lands on a PDF's page, read off pdftoppm's raster of it: an
// independent judge of positions to a few hundredths of a millimetre.
#include <QString>

namespace testsupport {

// The centre of the dark rows crossing column xMm of the first page,
// rendered at 600 dpi into stem.pgm, in mm from the page's top; -1 when
// the column has none or the page cannot be rendered.
double DarkRowsCentreMm(const QString& pdf, const QString& stem, double xMm);

}  // namespace testsupport
