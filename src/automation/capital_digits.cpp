/*
 * Converts between Arabic digits and capital digits in place, one character at a time through
 * kCapitalDigits; CapitalDigits picks the direction by the sign of mode, and cheque-date reading
 * runs as a second pass over the digits.
 */
#include "automation/capital_digits.h"

namespace automation {
namespace {

const QChar kTen(u'拾');

void ToCapitals(QString& text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = kCapitalDigits.at(c.unicode() - u'0');
    }
}

void ToDigits(QString& text) {
    for (QChar& c : text) {
        const qsizetype d = kCapitalDigits.indexOf(c);
        if (d >= 0)
            c = QLatin1Char(char('0' + d));
    }
}

// "壹拾伍" has become "1拾5": the tens mark stands for a 1 in front, a 0
// at the end, and for nothing between two digits.
void ReadTens(QString& text) {
    // Both ends are settled before the remaining marks go: "2拾" becomes "20", while "2拾5" simply
    // loses its mark and becomes "25".
    if (text.startsWith(kTen))
        text.replace(0, 1, QLatin1Char('1'));
    if (text.endsWith(kTen))
        text.replace(text.size() - 1, 1, QLatin1Char('0'));
    text.remove(kTen);
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    if (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    text = digits;
}

}  // namespace

bool IsCapitalDigit(QChar c) { return kCapitalDigits.contains(c); }

bool BeginsWithCapitalDigit(const QString& text) { return !text.isEmpty() && IsCapitalDigit(text.front()); }

QString CapitalDigits(QString& text, int mode) {
    if (mode >= 0) {
        ToCapitals(text);
    } else {
        ToDigits(text);
        // At -10 other characters stay, which CapitalAmountToNumber needs for its decimal point.
        if (mode != -10)
            ReadTens(text);
    }
    return text;
}

}  // namespace automation
