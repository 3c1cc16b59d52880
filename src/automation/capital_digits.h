#pragma once
// The capital digits of Chinese financial writing, "零壹贰叁肆伍陆柒捌玖",
// the character at index d standing for digit d.
#include <QString>

namespace automation {

inline const QString kCapitalDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");

// True when c is one of the ten capital digits.
bool IsCapitalDigit(QChar c);
// True when the text's first character is a capital digit.
bool BeginsWithCapitalDigit(const QString& text);

// `CapitalDigits`(text, mode): mode 0 or above writes every digit 0-9 as
// its capital. Below 0 every capital becomes its digit, and unless mode
// is -10 the text is then read as a cheque-date number: a leading 拾 is
// "1", a trailing 拾 "0", other 拾 go, everything but digits goes, and one
// leading "0" goes ("零壹拾" is "10"). The caller's text receives the
// result too.
QString CapitalDigits(QString& text, int mode);
inline QString CapitalDigits(QString&& text, int mode) { return CapitalDigits(text, mode); }

}  // namespace automation
