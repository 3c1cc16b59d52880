#include "automation/normalize_amount.h"

#include "platform/runtime/vb_runtime.h"
#include "store/num_cut_method.h"
#include "store/program_globals.h"

#include <utility>

namespace automation {
namespace {

// Step 2: what is left of the amount once everything but the digits and
// "." is gone; the sign is read from the text separately (step 5).
QString DigitsAndPoints(const QString& text) {
    QString s;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            s += c;
    }
    return s;
}

// Step 3: surplus decimals cut or rounded. p is the 1-based position of
// the first "." (one past the end without one), so the amount cut after
// its second decimal is the first p + 2 characters and the third decimal
// is character p + 3. A text without "." longer than two characters takes
// the same path and comes out as the number it is.
QString CutDecimals(const QString& s) {
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    const bool surplus = dot >= 0 ? s.size() - (dot + 1) > 2 : s.size() > 2;
    if (!surplus)
        return s;
    const qsizetype p = dot >= 0 ? dot + 1 : s.size() + 1;
    const QString kept = s.left(p + 2);
    const double a = platform::Val(kept);
    const auto textOf = [a](bool upByACent) { return platform::NumText(upByACent ? a + 0.01 : a); };
    switch (store::NumCutMethod) {
    case 1:
        return textOf(platform::Val(s.mid(p + 2, 1)) >= 5);
    case 2:
        return textOf(platform::Val(s.mid(p + 2, 3)) != 0);
    default:
        return kept;
    }
}

// The non-negative x as whole digits and exactly two decimals, from its 15
// significant digits (what a Double holds reliably), the second decimal
// rounded half up. Amounts of 10^15 and more are written in full, their
// digits beyond the fifteenth as zeros.
std::pair<QString, QString> TwoDecimalDigits(double x) {
    // "d.dddddddddddddde±XX"
    const QString sci = QString::number(x, 'e', 14);
    const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int exponent = sci.mid(ePos + 1).toInt();
    // Place the point after exponent + 1 digits, padding with zeros.
    qsizetype pointAt = exponent + 1;
    if (pointAt <= 0) {
        digits = QString(-pointAt, QLatin1Char('0')) + digits;
        pointAt = 0;
    }
    if (digits.size() < pointAt + 3)
        digits += QString(pointAt + 3 - digits.size(), QLatin1Char('0'));
    // Round at the second decimal: the third decides.
    const bool up = digits.at(pointAt + 2) >= QLatin1Char('5');
    digits.truncate(pointAt + 2);
    if (up) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i >= 0) {
            digits[i] = QChar(digits.at(i).unicode() + 1);
        } else {
            digits.prepend(QLatin1Char('1'));
            ++pointAt;
        }
    }
    QString whole = digits.left(pointAt);
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return {whole, digits.mid(pointAt)};
}

}  // namespace

// Taking the symbol away first lets a normalised negative amount
// ("￥-1,234.56") keep its sign when it is converted again, as every leave
// of the box and every restore does.
bool ReadsNegativeAmount(const QString& text) {
    QString bare = text;
    if (!store::CurrencyChr.isEmpty())
        bare.remove(store::CurrencyChr);
    return platform::Val(bare) < 0;
}

QString GroupThousands(const QString& digits) {
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits.at(i);
    }
    return grouped;
}

QString NormalizeAmount(const QString& text) {
    if (text.isEmpty() || text == QLatin1String("-"))
        return text;
    const QString s = CutDecimals(DigitsAndPoints(text));
    const auto [whole, decimals] = TwoDecimalDigits(platform::Val(s));
    // "-0.00" would lose its sign on the next pass; a zero is unsigned.
    const bool zero = whole == QLatin1String("0") && decimals == QLatin1String("00");
    const QString sign = ReadsNegativeAmount(text) && !zero ? QStringLiteral("-") : QString();
    return store::CurrencyChr + sign + GroupThousands(whole) + QLatin1Char('.') + decimals;
}

}  // namespace automation
