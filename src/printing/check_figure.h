#pragma once
// The check figure of the print calibration: a black square of 10 mm whose
// top-left corner lies 10 mm right of and 10 mm below the corner of the
// printable area. The user measures where it lands on the sheet and types
// the distances as the format's print offsets, which the bill printing
// then takes off every position.
#include <QImage>

namespace platform {
class DrawingSurface;
class PrintJob;
}  // namespace platform

namespace printing {

// Where the square lies, in mm from the corner of the printable area.
constexpr double kCheckSquareFrom = 10.0;
constexpr double kCheckSquareTo = 20.0;

// Draws the square on the surface, which is left in millimetres. False,
// with the surface's reason, when the drawing did not reach the device.
bool DrawCheckFigure(platform::DrawingSurface& surface);

// `PrintCheckFigure`: after the printer choice (`SelResult` not ""), asks
// whether to print the figure and, on Yes, prints it on one A4 portrait
// sheet through the printer. A printer that will not take A4 prints on its
// own paper (the square sits at the corner all the same); a job that
// cannot start or end is told to the user with the reason.
void PrintCheckFigure(platform::PrintJob& printer);

// The picture the offset dialog shows: the top-left corner of the sheet
// with the square and where to measure, at pixelsPerMm.
QImage CheckFigureSheet(double pixelsPerMm);

}  // namespace printing
