#pragma once
// The symbology a picture box draws its text in (`BarcodeStandard`, one per
// format, `CurBarcodeStandard` while it is open) and the one rule by which
// the screen canvas, bill printing and the label sheets turn a standard, a
// text and a box into a symbol.
#include "symbols/symbol_error.h"

#include <QString>

namespace platform {
class DrawingSurface;
}

namespace symbols {

// `BarcodeStandard`: the values stored with the format.
enum BarcodeStandard : int { kCode39 = 0, kEan13 = 1, kQrCode = 2 };

// Where and how a box's symbol goes. Positions and sizes are millimetres on
// the surface; fontSize is the human-readable line's size as the caller
// scaled it (see SymbolFontSize); fontName is the box's font (`fName`),
// used by Code 39.
struct SymbolBox {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    double fontSize = 0.0;
    QString fontName;
};

// The fontSize of a box: 0 (no text line, full-height bars) when the box's
// own size is 2 points or less, else the size the caller scaled it to for
// its surface (the same on screen, matched to the printer on paper).
double SymbolFontSize(double boxFontSize, double scaledFontSize);

// The dispatch rule: draws a non-empty text that is no picture file by the
// standard: Code 39 at the narrow width that fits the box's width, EAN-13
// or QR Code over the box. Any other standard draws nothing. Empty text
// draws nothing. The answer is what went wrong (the ValidateSymbolText
// message of a text drawn in part or not at all, or why the surface could
// not draw), for the caller to report or record; nothing is shown here.
SymbolError DrawSymbol(platform::DrawingSurface& surface, int standard, const QString& text,
                       const SymbolBox& box);

// What the user is told once, when a picture box's content is set: the
// Code 39 invalid-character message, or the QR text over the symbol's
// capacity. Nothing for a text the standard draws whole.
SymbolError ValidateSymbolText(int standard, const QString& text);

// A picture box's content is a picture file when it ends with ".JPG" in
// any letter case; anything else (also a text with a full stop) is drawn
// as a symbol.
bool IsPictureContent(const QString& content);

}  // namespace symbols
