#pragma once
// The millimetre grid ("打印标尺坐标") printed over a page so that positions
// on a test print can be read off: a line every 2 mm from the page origin,
// every tenth millimetre black and two pixels wide, the others dark grey
// and one pixel wide. The grid is not shifted by the print offsets: it
// measures where things landed on the paper.
#include "platform/printing/drawing_surface.h"

#include <QtGlobal>

namespace printing {

constexpr qint32 kRulerColour = 0;           // every 10 mm
constexpr qint32 kRulerFineColour = 0x333333;  // the 2 mm lines between

// `PrintRulerGrid`(): vertical lines at 0, 2, … up to cols − 2 mm and
// horizontal ones up to rows − 2 mm, cols × rows the paper size in whole
// mm; none at the right and bottom edges. Leaves the surface in mm. False
// when the surface refused a line.
bool PrintRulerGrid(platform::DrawingSurface& surface);

}  // namespace printing
