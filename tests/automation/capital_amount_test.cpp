// `AmountToCapitals`: amounts as capital amounts with place units.
#include "automation/capital_amount.h"

#include "amount_globals.h"

#include <gtest/gtest.h>

namespace {

using amounttest::AmountSettings;

// Checks tables of amounts against the capital text expected for them, once with 元 and once with 圆
// as the unit, and then the rounding to 分. The shared helper tells a failed conversion from one
// that succeeds with empty text. Each conversion runs while an `AmountSettings` object is alive,
// which supplies the cut method where a row names one.
struct Case {
    const char* text;
    const char* expected;  // nullptr: the conversion fails
};

// The array is taken by reference so that its length is deduced and the loop covers the whole
// table.
template <size_t N>
void ExpectCapitals(const Case (&rows)[N], const QString& unit) {
    for (const Case& row : rows) {
        const std::optional<QString> actual = automation::AmountToCapitals(QString::fromUtf8(row.text), unit);
        if (row.expected)
            EXPECT_EQ(actual, std::optional(QString::fromUtf8(row.expected))) << row.text;
        else
            EXPECT_EQ(actual, std::nullopt) << row.text;
    }
}

TEST(AmountToCapitals, WritesPlaceUnitsAndSaysZeroRunsOnce) {
    AmountSettings settings;
    // A run of zeros is said once, so 1005 has a single 零 between 仟 and 伍. 整 closes an amount
    // without 分: 0.5 ends in it, 0.05 does not. The sign goes when nothing is left after rounding,
    // as with -0.001. Thirteen whole digits are the most that convert; 10000000000000 has fourteen
    // and fails.
    const Case rows[] = {
        {"0", "零元整"},
        {"0.05", "伍分"},
        {"0.5", "伍角整"},
        {"1.05", "壹元零伍分"},
        {"10.5", "壹拾元伍角整"},
        {"100.05", "壹佰元零伍分"},
        {"1005", "壹仟零伍元整"},
        {"10001", "壹万零壹元整"},
        {"105000", "壹拾万零伍仟元整"},
        {"1000010", "壹佰万零壹拾元整"},
        {"1000000000", "壹拾亿元整"},
        {"1234567.89", "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"},
        {"-5", "-伍元整"},
        {"-0.001", "零元整"},
        {"100000000", "壹亿元整"},
        {"100010000", "壹亿零壹万元整"},
        {"1,234.50", "壹仟贰佰叁拾肆元伍角整"},
        {"￥1,234.50", "壹仟贰佰叁拾肆元伍角整"},
        {"abc", "零元整"},
        // The empty 万 group after a zero before 亿 is not written.
        {"10000000000", "壹佰亿元整"},
        {"10000005000", "壹佰亿零伍仟元整"},
        {"10000000005", "壹佰亿零伍元整"},
        {"1000000000000", "壹万亿元整"},
        {"1000100000000", "壹万零壹亿元整"},
        {"9999999999999.99", "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        // A normalised negative amount is negative too.
        {"￥-1,234.56", "-壹仟贰佰叁拾肆元伍角陆分"},
        // Already converted, or nothing to convert.
        {"壹万元整", "壹万元整"},
        {"-伍元整", "-伍元整"},
        {"-", "-"},
        {"", ""},
        // Beyond the place units.
        {"10000000000000", nullptr},
        {"123456789012345", nullptr},
    };
    ExpectCapitals(rows, QStringLiteral("元"));
}

TEST(AmountToCapitals, WritesYuanAsTheOldCharacterWhenAsked) {
    AmountSettings settings;
    const Case rows[] = {
        {"1", "壹圆整"},
        {"10.5", "壹拾圆伍角整"},
        {"0", "零圆整"},
        {"-5", "-伍圆整"},
    };
    // Only the unit character changes; the digits, the sign and the closing 整 stay as they are
    // with 元.
    ExpectCapitals(rows, QStringLiteral("圆"));
}

// The amount in 分 is what the small-figure amount shows.
TEST(AmountToCapitals, RoundsByTheCutMethod) {
    // Method 0 drops what lies beyond 分, so 1.239 gives 1.23. Method 1 rounds to the nearest, and
    // 9.999 carries into the whole part as 10. Method 2 rounds up on any remainder, so 1.2301
    // gives 1.24.
    const struct {
        int method;
        const char* text;
        const char* expected;
    } rows[] = {
        {0, "1.239", "壹元贰角叁分"},
        {1, "1.235", "壹元贰角肆分"},
        {2, "1.2301", "壹元贰角肆分"},
        {1, "9.999", "壹拾元整"},
    };
    for (const auto& row : rows) {
        // Built inside the loop, so that the row's own method is in force when its amount is
        // converted.
        AmountSettings settings(static_cast<qint16>(row.method));
        EXPECT_EQ(automation::AmountToCapitals(QString::fromUtf8(row.text), QStringLiteral("元")),
                  std::optional(QString::fromUtf8(row.expected)))
            << row.text;
    }
}

}  // namespace
