/*
 * Checks conversions between text and numbers that follow Visual Basic's rules: reading by Val and
 * CDbl, rounding and narrowing to smaller types, and writing by NumText. Tables of fixed rows pin
 * the edges, and seeded random loops compare results with glibc's printf and strtod, reached
 * through CFormat and CStrtod. A refused conversion shows as an empty optional from the Try
 * functions and as a ConversionError from the plain ones, and several tests check both for the
 * same input. The last test posts an event to the QCoreApplication instance, so one must exist
 * before the tests run.
 */
#include "platform/runtime/vb_runtime.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// TryCInt and TryCLng must refuse both of these, RoundHalfEven hands them back, and NumText has
// texts of its own for them.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// glibc's printf and strtod in the "C" locale: an independent judge of
// shortest-form text, exact decimal rounding and correct reading.
class CLocale {
public:
    // uselocale switches only the calling thread and returns what was in force before, so the
    // program's global locale stays as it is while the judge works.
    CLocale() : c_(newlocale(LC_ALL_MASK, "C", nullptr)), old_(uselocale(c_)) {}
    // The old locale goes back first, because a locale object must not be freed while the thread
    // still uses it.
    ~CLocale() {
        uselocale(old_);
        freelocale(c_);
    }

private:
    // Must stay declared before old_: members are initialised in declaration order, and old_ is
    // set by a call that already needs c_.
    locale_t c_;
    locale_t old_;
};

// The result is cut at 511 characters. The formats used here stay far below that: short %G forms,
// and %.*f with at most 4 decimals on values under 300000.
std::string CFormat(const char* format, ...) {
    CLocale c;
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// A number beyond a double comes back as infinity, so a caller that compares with Val has to turn
// it into DBL_MAX first.
double CStrtod(const std::string& text) {
    CLocale c;
    return std::strtod(text.c_str(), nullptr);
}

// Turning the result into text lets one comparison cover both value and failure. Seventeen digits
// tell any two different doubles apart, and a negative zero prints as "-0", so its sign counts
// too.
std::string Show(const std::optional<double>& v) {
    return v ? CFormat("%.17g", *v) : std::string("fails");
}

// The same for whole numbers: no number prints as "fails", so a refused conversion can only match
// an expected refusal.
template <typename T>
std::string ShowInt(const std::optional<T>& v) {
    return v ? std::to_string(*v) : std::string("fails");
}

}  // namespace

