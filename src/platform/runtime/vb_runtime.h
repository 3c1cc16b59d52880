#pragma once
// The VB6 runtime conversions the whole program relies on: reading numbers
// from text (Val, CDbl), whole and rounded parts (Int, Fix, CInt, CLng,
// Round), numbers as text (CStr) and DoEvents. They live here once so that
// every caller reads and writes numbers alike: "." is always the decimal
// point, whatever the user's locale, and halves round to even.
#include <QString>
#include <QtGlobal>

#include <concepts>
#include <optional>
#include <stdexcept>

namespace platform {

// A conversion VB would stop with a run-time error: a number out of the
// target's range (VB's "溢出") or a text that is no number ("类型不匹配").
// Each throwing conversion has a Try form that returns std::nullopt
// instead, for the many callers that skip a failing step.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Numbers read from text -------------------------------------------

// VB's Val: the number at the start of text, 0 when there is none. Blanks,
// tabs, CR and LF are ignored wherever they stand (" 1 2 3" is 123); then
// an optional sign, digits with one "." and an exponent (E or D with an
// optional sign) are read up to the first character that cannot continue
// the number. "&H" and "&O" start a hexadecimal or octal integer, which VB
// takes as a 16-bit Integer up to &HFFFF and as a 32-bit Long up to
// &HFFFFFFFF, so "&HFFFF" is -1 and "&HFF0000" (blue as &HBBGGRR) is
// 16711680; a trailing "&" forces Long ("&HFFFF&" is 65535). More digits
// than a Long holds give the plain unsigned value. Where VB raises
// overflow (e.g. "1e400") we give the largest finite number of that sign,
// so a number read from text is never infinite; Val never fails.
double Val(const QString& text);

// VB's CDbl of a text: the whole text (blanks around it allowed) must be a
// number: sign, digits with one ".", an exponent with digits, or a
// "&H"/"&O" literal as in Val. No thousands separators, no currency sign.
// Fails on an empty text, anything else, or a value beyond a double.
std::optional<double> TryCDbl(const QString& text);
double CDbl(const QString& text);

// True when Val reads the whole text: nothing but the blanks Val passes
// over wherever they stand (a number an editor broke over two lines is
// one number), or those and one number as TryCDbl takes it. A text Val
// would read only in part ("12abc", "1.#INF") is no number here.
bool ValReadsWhole(const QString& text);

// ---- Whole and rounded parts ------------------------------------------

// Int: the greatest integer not above x. Fix: x truncated toward zero.
// Neither returns -0.
double Int(double x);
double Fix(double x);

// VB's Round(x, decimals), halves to even. The half is judged on the exact
// binary value of x: 0.125 is exactly a half and gives 0.12, while 1.005 is
// stored as 1.00499999999999989... and gives 1. No fuzzy tolerance is
// applied. A negative count throws ConversionError (VB's invalid call);
// infinities and NaN come back unchanged.
double RoundHalfEven(double x, int decimals = 0);

// CInt, CLng: the nearest 16-bit / 32-bit integer, halves to even
// (CInt(2.5) = 2, CInt(3.5) = 4); rounding happens before the range check,
// so CInt(32767.5) overflows and CInt(-32768.5) is -32768. NaN and
// infinities fail. CSng: a 32-bit real; fails beyond its range.
std::optional<qint16> TryCInt(double x);
std::optional<qint32> TryCLng(double x);
std::optional<float> TryCSng(double x);
qint16 CInt(double x);
qint32 CLng(double x);
float CSng(double x);

// The same from a text: read as TryCDbl, then converted as above.
std::optional<qint16> TryCInt(const QString& text);
std::optional<qint32> TryCLng(const QString& text);
std::optional<float> TryCSng(const QString& text);
qint16 CInt(const QString& text);
qint32 CLng(const QString& text);
float CSng(const QString& text);

// ---- Numbers as text --------------------------------------------------

// VB's CStr of a Double (Str without its leading blank): the value rounded
// to 15 significant digits in its shortest form, "." as decimal point, no
// thousands separators. A decimal exponent of 15 or more, or below -4,
// gives the exponent form "1.5E+15", "1E-05"; otherwise plain decimals
// ("0.0001", "66.6", "0.3" for 0.1 + 0.2). -0 is "0". The values VB cannot
// make are written as VB shows them: "1.#INF", "-1.#INF", "-1.#IND" (NaN).
QString NumText(double x);

// CStr of a Single: the same rule with 7 significant digits, so that
// CSng(0.1) is "0.1" and 12345678 is "1.234568E+07".
QString NumText(float x);

// An integer exactly, all its digits ("9007199254740993").
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString NumText(T value) {
    return QString::number(value);
}
QString NumText(bool) = delete;

// CStr of a Boolean: "True" or "False", in every locale.
QString BoolText(bool value);

// ---- Events -----------------------------------------------------------

// DoEvents: lets the window handle pending events during a long step.
void DoEvents();

// Date reading and Format patterns join this module with the features that
// need them.

}  // namespace platform
