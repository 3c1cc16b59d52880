/*
 * Filters a text down to chosen characters and builds fixed-width postcodes on that.
 */
#include "automation/postcode.h"

namespace automation {
namespace {

constexpr qsizetype kPostcodeLength = 6;

}  // namespace

QString KeepChars(const QString& text, const QString& allowed) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (allowed.contains(c, Qt::CaseSensitive))
            kept += c;
    }
    return kept;
}

QString PostcodeText(const QString& text) {
    const QString digits = KeepChars(text, QStringLiteral("0123456789"));
    if (digits.isEmpty())
        return digits;
    // "12345" becomes "012345" and "1234567" becomes "123456"; without the return above, no digits
    // would give "000000".
    return digits.left(kPostcodeLength).rightJustified(kPostcodeLength, u'0');
}

}  // namespace automation
