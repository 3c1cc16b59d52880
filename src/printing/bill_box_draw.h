#pragma once
// Drawing one box of a bill at a place already shifted onto the paper:
// its font, the shrinking that makes a text fit, and the layout routine its
// data type asks for. Used by `PrintPage` (bill_page.h).
#include "platform/printing/drawing_surface.h"
#include "printing/bill_page.h"

#include <QPointF>
#include <QString>

namespace printing {

// What draws a text, check or label box, by f = Fix(Val(column 18)).
enum class BoxRoute { kNothing, kDigitCells, kCellText, kWrapped };
struct BoxRouting {
    BoxRoute route = BoxRoute::kWrapped;
    qint32 cells = 0;  // digit cells: the code itself; cell text: the cells
};
BoxRouting RouteOfDataType(qint32 f);

// Auto-shrink: smaller sizes in steps of 0.1 pt until the widest line of
// text (with charSpacing after every character but the last) fits width;
// never below 2 pt.
void ShrinkFontToFit(platform::DrawingSurface& surface, const QString& text, double width,
                     double charSpacing);

// The shared state of one page's boxes.
struct BoxDrawContext {
    platform::DrawingSurface& surface;
    const BillPage& page;
    QString printerName;
    QPointF shiftTwips;      // the print shift, twips
    QSizeF billTwips;        // the bill's size, twips
    QSizeF printerTwips;     // the paper as the printer reports it, twips
};

// One box; throws platform::ConversionError for a cell that is no number.
void DrawBillBox(const BoxDrawContext& context, const BillBox& box);

}  // namespace printing
