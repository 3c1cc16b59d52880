#include "platform/runtime/vb_runtime.h"

#include <QCoreApplication>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace {

const char* const kOverflow = "溢出";
const char* const kTypeMismatch = "类型不匹配";

// A character that ends any number; stands for everything beyond ASCII.
constexpr char kStop = '\x01';

bool IsValBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// The characters Val reads: blanks dropped, the text cut at the first
// non-ASCII character (no number continues past it).
std::string ValCharacters(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (IsValBlank(c))
            continue;
        if (c.unicode() >= 0x80) {
            out.push_back(kStop);
            break;
        }
        out.push_back(char(c.unicode()));
    }
    return out;
}

// A text for the strict conversions; beyond ASCII there is no number.
std::optional<std::string> AsciiText(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        out.push_back(char(c.unicode()));
    }
    return out;
}

// ---- "&H" / "&O" literals ----

struct RadixScan {
    double value = 0;
    size_t digits = 0;
    size_t end = 0;
    bool overflow = false;  // more digits than a double holds
};

int DigitValue(char c, int radix) {
    int d = -1;
    if (IsDigit(c))
        d = c - '0';
    else if (Upper(c) >= 'A' && Upper(c) <= 'F')
        d = Upper(c) - 'A' + 10;
    return d < radix ? d : -1;
}

// VB gives a literal the smallest of Integer and Long that holds its bits
// and reads them as two's complement, so &HFFFF is -1 but &H10000 is 65536.
double AsVbInteger(double unsignedValue, bool forceLong) {
    if (!forceLong && unsignedValue <= 0xFFFF)
        return unsignedValue >= 0x8000 ? unsignedValue - 65536.0 : unsignedValue;
    if (unsignedValue <= 4294967295.0)
        return unsignedValue >= 2147483648.0 ? unsignedValue - 4294967296.0 : unsignedValue;
    return unsignedValue;
}

std::optional<RadixScan> ScanRadix(std::string_view s) {
    if (s.size() < 2 || s[0] != '&')
        return std::nullopt;
    const char kind = Upper(s[1]);
    const int radix = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
    if (radix == 0)
        return std::nullopt;
    RadixScan scan;
    size_t i = 2;
    for (int d; i < s.size() && (d = DigitValue(s[i], radix)) >= 0; ++i, ++scan.digits)
        scan.value = scan.value * radix + d;
    if (std::isinf(scan.value)) {
        scan.overflow = true;
        scan.value = DBL_MAX;
    }
    const bool forceLong = scan.digits > 0 && i < s.size() && s[i] == '&';
    if (forceLong)
        ++i;
    scan.value = AsVbInteger(scan.value, forceLong);
    scan.end = i;
    return scan;
}

// ---- decimal numbers ----

// A decimal number as significant digits times a power of ten.
struct DecimalScan {
    bool negative = false;
    bool anyDigit = false;
    std::string digits;     // without leading zeros
    long long exponent = 0; // value = digits × 10^exponent
    size_t end = 0;         // first character not part of the number
};

// Exponents beyond this are over- or underflow whatever the digits; the cap
// keeps the arithmetic on absurd exponents from overflowing.
constexpr long long kExponentCap = 100000;

void ReadDigits(std::string_view s, size_t& i, DecimalScan& scan, bool fraction) {
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        scan.anyDigit = true;
        if (fraction)
            --scan.exponent;
        if (scan.digits.empty() && s[i] == '0')
            continue;
        scan.digits.push_back(s[i]);
    }
}

// Reads "E" or "D", an optional sign and at least one digit; without a
// digit the marker is not part of the number and nothing is consumed.
void ReadExponent(std::string_view s, size_t& i, DecimalScan& scan) {
    if (i >= s.size() || (Upper(s[i]) != 'E' && Upper(s[i]) != 'D'))
        return;
    size_t j = i + 1;
    bool negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-'))
        negative = s[j++] == '-';
    if (j >= s.size() || !IsDigit(s[j]))
        return;
    long long e = 0;
    for (; j < s.size() && IsDigit(s[j]); ++j)
        e = std::min(e * 10 + (s[j] - '0'), kExponentCap);
    scan.exponent += negative ? -e : e;
    i = j;
}

DecimalScan ScanDecimal(std::string_view s) {
    DecimalScan scan;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        scan.negative = s[i++] == '-';
    ReadDigits(s, i, scan, false);
    if (i < s.size() && s[i] == '.') {
        ++i;
        ReadDigits(s, i, scan, true);
    }
    if (scan.anyDigit)
        ReadExponent(s, i, scan);
    scan.end = scan.anyDigit ? i : 0;
    return scan;
}

