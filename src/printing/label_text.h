#pragma once
// The text of one label box: plain lines in the box's font and colour,
// broken at CR LF and wrapped by character into the box's width scaled to
// the cell. No data type, spacing or alignment shapes it and the font is
// never shrunk: a sticker shows what the record holds, as far as it goes.
// Positions and widths are twips of the surface, which the caller has set
// to twips.
#include "platform/printing/drawing_surface.h"
#include "printing/label_cell.h"

#include <QString>
#include <QStringList>

namespace printing {

// The rows a text takes: split at CR LF, each part wrapped between any two
// characters so that a row is no wider than maxW unless it is a single
// character. An empty part is one empty row (it still takes a line).
QStringList LabelTextRows(const platform::DrawingSurface& surface, const QString& text,
                          double maxW);

// The height of one row: a full-width CJK sample in the current font.
double LabelLineHeight(const platform::DrawingSurface& surface);

// The box's font from its row (name, bold, italic, underline, strikethrough)
// and its `ForeColor` as the text colour; the size is the caller's.
void SetLabelFont(platform::DrawingSurface& surface, const LabelBox& box);

// `DrawLabelText`: the preview's text at (CurrentX, CurrentY), the font
// size column 12 divided by the reduction r. A label's `CrlfChr` breaks the
// line here too.
void DrawLabelText(platform::DrawingSurface& surface, const QString& text, const LabelBox& box,
                   double maxW, double reduction);

// What `PrintLabelText` needs of the paper beyond the text.
struct LabelPaperFont {
    QString printerName;   // keys the font-size matches
    ScreenBill screen;     // the bill on screen at zoom 1
    double fontFactor;     // f: the printed cell width over the bill width
};

// `PrintLabelText`: the text on paper at (x, y), the font size column 12
// matched to the printer with factor f. Rows at or below the printable
// height are left out, so the printer never starts a page of its own.
void PrintLabelText(platform::DrawingSurface& printer, const LabelPaperFont& paper,
                    const QString& text, const LabelBox& box, double maxW, double x, double y);

}  // namespace printing