// Val drops blanks, tabs and line ends even inside the number, then reads as far as the text makes
// sense: "1.2.3" stops at the second point, and "2E+x" loses its unfinished exponent and gives 2.
// Nothing readable gives 0, and an overflow gives the largest finite double instead of an error.
TEST(VbRuntimeVal, ReadsTheLeadingNumber) {
    struct Row {
        const char* text;
        double expected;
    };
    // Radix literals take their sign from their width. Up to 16 bits they are signed 16-bit
    // values, so &H8000 is 32768 - 65536 = -32768; up to 32 bits they are signed 32-bit values, so
    // &HFFFFFFFF is -1. Leading zeros do not widen them (&H0FFFF is still -1), but a closing &
    // does: &HFFFF& is 65535. From &H100000000 on the value stays positive.
    const Row rows[] = {
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {"12元", 12},
        {"12,345", 12},
        {" 1 2 3", 123},
        {"1 2.5", 12.5},
        {"\t1\n2\r3 ", 123},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"-.", 0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+7", 7},
        {"- 7", -7},
        {"--7", 0},
        {"+-7", 0},
        {"007", 7},
        {"1.2.3", 1.2},
        {"5.", 5},
        {"0.1", 0.1},
        {"3.14159265358979", 3.14159265358979},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1.5e3", 1500},
        {"1.5E3", 1500},
        {"2D2", 200},
        {"2d-2", 0.02},
        {"1e", 1},
        {"2E+", 2},
        {"2E-", 2},
        {"2E+x", 2},
        {"2E-1", 0.2},
        {"1 e 2", 100},
        {"1e2.5", 100},
        {"1e-400", 0},
        {"0e99999999999999999999", 0},
        {"1e99999999999999999999", DBL_MAX},
        {"1e400", DBL_MAX},
        {"-1e400", -DBL_MAX},
        {"１２", 0},  // full-width digits are not digits to VB
        {"&HFF", 255},
        {"&hff", 255},
        {" & H FF", 255},
        {"&H10101", 65793},
        {"&HFF0000", 16711680},
        {"&H7FFF", 32767},
        {"&H8000", -32768},
        {"&HFFFF", -1},
        {"&H0FFFF", -1},
        {"&HFFFF&", 65535},
        {"&H10000", 65536},
        {"&H7FFFFFFF", 2147483647},
        {"&H80000000", -2147483648.0},
        {"&HFFFFFFFF", -1},
        {"&H100000000", 4294967296.0},
        {"&HFG", 15},
        {"&HFF.5", 255},
        {"&H", 0},
        {"&H&", 0},
        {"&O17", 15},
        {"&o17", 15},
        {"&O177777", -1},
        {"&O18", 1},
        {"&", 0},
        {"&X1", 0},
        {"-&HFF", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Val(QString::fromUtf8(row.text)), row.expected) << "Val(\"" << row.text << "\")";
}

// EXPECT_EQ takes -0.0 and 0.0 as equal, so the table above cannot see the sign of a zero; signbit
// can. "-1e-400" gets to zero by underflow, the other texts by a zero or a missing number.
TEST(VbRuntimeVal, NeverGivesMinusZero) {
    for (const char* text : {"-0", "-", "-0.0e5", "-1e-400"})
        EXPECT_FALSE(std::signbit(Val(text))) << text;
}

TEST(VbRuntimeVal, AgreesWithStrtodOnPlainNumbers) {
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 random(20240501);
    // Exponents from -330 to 330 go past both ends of a double's range, so overflow and underflow
    // are drawn as well as ordinary values.
    std::uniform_int_distribution<int> digit(0, 9), length(1, 25), exponent(-330, 330), coin(0, 1);
    for (int i = 0; i < 5000; ++i) {
        std::string text = coin(random) ? "-" : "";
        const int n = length(random);
        // With n = 3, point 0 gives ".ddd" and point 1 gives "d.dd". Point 3 is never reached in
        // the loop, so the text stays a whole number without a point.
        const int point = std::uniform_int_distribution<int>(0, n)(random);
        for (int k = 0; k < n; ++k) {
            if (k == point)
                text += '.';
            text += char('0' + digit(random));
        }
        if (coin(random)) {
            text += 'e';
            text += std::to_string(exponent(random));
        }
        const double judge = CStrtod(text);
        // Where strtod overflows to infinity, Val is expected to stop at DBL_MAX with the same
        // sign. Adding 0.0 turns a negative zero into a plain one and changes no other value.
        const double expected =
            std::isinf(judge) ? std::copysign(DBL_MAX, judge) : judge + 0.0;
        EXPECT_EQ(Val(QString::fromLatin1(text)), expected) << text;
    }
}

// A literal with more digits than a double holds: Val gives the largest
// finite number, CDbl refuses it, like any other number beyond a double.
TEST(VbRuntimeValCDbl, RadixLiteralsBeyondADouble) {
    // 255 digits F are 2^1020 - 1, which rounds to 2^1020 and still fits. 256 of them are 2^1024 -
    // 1, which would round to 2^1024, just past DBL_MAX. The last row shows that the value decides
    // and not the length: 5000 leading zeros before FF still give 255.
    const struct {
        std::string text;
        double val;
        std::optional<double> cdbl;
    } rows[] = {
        {"&H" + std::string(255, 'F'), std::ldexp(1.0, 1020), std::ldexp(1.0, 1020)},
        {"&H" + std::string(256, 'F'), DBL_MAX, std::nullopt},
        {"&H1" + std::string(256, '0'), DBL_MAX, std::nullopt},
        {"&H" + std::string(300, 'F') + "&", DBL_MAX, std::nullopt},
        {"&O" + std::string(400, '7'), DBL_MAX, std::nullopt},
        {"&O" + std::string(4000, '7') + "xyz", DBL_MAX, std::nullopt},
        {"&H" + std::string(5000, '0') + "FF", 255, 255},
    };
    for (const auto& row : rows) {
        const QString text = QString::fromLatin1(row.text);
        // The texts run to thousands of characters, so a failure names its row by the first 12
        // characters and the length.
        SCOPED_TRACE(row.text.substr(0, 12) + "... (" + std::to_string(row.text.size()) + " characters)");
        EXPECT_EQ(Val(text), row.val);
        EXPECT_EQ(Show(TryCDbl(text)), Show(row.cdbl));
    }
}

// CDbl is stricter than Val: blanks may stand only around the number, so "1 2" and "- 1" are
// refused though Val would read them, and so is anything left over behind it. Overflow is refused
// as well, while underflow is not: "1e-400" is 0.
TEST(VbRuntimeCDbl, AcceptsOnlyAWholeNumber) {
    struct Row {
        const char* text;
        std::optional<double> expected;
    };
    const Row rows[] = {
        {"12.5", 12.5},
        {" 12 ", 12},
        {"\t7\r\n", 7},
        {"-3", -3},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1.5D2", 150},
        {"-2.5E-1", -0.25},
        {"&HFF", 255},
        {"&HFFFF", -1},
        {"&HFFFF&", 65535},
        {"1e-400", 0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"- 1", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,000", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"&H", std::nullopt},
        {"&HFG", std::nullopt},
        {"１２", std::nullopt},
    };
    for (const Row& row : rows) {
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(Show(TryCDbl(text)), Show(row.expected)) << "CDbl(\"" << row.text << "\")";
        // The throwing form has to agree with the optional one on the same text.
        if (row.expected)
            EXPECT_EQ(CDbl(text), *row.expected) << row.text;
        else
            EXPECT_THROW(CDbl(text), ConversionError) << row.text;
    }
}

// A stored number column is judged by this: Val's blanks may stand
// anywhere, and nothing else but the number.
TEST(VbRuntimeValReadsWhole, OnlyBlanksAndOneNumber) {
    // The texts NumText or C would write for infinity and NaN do not count as numbers, and neither
    // does one out of range such as "1e400". The last row is split into two literals because a hex
    // escape runs on through following hex digits and would swallow the 2.
    const struct {
        const char* text;
        bool whole;
    } rows[] = {
        {"", true},          {" \t\r\n", true},    {"12.5", true},      {"1 2\r\n3", true},
        {"-1e308", true},    {"&HFF0000", true},    {"1.#INF", false},   {"inf", false},
        {"-nan", false},     {"12abc", false},      {"1e400", false},    {"\xe4\xb8\x80", false},
        {"1\xc2\xa0" "2", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ValReadsWhole(QString::fromUtf8(row.text)), row.whole) << "\"" << row.text << "\"";
}

// Int goes down to the next whole number and Fix cuts towards zero, so they differ only for
// negative fractions: -2.7 gives -3 and -2, and -1e-300 gives -1 and 0.
TEST(VbRuntimeIntFix, FloorAndTruncation) {
    struct Row {
        double x, intPart, fixPart;
    };
    const Row rows[] = {
        {2.7, 2, 2},     {-2.7, -3, -2}, {-2, -2, -2},         {0.5, 0, 0},
        {-0.5, -1, 0},   {-0.0, 0, 0},   {1e20, 1e20, 1e20},   {-1e-300, -1, 0},
        {32767.9, 32767, 32767},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Int(row.x), row.intPart) << "Int(" << row.x << ")";
        EXPECT_EQ(Fix(row.x), row.fixPart) << "Fix(" << row.x << ")";
        // Cutting -0.5 towards zero naturally yields -0.0, which the comparison above would accept
        // as 0, so the sign is checked separately.
        EXPECT_FALSE(std::signbit(Fix(row.x)) && Fix(row.x) == 0) << "Fix(" << row.x << ") is -0";
    }
}

TEST(VbRuntimeRound, HalvesToEvenOnTheExactBinaryValue) {
    struct Row {
        double x;
        int decimals;
        double expected;
    };
    // Only values that are exact halves in binary go to the even digit: 0.125 falls to 0.12 and
    // 0.375 rises to 0.38. At the far end, 400 decimals are fine enough to keep 5e-324, while at
    // 300 decimals it vanishes to 0.
    const Row rows[] = {
        {0.125, 2, 0.12},      // exactly a half in binary
        {0.375, 2, 0.38},
        {-0.125, 2, -0.12},
        {0.135, 2, 0.14},      // stored just above the half
        {1.005, 2, 1},         // stored as 1.00499999999999989...
        {2.675, 2, 2.67},
        {12.345, 1, 12.3},
        {10.5 * 18860 / 15020, 2, 13.18},
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {123.456, 0, 123},
        {0.0001, 2, 0},
        {-0.001, 2, 0},
        {1e300, 2, 1e300},
        {DBL_MAX, 0, DBL_MAX},
        {0.1 + 0.2, 15, 0.3},
        {5e-324, 400, 5e-324},
        {5e-324, 300, 0},
        {kInf, 2, kInf},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RoundHalfEven(row.x, row.decimals), row.expected)
            << "Round(" << CFormat("%.17g", row.x) << ", " << row.decimals << ")";
    // These need checks of their own: EXPECT_EQ ignores the sign of a zero, and NaN equals
    // nothing, not even itself. A negative number of decimals is an error, not rounding to tens.
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.001, 2)));
    EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN, 2)));
    EXPECT_THROW(RoundHalfEven(1.5, -1), ConversionError);
}