struct Magnitude {
    double value = 0;
    bool overflow = false;
};

// The double nearest to the scanned number (from_chars rounds correctly
// and, unlike strtod, never looks at the locale).
Magnitude ToDouble(const DecimalScan& scan) {
    if (scan.digits.empty())
        return {};
    // Decimal exponent of the leading digit.
    const long long leading = scan.exponent + (long long)scan.digits.size() - 1;
    if (leading > DBL_MAX_10_EXP)
        return {0, true};
    if (leading < -400)
        return {};
    const std::string text = scan.digits + "e" + std::to_string(scan.exponent);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return leading > 0 ? Magnitude{0, true} : Magnitude{};
    return {value, false};
}

double Signed(const DecimalScan& scan, double magnitude) {
    // Adding +0 turns a -0 into 0.
    return (scan.negative ? -magnitude : magnitude) + 0.0;
}

// ---- rounding ----

double NearestHalfEven(double x) {
    const double below = std::floor(x);
    // Exact for |x| >= 0.5; nearer to zero the error cannot move a value
    // across the half, and a tie gives 0 either way.
    const double fraction = x - below;
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

template <typename T>
std::optional<T> RoundToInteger(double x) {
    if (!std::isfinite(x))
        return std::nullopt;
    const double r = NearestHalfEven(x);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}

template <typename T>
T OrThrow(std::optional<T> value, const char* message) {
    if (!value)
        throw ConversionError(message);
    return *value;
}

// VB's type-mismatch check comes first, then the range of the target.
template <typename T>
T TextOrThrow(const QString& text, std::optional<T> (*convert)(double)) {
    const std::optional<double> number = TryCDbl(text);
    if (!number)
        throw ConversionError(kTypeMismatch);
    return OrThrow(convert(*number), kOverflow);
}

template <typename T>
std::optional<T> FromText(const QString& text, std::optional<T> (*convert)(double)) {
    const std::optional<double> number = TryCDbl(text);
    return number ? convert(*number) : std::nullopt;
}

// General form with `digits` significant digits is exactly VB's rule:
// exponent form when the rounded exponent is at least `digits` or below -4,
// trailing zeros dropped, at least two exponent digits.
template <typename Real>
QString RealText(Real x, int digits) {
    if (std::isnan(x))
        return QStringLiteral("-1.#IND");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("1.#INF") : QStringLiteral("-1.#INF");
    if (x == 0)
        return QStringLiteral("0");
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, digits);
    for (char* c = buffer; c != written.ptr; ++c)
        if (*c == 'e')
            *c = 'E';
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

// Most numbers a sheet or a sum holds have a shortest round-trip form of
// at most 15 significant digits. That form is then exactly the general
// form above (a decimal of at most 15 digits reads to a double that
// rounds back to it), and is much cheaper to find. Between 1e-3 and 1e14
// the general form is plain, never with an exponent, whatever the rounding.
std::optional<QString> ShortPlainText(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude >= 1e-3 && magnitude < 1e14))
        return std::nullopt;
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    if (written.ec != std::errc())
        return std::nullopt;
    int significant = 0;
    bool leading = true;
    for (const char* c = buffer; c != written.ptr; ++c) {
        if (*c < '0' || *c > '9')
            continue;
        if (leading && *c == '0')
            continue;
        leading = false;
        ++significant;
    }
    if (significant > 15)
        return std::nullopt;
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

// Most numbers of a sheet are whole or have a few decimals (amounts,
// quantities, 3000012.5). Such a number is found without the shortest-form
// search: the fewest decimals k for which some whole n reads back as x
// (n / 10^k, both exact, divides to the double nearest n × 10^-k) give
// the shortest form n × 10^-k. Below 1e15, n and 10^k are exact, and a
// double's neighbours lie less than 10^-k apart, so only one such n can
// read back: the one this finds, unless the scaling rounded it off by one;
// then a later k finds that n with a trailing zero, which is refused here
// and left to the search.
constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double kMostWholeDigits = 1e15;

// n × 10^-decimals in plain decimals, written from its last digit on.
QString DecimalDigitsText(bool negative, quint64 n, int decimals) {
    char16_t text[24];
    char16_t* const end = std::end(text);
    char16_t* first = end;
    for (int written = 0; n != 0 || written <= decimals; ++written) {
        if (written == decimals && decimals > 0)
            *--first = u'.';
        *--first = char16_t(u'0' + n % 10);
        n /= 10;
    }
    if (negative)
        *--first = u'-';
    return QString(reinterpret_cast<const QChar*>(first), end - first);
}

