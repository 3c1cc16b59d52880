#pragma once
// Code 39 (ISO/IEC 16388): the pure layout of a text as bars, measuring
// and fitting it to a width, and drawing it on a surface.
//
// Widths follow the standard: narrow bars and spaces are n, wide bars and
// spaces w = 3n, and characters are separated by a narrow gap. A character
// is thus 16n wide; "0" (drawn *0*) at n = 10 twips measures 480 twips.
#include "symbols/symbol_error.h"

#include <QString>
#include <QVector>

#include <optional>

namespace platform {
class DrawingSurface;
}

namespace symbols {

// "要打印的条形码字符串中包含无效字符！..." shown for any character outside
// 0-9, A-Z, "-", "%", "$" and "*".
extern const QString kCode39InvalidMessage;

// The nine elements of a character, bars 1-5 then spaces 1-4, "1" wide and
// "0" narrow; index by `Code39Index`.
QString Code39Pattern(int index);

// Table index of c: digits 0-9, letters 10-35, "-" 36, "%" 37, "$" 38,
// "*" 39; -1 for any other character (compared by code, so also for
// lower-case letters and everything beyond ASCII).
int Code39Index(QChar c);

// Upper-cases text and adds the "*" start and stop characters where the
// text does not already begin or end with one. Empty text stays empty.
QString PrepareCode39Text(const QString& text);

// The invalid-character message for a text with a character outside the
// set, nothing for a valid (or empty) one. Letter case does not matter.
SymbolError ValidateCode39Text(const QString& text);

struct Code39Bar {
    double x = 0.0;  // twips from the symbol's left edge
    double width = 0.0;
};

// The symbol of a text at narrow width n (twips), drawing nothing. An
// invalid character ends the symbol: the characters before it are laid
// out, nothing after.
struct Code39Layout {
    QString text;               // prepared: upper-cased with its guards
    QVector<Code39Bar> bars;    // left to right
    QVector<double> charX;      // left edge of each laid-out character
    double width = 0.0;         // advance after the last laid-out character
    std::optional<int> invalidAt;  // index in text of the invalid character
};
Code39Layout LayoutCode39(const QString& text, double narrow);

// The width in twips that text takes at narrow width n; 0 for empty text.
// At an invalid character, the width of the valid prefix.
double MeasureCode39(const QString& text, double narrow);

// `FitCode39Width`: the largest whole narrow width, at most 5119 twips, at
// which text is no wider than targetWidth (twips); 0 when nothing fits or
// text is empty.
double FitCode39Width(const QString& text, double targetWidth);

// `DrawCode39`: draws text at (x, y) mm with bars h mm high and narrow
// width n twips, in black. With fontSize > 0 and showText, each character
// is printed under the left edge of its bars in fontName at fontSize (in
// the surface's text colour) and the bars are shortened by the text
// height. Empty text draws nothing. An invalid character draws the valid
// prefix and answers the invalid-character message; a surface that cannot
// draw answers its reason. The surface's state is given back.
SymbolError DrawCode39(platform::DrawingSurface& surface, const QString& text, double x,
                       double y, double h, double narrow, double fontSize, bool showText,
                       const QString& fontName);

}  // namespace symbols