TEST(VbRuntimeRound, AgreesWithExactPrintfRounding) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<long long> numerator(-2000000, 2000000);
    std::uniform_int_distribution<int> decimals(0, 4), denominator(0, 3);
    const double denominators[] = {8, 1000, 7, 64};  // exact ties, decimals, repeating, fine ties
    for (int i = 0; i < 5000; ++i) {
        const double x = double(numerator(random)) / denominators[denominator(random)];
        const int d = decimals(random);
        // printf rounds the exact binary value with ties to even, and strtod then gives the double
        // nearest to that decimal, which is what RoundHalfEven must return. Adding 0.0 drops the
        // sign of a "-0.00".
        const double judge = CStrtod(CFormat("%.*f", d, x)) + 0.0;
        EXPECT_EQ(RoundHalfEven(x, d), judge) << CFormat("%.17g", x) << " at " << d;
    }
}

// The range is checked on the rounded value, not on the input: 32767.5 rounds to the even 32768
// and no longer fits CInt, while -32768.5 rounds to -32768 and does.
TEST(VbRuntimeCIntCLng, RoundHalfEvenThenCheckRange) {
    struct Row {
        double x;
        std::optional<qint32> cint, clng;
    };
    const std::nullopt_t no = std::nullopt;
    // -0.49999999999999994 is the double next to a half: subtracting 0.5 from it gives exactly -1,
    // so rounding by adding a half and cutting would go wrong here. The lowest 32-bit value is
    // written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const Row rows[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {0.5, 0, 0},
        {1.5, 2, 2},
        {-0.5, 0, 0},
        {-0.4, 0, 0},
        {2.4999999, 2, 2},
        {2.5000001, 3, 3},
        {-0.49999999999999994, 0, 0},
        {32767, 32767, 32767},
        {32767.49, 32767, 32767},
        {32766.5, 32766, 32766},
        {32767.5, no, 32768},
        {-32768, -32768, -32768},
        {-32768.5, -32768, -32768},
        {-32768.51, no, -32769},
        {-32769, no, -32769},
        {2147483646.5, no, 2147483646},
        {2147483647.49, no, 2147483647},
        {2147483647.5, no, no},
        {-2147483648.5, no, -2147483647 - 1},
        {-2147483648.51, no, no},
        {1e300, no, no},
        {kInf, no, no},
        {-kInf, no, no},
        {kNaN, no, no},
    };
    for (const Row& row : rows) {
        const std::string x = CFormat("%.17g", row.x);
        const std::optional<qint16> cint = TryCInt(row.x);
        // The 16-bit result is widened because the expected column holds both results as 32-bit
        // values.
        EXPECT_EQ(ShowInt(cint ? std::optional<qint32>(*cint) : std::nullopt), ShowInt(row.cint))
            << "CInt(" << x << ")";
        EXPECT_EQ(ShowInt(TryCLng(row.x)), ShowInt(row.clng)) << "CLng(" << x << ")";
        if (row.cint)
            EXPECT_EQ(CInt(row.x), *row.cint) << x;
        else
            EXPECT_THROW(CInt(row.x), ConversionError) << x;
        if (row.clng)
            EXPECT_EQ(CLng(row.x), *row.clng) << x;
        else
            EXPECT_THROW(CLng(row.x), ConversionError) << x;
    }
}

