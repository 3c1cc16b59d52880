#pragma once
// `IncrementNumberText`: the successor of a running number such as a bill
// number, "A0099" to "A0100".
#include <QString>

namespace automation {

// The text with its trailing run of ASCII digits counted up by one, the
// run keeping its width and leading zeros ("0009" to "0010") and growing
// by a digit when it overflows ("A999" to "A1000"). A text that does not
// end in an ASCII digit (full-width digits are no digits here) comes back
// unchanged; "" stays "". Runs of any length are counted exactly.
QString IncrementNumberText(const QString& text);

// Where the trailing run of ASCII digits begins; text.size() when there is
// none.
qsizetype DigitRunStart(const QString& text);

// A typed number as it counts: blanks after it (a space, a full-width
// space, a tab) are no part of it, or "NO-0041 " would have no successor
// and be given to every later bill.
QString NumberWithoutTrailingBlanks(const QString& text);

}  // namespace automation
