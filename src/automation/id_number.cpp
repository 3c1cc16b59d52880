/*
 * Picks the sex and birth date out of an identity number by character position; no check character
 * is verified. Both entry points test the length first, so the fixed positions exist. The date
 * path then chooses a layout by length and hands three numbers to the local DateSerial, where a
 * part that does not fit an Integer ends as nullopt.
 */
#include "automation/id_number.h"

#include "platform/runtime/vb_dates.h"
#include "platform/runtime/vb_runtime.h"

#include <cmath>

namespace automation {
namespace {

constexpr qsizetype kOldIdLength = 15;
constexpr qsizetype kIdLength = 18;

bool AllDigits(QStringView text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// DateSerial on the numbers read: VB passes them as Integer, rounding
// halves to even; one beyond that range gives no date.
std::optional<QDate> DateSerial(double year, double month, double day) {
    const auto y = platform::TryCInt(year);
    const auto m = platform::TryCInt(month);
    const auto d = platform::TryCInt(day);
    if (!y || !m || !d)
        return std::nullopt;
    return platform::DateSerial(*y, *m, *d);
}

// The 15-character layout: a 19xx year written with two digits.
std::optional<QDate> OldBirthDate(const QString& text) {
    const QString yymmdd = text.mid(6, 6);
    // Val reads letters as 0, so without this test a malformed text could still yield a date.
    if (!AllDigits(yymmdd))
        return std::nullopt;
    return DateSerial(1900 + platform::Val(yymmdd.left(2)), platform::Val(yymmdd.mid(2, 2)),
                      platform::Val(yymmdd.mid(4, 2)));
}

std::optional<QDate> BirthDate(const QString& text) {
    return DateSerial(platform::Val(text.mid(6, 4)), platform::Val(text.mid(10, 2)), platform::Val(text.mid(12, 2)));
}

}  // namespace

QString GenderFromIdNumber(const QString& text) {
    if (platform::Val(text.left(10)) <= 999999999 || text.size() < kOldIdLength)
        return text;
    // Indexes count from 0, so text[16] is character 17. Lengths other than 18, such as 16 or 17,
    // use character 15.
    const QChar sexDigit = text.size() == kIdLength ? text[16] : text[14];
    const double digit = platform::Val(QString(sexDigit));
    return std::fmod(digit, 2) != 0 ? QStringLiteral("男") : QStringLiteral("女");
}

std::optional<QDate> BirthDateFromIdNumber(const QString& text) {
    if (text.size() < kOldIdLength)
        return std::nullopt;
    return text.size() == kOldIdLength ? OldBirthDate(text) : BirthDate(text);
}

}  // namespace automation
