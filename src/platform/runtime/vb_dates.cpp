#include "platform/runtime/vb_dates.h"

#include "platform/runtime/clock.h"

#include <QDate>
#include <QStringView>
#include <QTime>

namespace platform {
namespace {

// ---- Reading -----------------------------------------------------------

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); }

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Full-width digits and separators, as a Chinese input method types them,
// read as their ASCII forms. Compatibility normalization folds them, and
// the ideographic space to a plain one; it also reads other compatibility
// forms of digits (circled, superscript) as the digits they stand for.
QString FoldedFullWidth(const QString& text) { return text.normalized(QString::NormalizationForm_KC); }

// A field as typed: its value and how many digits it was written with (the
// count tells a two-digit year from a four-digit one).
struct Field {
    int value = 0;
    int digits = 0;
};

// Walks the text once, left to right; every read either advances past
// what it accepted or fails and leaves the text unread.
class Cursor {
public:
    explicit Cursor(QStringView text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    bool Take(QChar c) {
        if (AtEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    // Skips blanks; true when there was at least one.
    bool SkipBlanks() {
        const qsizetype start = pos_;
        while (!AtEnd() && IsBlank(text_[pos_]))
            ++pos_;
        return pos_ > start;
    }

    // One to maxDigits ASCII digits; a longer run is no field at all, so
    // "2024-005-6" and "12345-1-1" read as no date.
    std::optional<Field> Digits(int maxDigits) {
        Field field;
        while (!AtEnd() && IsAsciiDigit(text_[pos_])) {
            if (++field.digits > maxDigits)
                return std::nullopt;
            field.value = field.value * 10 + (text_[pos_].unicode() - u'0');
            ++pos_;
        }
        if (field.digits == 0)
            return std::nullopt;
        return field;
    }

    // How many ASCII digits follow, none read.
    qsizetype DigitRun() const {
        qsizetype end = pos_;
        while (end < text_.size() && IsAsciiDigit(text_[end]))
            ++end;
        return end - pos_;
    }

    // Exactly n digits, known to be there (see DigitRun).
    Field Fixed(int n) {
        Field field{0, n};
        for (int i = 0; i < n; ++i)
            field.value = field.value * 10 + (text_[pos_++].unicode() - u'0');
        return field;
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// VB's range of dates.
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// Longer years stand for themselves within VB's range 100-9999.
std::optional<int> YearOf(Field year) {
    // The Windows two-digit-year window VB reads by.
    if (year.digits <= 2)
        return WindowedYear(year.value);
    if (year.value < 100)
        return std::nullopt;
    return year.value;
}

std::optional<QDate> MakeDate(std::optional<int> year, Field month, Field day) {
    if (!year)
        return std::nullopt;
    const QDate date(*year, month.value, day.value);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

int CurrentYear() { return Now().date().year(); }

// Y年M月D日 after the year has been read.
std::optional<QDate> ReadChineseRest(Cursor& in, Field year) {
    const auto month = in.Digits(2);
    if (!month || !in.Take(u'月'))
        return std::nullopt;
    const auto day = in.Digits(2);
    if (!day || !in.Take(u'日'))
        return std::nullopt;
    return MakeDate(YearOf(year), *month, *day);
}

// M月D日 after the month has been read: the current year.
std::optional<QDate> ReadChineseMonthDay(Cursor& in, Field month) {
    if (month.digits > 2)
        return std::nullopt;
    const auto day = in.Digits(2);
    if (!day || !in.Take(u'日'))
        return std::nullopt;
    return MakeDate(CurrentYear(), month, *day);
}

// Y-M-D, Y/M/D, Y.M.D or M-D, M/D after the first field and its separator.
// Month and day alone never take a dot: "5.6" is a number.
std::optional<QDate> ReadSeparatedRest(Cursor& in, Field first, QChar separator) {
    const auto second = in.Digits(2);
    if (!second)
        return std::nullopt;
    if (in.Take(separator)) {
        const auto third = in.Digits(2);
        if (!third)
            return std::nullopt;
        return MakeDate(YearOf(first), *second, *third);
    }
    if (first.digits > 2 || separator == u'.')
        return std::nullopt;
    return MakeDate(CurrentYear(), first, *second);
}

// YYYYMMDD: eight digits and nothing more of the run.
std::optional<QDate> ReadCompactDate(Cursor& in) {
    const Field year = in.Fixed(4);
    const Field month = in.Fixed(2);
    const Field day = in.Fixed(2);
    return MakeDate(YearOf(year), month, day);
}

std::optional<QDate> ReadDatePart(Cursor& in) {
    if (in.DigitRun() == 8)
        return ReadCompactDate(in);
    const auto first = in.Digits(4);
    if (!first)
        return std::nullopt;
    if (in.Take(u'年'))
        return ReadChineseRest(in, *first);
    if (in.Take(u'月'))
        return ReadChineseMonthDay(in, *first);
    for (const QChar separator : {QChar(u'-'), QChar(u'/'), QChar(u'.')}) {
        if (in.Take(separator))
            return ReadSeparatedRest(in, *first, separator);
    }
    return std::nullopt;
}

// H:MM or H:MM:SS.
std::optional<QTime> ReadTimePart(Cursor& in) {
    const auto hour = in.Digits(2);
    if (!hour || !in.Take(u':'))
        return std::nullopt;
    const auto minute = in.Digits(2);
    if (!minute)
        return std::nullopt;
    Field second;
    if (in.Take(u':')) {
        const auto s = in.Digits(2);
        if (!s)
            return std::nullopt;
        second = *s;
    }
    const QTime time(hour->value, minute->value, second.value);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// ---- Formatting --------------------------------------------------------

QString Padded(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

// Tokens are ASCII letters; other scripts' case mappings stay out of it.
QChar AsciiLower(QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c; }

// How many times the letter at pos repeats, in either case.
int RunLength(const QString& pattern, qsizetype pos) {
    const QChar letter = AsciiLower(pattern[pos]);
    int run = 0;
    while (pos + run < pattern.size() && AsciiLower(pattern[pos + run]) == letter)
        ++run;
    return run;
}

bool IsTokenLetter(QChar lower) {
    return lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u'n' || lower == u's';
}

}  // namespace

std::optional<QDateTime> ReadDate(const QString& text) {
    const QString folded = FoldedFullWidth(text);
    Cursor in(folded);
    in.SkipBlanks();
    const auto date = ReadDatePart(in);
    if (!date)
        return std::nullopt;
    QTime time(0, 0);
    if (in.SkipBlanks() && !in.AtEnd()) {
        const auto read = ReadTimePart(in);
        if (!read)
            return std::nullopt;
        time = *read;
        in.SkipBlanks();
    }
    if (!in.AtEnd())
        return std::nullopt;
    return QDateTime(*date, time);
}

int WindowedYear(int year) {
    if (year >= 0 && year <= 29)
        return 2000 + year;
    if (year >= 30 && year <= 99)
        return 1900 + year;
    return year;
}

std::optional<QDate> DateSerial(int year, int month, int day) {
    // Months counted from year 0, so that any month rolls into its year;
    // the division rounds down for the months before year 0.
    const qint64 months = qint64(year) * 12 + (qint64(month) - 1);
    const qint64 firstYear = months >= 0 ? months / 12 : -((-months + 11) / 12);
    if (firstYear < kFirstYear || firstYear > kLastYear)
        return std::nullopt;
    const int firstMonth = int(months - firstYear * 12) + 1;
    const QDate date = QDate(int(firstYear), firstMonth, 1).addDays(qint64(day) - 1);
    if (!date.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
        return std::nullopt;
    return date;
}

QString FormatDate(const QDateTime& moment, const QString& pattern) {
    if (!moment.isValid())
        return {};
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    // Set by an hour token and kept across a ":", so that "HH:MM" reads
    // its "MM" as minutes.
    bool afterHour = false;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QChar lower = AsciiLower(pattern[pos]);
        if (!IsTokenLetter(lower) || (lower == u'y' && RunLength(pattern, pos) < 2)) {
            out += pattern[pos];
            afterHour = afterHour && pattern[pos] == u':';
            ++pos;
            continue;
        }
        const int run = RunLength(pattern, pos);
        const int width = lower == u'y' ? (run >= 4 ? 4 : 2) : (run >= 2 ? 2 : 1);
        int value = 0;
        switch (lower.unicode()) {
        case u'y': value = width == 4 ? date.year() : date.year() % 100; break;
        case u'm': value = afterHour ? time.minute() : date.month(); break;
        case u'd': value = date.day(); break;
        case u'h': value = time.hour(); break;
        case u'n': value = time.minute(); break;
        case u's': value = time.second(); break;
        }
        out += Padded(value, width);
        afterHour = lower == u'h';
        pos += width;
    }
    return out;
}

}  // namespace platform