TEST(VbRuntimeCIntCLng, FromText) {
    struct Row {
        const char* text;
        std::optional<qint32> cint, clng;
    };
    const std::nullopt_t no = std::nullopt;
    // Text is accepted by CDbl's rules, then rounded and range-checked: "-3.5" becomes -4,
    // "&HFFFF" is already -1 and so fits 16 bits, and "40000" fits only CLng.
    const Row rows[] = {
        {"2.5", 2, 2},       {" 12 ", 12, 12},  {"-3.5", -4, -4},       {"&HFFFF", -1, -1},
        {"40000", no, 40000}, {"1e10", no, no}, {"abc", no, no},        {"", no, no},
        {"12abc", no, no},
    };
    for (const Row& row : rows) {
        const QString text = QString::fromUtf8(row.text);
        const std::optional<qint16> cint = TryCInt(text);
        EXPECT_EQ(ShowInt(cint ? std::optional<qint32>(*cint) : std::nullopt), ShowInt(row.cint))
            << "CInt(\"" << row.text << "\")";
        EXPECT_EQ(ShowInt(TryCLng(text)), ShowInt(row.clng)) << "CLng(\"" << row.text << "\")";
    }
    EXPECT_EQ(CLng(QStringLiteral(" 12 ")), 12);
    EXPECT_THROW(CInt(QStringLiteral("abc")), ConversionError);
    EXPECT_THROW(CInt(QStringLiteral("40000")), ConversionError);
}

