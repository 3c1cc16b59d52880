#pragma once
// How the bill sits in the printer, and the shift that follows from it for
// every printed point (boxes and the background alike).
//
// Lengthwise, the bill is fed long side first and printed landscape: its
// top is the printer's far edge, so points move down by the difference of
// the heights. With paper guides that close in from both sides the paper
// sits in the middle: lengthwise that halves the vertical shift; across,
// points move left by half the difference of the widths (subtracted, not
// added: the printed bills have always shifted that way).
#include "platform/printing/drawing_surface.h"

#include <QPointF>
#include <QSizeF>

namespace printing {

struct PaperFeed {
    bool lengthwise = false;  // "纵向打印"
    bool centred = false;     // "卡纸器两边向中间收缩"
};

// point shifted for a bill of billSize on paper of printerSize, all in the
// same unit.
QPointF ShiftForPaperFeed(QPointF point, QSizeF billSize, QSizeF printerSize, PaperFeed feed);

// The size of the paper the surface's page lies on, in twips: the whole
// sheet, not the printable area the origin starts at (on a printer with
// margins the two differ by the margins).
QSizeF PrinterSizeTwips(const platform::DrawingSurface& surface);

}  // namespace printing
