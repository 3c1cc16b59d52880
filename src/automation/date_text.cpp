#include "automation/date_text.h"

#include "automation/capital_digits.h"
#include "automation/id_number.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/vb_dates.h"
#include "platform/runtime/vb_runtime.h"

#include <cmath>

namespace automation {
namespace {

constexpr qsizetype kIdNumberMinLength = 15;
const QChar kZero(u'零');
const QChar kTen(u'拾');

struct Range {
    double low;
    double high;
    bool Contains(double n) const { return n >= low && n <= high; }
};

// Arabic parts take any year a bill may carry; Chinese capitals are only
// written for this millennium's years, as cheques are.
const Range kArabicRanges[] = {{1000, 5000}, {1, 12}, {1, 31}};
const Range kChineseRanges[] = {{2000, 3000}, {1, 12}, {1, 31}};

// Any selector other than year or month means the day, as in the
// conversions' own dispatch.
int Selector(int part) { return part == kYearPart || part == kMonthPart ? part : kDayPart; }

int PartOf(const QDate& date, int part) {
    switch (part) {
    case kYearPart: return date.year();
    case kMonthPart: return date.month();
    default: return date.day();
    }
}

// Years with at least four digits, months and days with two.
int WidthOf(int part) { return part == kYearPart ? 4 : 2; }

QString Padded(double whole, int part) {
    const QString digits = QString::number(std::abs(whole), 'f', 0).rightJustified(WidthOf(part), u'0');
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

double WholeNumber(const QString& text) { return platform::RoundHalfEven(platform::Val(text)); }

// `ArabicDatePart` step 2: "2024年5月6日" and "贰零贰肆年伍月陆日" both
// become "2024-5-6".
QString DashedDigits(const QString& text) {
    QString t = text.trimmed();
    CapitalDigits(t, -10);
    t.replace(u'年', u'-').replace(u'月', u'-').remove(u'日');
    return t;
}

// `ArabicDatePart` step 3. Only a text with "-" is asked for a date: a
// part box takes a plain number as the part itself, so "20240102" is an
// out-of-range month and "1.2" is month 1, whatever layouts the date
// reader learns for whole dates.
QString PaddedPart(const QString& t, int part) {
    if (!t.contains(u'-'))
        return Padded(WholeNumber(t), part);
    if (const auto moment = platform::ReadDate(t))
        return Padded(PartOf(moment->date(), part), part);
    return t;
}

// `ChequeDateCapitals` step 4: tens written out as on a cheque, "25" as
// "贰拾伍", "20" as "贰拾"; "05" keeps its 零.
QString WithTens(const QString& s) {
    const QChar first = s[0];
    const QChar second = s[1];
    if (second == kZero)
        return QString(first) + kTen;
    if (first == kZero)
        return s;
    return QString(first) + kTen + second;
}

}  // namespace

QString FormatDateText(const QString& text, const QString& pattern) {
    if (const auto moment = platform::ReadDate(text))
        return platform::FormatDate(*moment, pattern);
    if (text.size() >= kIdNumberMinLength) {
        if (const auto birth = BirthDateFromIdNumber(text))
            return platform::FormatDate(QDateTime(*birth, QTime(0, 0)), pattern);
    }
    return {};
}

QString ArabicDatePart(const QString& text, int part) {
    const QString source = text.size() >= kIdNumberMinLength ? FormatDateText(text, QStringLiteral("YYYY-MM-DD")) : text;
    const QString t = PaddedPart(DashedDigits(source), part);
    if (kArabicRanges[Selector(part)].Contains(WholeNumber(t)))
        return t;
    return QString::number(PartOf(platform::Now().date(), part));
}

QString ChineseDatePart(const QString& text, int part, bool monthZero) {
    if (text.isEmpty() || text[0] < u'0' || text[0] > u'9')
        return text;
    if (!kChineseRanges[Selector(part)].Contains(platform::Val(text)))
        return text;
    return ChequeDateCapitals(text, part, monthZero);
}

QString ChequeDateCapitals(const QString& text, int part, bool monthZero) {
    const double a = WholeNumber(text);
    QString s = CapitalDigits(QString(text), 1);
    // Cheques put 零 before a lone digit so nothing can be written in
    // front of it; months 3 to 9 go without unless the format asks.
    if (s.size() == 1 && !(part == kMonthPart && a >= 3 && a <= 9 && !monthZero))
        s.prepend(kZero);
    if (s.size() == 2)
        s = WithTens(s);
    // "壹拾", "贰拾", "叁拾" likewise get their guarding 零.
    if (s.size() == 2 && std::fmod(a, 10) == 0)
        s.prepend(kZero);
    return s;
}

}  // namespace automation
