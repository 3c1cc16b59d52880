#pragma once
// What the progress window shows, computed from the position, the total
// and the clock alone, so the numbers can be checked without a window.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace store {

// The fraction done, cut (not rounded) to a thousandth, so the percentage
// moves in steps of 0.1 and 1 of 3 is 0.333. A total below 1 counts as 1.
double ProgressFraction(qint32 pos, qint32 total);

// "33.3%": the fraction as a percentage, in the program's number text.
QString PercentText(double fraction);

// "(pos/total)".
QString CountText(qint32 pos, qint32 total);

// "elapsed/remaining/estimated total" in `FormatDuration` form, the total
// estimated from the fraction done (to the nearest second, halves to even).
// Nothing below 0.1 % done: the window keeps its earlier times then.
std::optional<QString> TimesText(qint64 elapsedSeconds, double fraction);

// How much of the bar's width position fills: 0 to 1 (never beyond, even
// past the total); 0 for a total of 0.
double BarFraction(qint32 pos, qint32 total);

}  // namespace store