std::optional<QString> ShortDecimalText(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude >= 1e-3 && magnitude < 1e14))
        return std::nullopt;
    for (int k = 0; k < int(std::size(kTens)); ++k) {
        const double scaled = std::nearbyint(magnitude * kTens[k]);
        if (scaled >= kMostWholeDigits)
            return std::nullopt;
        if (scaled / kTens[k] != magnitude)
            continue;
        const quint64 n = quint64(scaled);
        if (k > 0 && n % 10 == 0)
            return std::nullopt;
        return DecimalDigitsText(x < 0, n, k);
    }
    return std::nullopt;
}

}  // namespace

double Val(const QString& text) {
    const std::string s = ValCharacters(text);
    if (const auto radix = ScanRadix(s))
        return radix->value;
    const DecimalScan scan = ScanDecimal(s);
    const Magnitude m = ToDouble(scan);
    return Signed(scan, m.overflow ? DBL_MAX : m.value);
}

std::optional<double> TryCDbl(const QString& text) {
    const std::optional<std::string> ascii = AsciiText(text.trimmed());
    if (!ascii || ascii->empty())
        return std::nullopt;
    const std::string& s = *ascii;
    if (const auto radix = ScanRadix(s)) {
        if (radix->digits == 0 || radix->end != s.size() || radix->overflow)
            return std::nullopt;
        return radix->value;
    }
    const DecimalScan scan = ScanDecimal(s);
    if (!scan.anyDigit || scan.end != s.size())
        return std::nullopt;
    const Magnitude m = ToDouble(scan);
    if (m.overflow)
        return std::nullopt;
    return Signed(scan, m.value);
}

double CDbl(const QString& text) {
    return OrThrow(TryCDbl(text), kTypeMismatch);
}

bool ValReadsWhole(const QString& text) {
    QString number = text;
    number.removeIf(IsValBlank);
    return number.isEmpty() || TryCDbl(number).has_value();
}

double Int(double x) { return std::floor(x) + 0.0; }

double Fix(double x) { return std::trunc(x) + 0.0; }

double RoundHalfEven(double x, int decimals) {
    if (decimals < 0)
        throw ConversionError("无效的过程调用或参数");
    // A double's binary fraction ends within 1074 decimals, so any more
    // leave it as it is.
    if (!std::isfinite(x) || decimals > 1074)
        return x;
    // to_chars in fixed form writes the exact binary value rounded to the
    // given decimals, a tie going to the even digit; reading that back
    // gives the double nearest the rounded decimal.
    std::string text(size_t(DBL_MAX_10_EXP) + 4 + size_t(decimals), '\0');
    const auto written = std::to_chars(text.data(), text.data() + text.size(), x,
                                       std::chars_format::fixed, decimals);
    double rounded = 0;
    const auto read = std::from_chars(text.data(), written.ptr, rounded);
    if (read.ec == std::errc::result_out_of_range)
        return 0;  // a rounded denormal too small for any double
    return rounded + 0.0;
}

std::optional<qint16> TryCInt(double x) { return RoundToInteger<qint16>(x); }
std::optional<qint32> TryCLng(double x) { return RoundToInteger<qint32>(x); }

std::optional<float> TryCSng(double x) {
    if (std::isnan(x) || std::fabs(x) > double(FLT_MAX))
        return std::nullopt;
    return static_cast<float>(x);
}

qint16 CInt(double x) { return OrThrow(TryCInt(x), kOverflow); }
qint32 CLng(double x) { return OrThrow(TryCLng(x), kOverflow); }
float CSng(double x) { return OrThrow(TryCSng(x), kOverflow); }

std::optional<qint16> TryCInt(const QString& text) { return FromText<qint16>(text, TryCInt); }
std::optional<qint32> TryCLng(const QString& text) { return FromText<qint32>(text, TryCLng); }
std::optional<float> TryCSng(const QString& text) { return FromText<float>(text, TryCSng); }

qint16 CInt(const QString& text) { return TextOrThrow<qint16>(text, TryCInt); }
qint32 CLng(const QString& text) { return TextOrThrow<qint32>(text, TryCLng); }
float CSng(const QString& text) { return TextOrThrow<float>(text, TryCSng); }

QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString NumText(double x) {
    if (std::optional<QString> text = ShortDecimalText(x))
        return *std::move(text);
    if (const std::optional<QString> text = ShortPlainText(x))
        return *text;
    return RealText(x, 15);
}

QString NumText(float x) { return RealText(x, 7); }

void DoEvents() { QCoreApplication::processEvents(); }

}  // namespace platform
