#include "automation/increment_number_text.h"

namespace automation {
namespace {

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

qsizetype DigitRunStart(const QString& text) {
    qsizetype start = text.size();
    while (start > 0 && IsAsciiDigit(text[start - 1]))
        --start;
    return start;
}

// Counted on the digits themselves, as on paper: a running number read as
// a double would lose its last digits beyond 15 and come back in exponent
// form. Adding one with carry keeps the run's width and leading zeros,
// and a carry out of the first digit widens the run by a "1".
QString IncrementNumberText(const QString& text) {
    const qsizetype start = DigitRunStart(text);
    if (start == text.size())
        return text;
    QString result = text;
    for (qsizetype i = result.size() - 1; i >= start; --i) {
        if (result[i] != u'9') {
            result[i] = QChar(result[i].unicode() + 1);
            return result;
        }
        result[i] = u'0';
    }
    result.insert(start, u'1');
    return result;
}

QString NumberWithoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

}  // namespace automation
