#pragma once
// Postcodes: six digits, whatever the user typed around them.
#include <QString>

namespace automation {

// `KeepChars`(text, allowed): the text without every character that does
// not occur in allowed (exact comparison, case counts).
QString KeepChars(const QString& text, const QString& allowed);

// `PostcodeText`(text): the digits of the text, cut to the first 6 or
// padded on the left with "0" to 6; no digits give "".
QString PostcodeText(const QString& text);

}  // namespace automation
