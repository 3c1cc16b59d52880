#pragma once
// The copies box of the printer dialog: what a typed text means as
// `PrintCopies`, a 16-bit count of at least 1.
#include <QString>
#include <QtGlobal>

namespace printing {

constexpr qint16 kMaxCopies = 32767;

// The number at the start of the text, rounded halves to even; 1 for
// anything not above 1 (0, negatives, blank, letters). Counts beyond the
// 16-bit limit are held at kMaxCopies.
qint16 CopiesFromText(const QString& text);

// True when the text asks for more copies than kMaxCopies: the box then
// shows the count actually kept.
bool CopiesAboveLimit(const QString& text);

}  // namespace printing
