#pragma once
// EAN-13 (ISO/IEC 15420): any text is normalised to twelve digits and a
// computed check digit, encoded as the 95-module string and drawn with
// the digits in the usual layout (the first left of the bars, the other
// twelve under them).
#include "symbols/symbol_error.h"

#include <QString>
#include <QVector>

namespace platform {
class DrawingSurface;
}

namespace symbols {

// `NormalizeEAN13`: the first 13 characters of text, digits only, padded
// with leading zeros to twelve, cut to twelve, with the check digit
// appended (a typed 13th digit is always replaced). "69-0123-4567-89"
// keeps "69-0123-4567-" and gives "0069012345677".
QString NormalizeEAN13(const QString& text);

// The check digit of twelve digits.
int EAN13CheckDigit(const QString& twelveDigits);

// `InvertBits`: every "0" becomes "1" and every "1" "0".
QString InvertBits(const QString& bits);

// `EncodeEAN13`: the 95 modules ("1" dark) of the normalised text: start
// guard, digits 2-7 in the code sets the first digit chooses, centre
// guard, digits 8-13, end guard.
QString EncodeEAN13(const QString& text);

// The runs of equal modules, left to right: a dark run as 10 + its length,
// a light one as its length. A symbol has 59; runs 0, 2, 28, 30, 56 and 58
// are the guard bars.
QVector<qint16> EAN13Runs(const QString& modules);

// `DrawEAN13`: draws the symbol of text filling w x h mm at (x, y) mm, in
// black. A digit's width plus 15 twips stays free at the left for the first
// digit; with fontSize >= 2 and showText the digits are printed in "宋体"
// (in the surface's text colour) and the bars shortened by the text height.
// Empty text draws nothing; the answer is the surface's reason when it
// could not draw. The surface's state is given back.
SymbolError DrawEAN13(platform::DrawingSurface& surface, const QString& text, double x,
                      double y, double h, double w, double fontSize, bool showText);

}  // namespace symbols
