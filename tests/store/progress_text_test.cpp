// What the progress window shows, computed without a window: the fraction,
// the percent and count texts, the times and the bar's width.
#include "store/progress_text.h"

#include <gtest/gtest.h>

TEST(ProgressText, FractionIsCutToAThousandth) {
    struct Case {
        qint32 pos, total;
        QString percent;
    };
    const Case cases[] = {
        {1, 3, "33.3%"},   {2, 3, "66.6%"}, {3, 3, "100%"},  {0, 5, "0%"},
        {1, 0, "100%"},    // a total below 1 counts as 1
        {4, 3, "133.3%"},  // past the total the percentage goes on
        {1, 1000, "0.1%"}, {1, 2000, "0%"},  {999, 1000, "99.9%"}, {7, 10, "70%"},
        {1999, 2000, "99.9%"}, {-1, 3, "-33.4%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::PercentText(store::ProgressFraction(c.pos, c.total)), c.percent)
            << c.pos << "/" << c.total;
}

TEST(ProgressText, TimesFromElapsedAndFraction) {
    struct Case {
        qint64 elapsed;
        double fraction;
        std::optional<QString> times;
    };
    const Case cases[] = {
        {0, 0.0, std::nullopt},          {10, 0.000999, std::nullopt},
        {0, 0.001, "0:0/0:0/0:0"},       {10, 0.5, "0:10/0:10/0:20"},
        {30, 0.333, "0:30/1:0/1:30"},    // 90.09 to the nearest second
        {1, 0.4, "0:1/0:1/0:2"},         // 2.5 halves to even: 2
        {3, 0.4, "0:3/0:5/0:8"},         // 7.5 halves to even: 8
        {60, 0.001, "1:0/16:39:0/16:40:0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::TimesText(c.elapsed, c.fraction), c.times) << c.elapsed << " " << c.fraction;
    EXPECT_EQ(store::CountText(2, 3), "(2/3)");
    EXPECT_EQ(store::CountText(-2147483647 - 1, 2147483647), "(-2147483648/2147483647)");
}

TEST(ProgressText, BarNeverPassesItsWidth) {
    EXPECT_DOUBLE_EQ(store::BarFraction(1, 4), 0.25);
    EXPECT_DOUBLE_EQ(store::BarFraction(9, 4), 1.0);
    EXPECT_DOUBLE_EQ(store::BarFraction(3, 0), 0.0);
    EXPECT_DOUBLE_EQ(store::BarFraction(-2, 4), 0.0);
}