// FLT_MAX itself, about 3.4E+38, is still accepted, while 1e39 is refused in either sign instead
// of becoming infinity.
TEST(VbRuntimeCSng, RangeOfA32BitReal) {
    EXPECT_EQ(CSng(1.5), 1.5f);
    EXPECT_EQ(CSng(QStringLiteral("0.1")), 0.1f);
    EXPECT_EQ(TryCSng(double(FLT_MAX)), FLT_MAX);
    EXPECT_FALSE(TryCSng(1e39).has_value());
    EXPECT_FALSE(TryCSng(-1e39).has_value());
    EXPECT_FALSE(TryCSng(kNaN).has_value());
    EXPECT_FALSE(TryCSng(QStringLiteral("x")).has_value());
    EXPECT_THROW(CSng(1e39), ConversionError);
}

TEST(VbRuntimeNumText, ShortestFormWithFifteenDigits) {
    struct Row {
        double x;
        const char* expected;
    };
    // The form is chosen after rounding to 15 digits: 999999999999999.5 becomes 1E+15, and
    // 0.00009999999999999999 rounds up to 0.0001 and stays plain. Plain decimals run from 0.0001
    // to 15 whole digits; outside that an exponent of at least two digits is written.
    const Row rows[] = {
        {66.6, "66.6"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {100, "100"},
        {-1.5, "-1.5"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {-0.0, "0"},
        {13.18, "13.18"},
        {12345.678, "12345.678"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.5, "1E+15"},
        {1e15, "1E+15"},
        {-1e15, "-1E+15"},
        {1.5e15, "1.5E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1.23456789012346E+18, "1.23456789012346E+18"},
        {1e100, "1E+100"},
        {DBL_MAX, "1.79769313486232E+308"},
        {0.0001, "0.0001"},
        {0.000123456, "0.000123456"},
        {0.00009999999999999999, "0.0001"},
        {0.00001, "1E-05"},
        {2.5e-5, "2.5E-05"},
        {-1.5e-10, "-1.5E-10"},
        {5e-324, "4.94065645841247E-324"},
        {kInf, "1.#INF"},
        {-kInf, "-1.#INF"},
        {kNaN, "-1.#IND"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NumText(row.x).toStdString(), row.expected) << CFormat("%.17g", row.x);
}

// The float overload must not go through the 15-digit form, which would show the error of 0.1f as
// 0.100000001490116. With seven digits 1234567 is still plain, and 12345678 is rounded to
// 1.234568E+07.
TEST(VbRuntimeNumText, SinglesWithSevenDigits) {
    struct Row {
        float x;
        const char* expected;
    };
    const Row rows[] = {
        {0.1f, "0.1"},           {CSng(66.6), "66.6"},    {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"},
        {-0.0f, "0"},            {FLT_MAX, "3.402823E+38"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NumText(row.x).toStdString(), row.expected) << CFormat("%.9g", double(row.x));
}

TEST(VbRuntimeNumText, Integers) {
    // This is 2^53 + 1, which no double can hold, so whole numbers have to be written without a
    // detour through a double.
    EXPECT_EQ(NumText(qint64(9007199254740993)), "9007199254740993");
    EXPECT_EQ(NumText(std::numeric_limits<qint64>::min()), "-9223372036854775808");
    EXPECT_EQ(NumText(5), "5");
    EXPECT_EQ(NumText(qint16(-3)), "-3");
    EXPECT_EQ(NumText(CLng(2147483647.0)), "2147483647");
}

TEST(VbRuntimeNumText, AgreesWithPrintfG15) {
    std::mt19937_64 random(99);
    for (int i = 0; i < 20000; ++i) {
        double x;
        const quint64 bits = random();
        // Copying the bytes makes any bit pattern a double, including tiny, huge and non-finite
        // ones.
        std::memcpy(&x, &bits, sizeof x);
        if (i % 3 == 1)  // ordinary amounts as well as arbitrary bit patterns
            x = double(qint64(bits % 2000000001) - 1000000000) / 100.0;
        else if (i % 3 == 2)  // 13 to 17 digits from a thousandth to 1e15
            x = double(bits % 100000000000000000) / std::pow(10.0, double(int(bits >> 60) + 2 + int(bits % 3)));
        // printf writes infinities, NaN and negative zero differently from NumText, so these are
        // left to the table of fixed rows.
        if (!std::isfinite(x) || x == 0)
            continue;
        EXPECT_EQ(NumText(x).toStdString(), CFormat("%.15G", x));
    }
}

// Whole numbers and short decimals, the most common cells, near every
// edge of the quick form: up to 15 digits, the plain range's ends, each
// number of decimals, and the neighbouring doubles of each, which need
// more digits than their neighbour and must not take its short text.
TEST(VbRuntimeNumText, WholeAndShortDecimalsAgreeWithPrintfG15) {
    std::vector<double> values = {1e-3, 1e14, 99999999999999.0, 9007199254740992.0 / 128,
                                  4503599627370496.0 / 64, 0.1 + 0.2, 1.0 / 3, 0.0015, 2.675,
                                  1.005, 999999999999999.0 / 10, 123456789012345.0 / 1e9};
    std::mt19937_64 random(46);
    for (int i = 0; i < 30000; ++i) {
        const quint64 bits = random();
        const int digits = 1 + int(bits % 15);  // of the whole number n
        const int decimals = int((bits >> 8) % 13);
        // For digits = 3 and decimals = 2, n is a whole number below 1000, so 245 gives 2.45.
        // Shifting the bits keeps the three choices from hanging on the same low bits.
        const double n = double((bits >> 16) % quint64(std::pow(10.0, digits)));
        values.push_back(n / std::pow(10.0, decimals));
    }
    // The loop runs over a copy because push_back may move the vector's storage and would leave
    // its own iterators dangling.
    for (const double value : std::vector<double>(values)) {
        values.push_back(std::nextafter(value, 0.0));
        values.push_back(std::nextafter(value, kInf));
    }
    for (const double value : values) {
        // n can be 0, and printf would write its negative as "-0" where NumText gives "0".
        if (value == 0)
            continue;
        for (const double x : {value, -value})
            EXPECT_EQ(NumText(x).toStdString(), CFormat("%.15G", x)) << CFormat("%.17g", x);
    }
}

// A number written with at most 15 significant digits reads back and is
// written again as the same text: no "66.60000000000001".
TEST(VbRuntimeNumText, FifteenDigitTextsRoundTrip) {
    std::mt19937_64 random(15);
    std::uniform_int_distribution<int> digit(0, 9), length(1, 15), point(-3, 15);
    for (int i = 0; i < 20000; ++i) {
        const int n = length(random);
        // The first digit is 1 to 9, so that a leading zero does not make the number shorter than
        // it looks.
        std::string digits(1, char('1' + digit(random) % 9));
        while (int(digits.size()) < n)
            digits += char('0' + digit(random));
        // NumText writes no trailing zeros after the point, so the digits must not end in one if
        // the text is to come back unchanged.
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        // p digits before the point; p <= 0 puts -p zeros after "0.". From
        // 0.000d to 15 whole digits VB writes plain decimals.
        const int p = point(random);
        // With digits "125", p = -2 gives "0.00125", p = 1 gives "1.25", and p = 5 gives "12500".
        std::string text;
        if (p <= 0)
            text = "0." + std::string(size_t(-p), '0') + digits;
        else if (p >= int(digits.size()))
            text = digits + std::string(size_t(p) - digits.size(), '0');
        else
            text = digits.substr(0, size_t(p)) + "." + digits.substr(size_t(p));
        EXPECT_EQ(NumText(Val(QString::fromLatin1(text))).toStdString(), text);
    }
}

TEST(VbRuntimeDoEvents, RunsPendingEvents) {
    bool ran = false;
    // A queued call waits in the event queue even on the same thread, so the flag must still be
    // false right after this. The lambda holds a reference to a local variable, so it has to run
    // before the test returns.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&ran] { ran = true; },
                              Qt::QueuedConnection);
    EXPECT_FALSE(ran);
    DoEvents();
    EXPECT_TRUE(ran);
}
