#include "printing/label_text.h"

#include "boxes/box_param_columns.h"
#include "platform/runtime/vb_runtime.h"
#include "printing/wrapped_text.h"
#include "store/program_globals.h"

#include <limits>

namespace printing {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Any full-width characters measure a row's height; these are the ones the
// bill's line spacing is measured with too.
const QString kLineHeightSample = QStringLiteral("钟钟");

// The length of the first character of text: a surrogate pair is one.
int FirstCharLength(const QString& text, int at) {
    return at + 1 < text.size() && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate()
               ? 2
               : 1;
}

// The longest front of part that fits maxW, at least one character: the
// rows of a label break between any two characters, not at words.
int FittingLength(const platform::DrawingSurface& surface, const QString& part, double maxW) {
    int length = FirstCharLength(part, 0);
    while (length < part.size()) {
        const int next = length + FirstCharLength(part, length);
        if (surface.TextWidth(part.left(next)) > maxW) break;
        length = next;
    }
    return length;
}

void AppendWrappedRows(const platform::DrawingSurface& surface, QString part, double maxW,
                       QStringList& rows) {
    if (part.isEmpty()) {
        rows << QString();
        return;
    }
    while (!part.isEmpty()) {
        if (surface.TextWidth(part) <= maxW) {  // the common case: one measurement
            rows << part;
            return;
        }
        const int length = FittingLength(surface, part, maxW);
        rows << part.left(length);
        part.remove(0, length);
    }
}

// Rows from top downwards, one line height apart; rows whose top is at
// or below bottom are left out.
void PrintRows(platform::DrawingSurface& surface, const QString& text, double maxW, double x,
               double y, double bottom) {
    const double lineHeight = LabelLineHeight(surface);
    for (const QString& row : LabelTextRows(surface, text, maxW)) {
        // Character by character as the bill's lines go out: on paper the
        // text layer then keeps every character (a record's number too).
        if (!row.isEmpty() && y < bottom) PrintSpacedLine(surface, row, x, y, 0.0);
        y += lineHeight;
    }
    surface.SetCurrentX(x);
    surface.SetCurrentY(y);
}

double Column(const LabelBox& box, int col) { return platform::Val(box.bill.cells.value(col)); }

}  // namespace

QStringList LabelTextRows(const platform::DrawingSurface& surface, const QString& text,
                          double maxW) {
    QStringList rows;
    for (const QString& part : text.split(kCrLf)) AppendWrappedRows(surface, part, maxW, rows);
    return rows;
}

double LabelLineHeight(const platform::DrawingSurface& surface) {
    return surface.TextHeight(kLineHeightSample);
}

void SetLabelFont(platform::DrawingSurface& surface, const LabelBox& box) {
    const QStringList& cells = box.bill.cells;
    surface.SetFontName(cells.value(boxes::kColFName));
    surface.SetFontBold(!cells.value(boxes::kColFBold).isEmpty());
    surface.SetFontItalic(!cells.value(boxes::kColFItalic).isEmpty());
    surface.SetFontUnderline(!cells.value(boxes::kColFUnderline).isEmpty());
    surface.SetFontStrikethru(!cells.value(boxes::kColFStrikethru).isEmpty());
    surface.SetForeColor(box.foreColor);
}

void DrawLabelText(platform::DrawingSurface& surface, const QString& text, const LabelBox& box,
                   double maxW, double reduction) {
    if (text.isEmpty()) return;
    QString shown = text;
    if (!store::CrlfChr.isEmpty()) shown.replace(store::CrlfChr, kCrLf);
    SetLabelFont(surface, box);
    if (reduction > 0) surface.SetFontSize(Column(box, boxes::kColFSize) / reduction);
    // The preview is a picture: rows below it are clipped, not skipped.
    PrintRows(surface, shown, maxW, surface.CurrentX(), surface.CurrentY(),
              std::numeric_limits<double>::infinity());
}

void PrintLabelText(platform::DrawingSurface& printer, const LabelPaperFont& paper,
                    const QString& text, const LabelBox& box, double maxW, double x, double y) {
    if (text.isEmpty()) return;
    SetLabelFont(printer, box);
    SharedPrinterFontMatcher().MatchPrinterFontSize(printer, paper.printerName, paper.screen,
                                                   Column(box, boxes::kColFSize),
                                                   box.bill.cells.value(boxes::kColFName),
                                                   printer.Font().bold(),
                                                   paper.fontFactor);
    PrintRows(printer, text, maxW, x, y, printer.ScaleHeight());
}

}  // namespace printing
