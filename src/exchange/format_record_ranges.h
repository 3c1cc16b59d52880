#pragma once
// The numbers a record of a format file may bring in: those the program
// itself can make with its dialogs and its canvas. A file from elsewhere
// that holds others (a page of 1e308 mm, a kind 1e20) is refused before
// anything of it is stored, so no later conversion to an integer, no
// drawing and no printing ever meets such a number.
#include "exchange/format_file.h"

namespace exchange {

// The longest length of a format, in millimetres: page sides, positions,
// sizes, spacings and print offsets. The dialogs take any size above 0;
// no paper a bill printer feeds is 10 m long, and within it every
// position converts to screen and printer units far inside their integers.
constexpr double kMaxFormatLengthMm = 10000;
// The largest font size or line width in points: a letter of 58 cm.
constexpr double kMaxFontPoints = 1638;
// The screen width a format was saved on, in twips: a screen 66,000
// pixels wide.
constexpr double kMaxScreenWidthTwips = 1.0e6;

// Why the record's numbers are not ones the program makes, naming the
// column; "" when they are. The `WholeFormatRow` (by its label) is judged
// by what it holds: the page, the print offsets and the screen width; its
// other columns are read by nothing.
QString RecordRangeRefusal(const RecordFields& fields);

}  // namespace exchange
