// `DigitsToCapitals`: one capital digit per pre-printed cell.
#include "automation/cell_capitals.h"

#include "amount_globals.h"

#include <gtest/gtest.h>

namespace {

TEST(DigitsToCapitals, WritesTheFenDigitsPaddedToTheCells) {
    amounttest::AmountSettings settings;
    const struct {
        const char* text;
        int width;
        const char* expected;  // nullptr: the conversion fails
    } rows[] = {
        {"123.45", 8, "零零零壹贰叁肆伍"},
        {"0.29", 4, "零零贰玖"},  // the multiplication by 100 is rounded, not cut
        {"123.45", 3, "壹贰叁肆伍"},  // never cut
        {"￥1,234.5", 0, "壹贰叁肆伍零"},
        {"12%", 3, "零壹贰"},
        {"0.125", 0, "壹贰"},  // 12.5 分, halves to even
        {"0.135", 0, "壹肆"},
        {"abc", 2, "零零"},
        {"", 5, ""},
        {"零壹贰", 5, "零壹贰"},
        {"21474836.47", 0, "贰壹肆柒肆捌叁陆肆柒"},
        // Beyond 32 bits of 分, and negative amounts: the cells have no place
        // for them.
        {"21474836.48", 0, nullptr},
        {"-123.45", 8, nullptr},
        {"-0.01", 3, nullptr},
    };
    for (const auto& row : rows) {
        const std::optional<QString> actual = automation::DigitsToCapitals(QString::fromUtf8(row.text), row.width);
        if (row.expected)
            EXPECT_EQ(actual, std::optional(QString::fromUtf8(row.expected))) << row.text;
        else
            EXPECT_EQ(actual, std::nullopt) << row.text;
    }
}

}  // namespace
