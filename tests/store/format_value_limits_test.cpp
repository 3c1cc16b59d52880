// The one table of a format's number limits: every bound written by the
// file's number text (15 significant digits) reads back as itself, and the
// links take only their own forms.
#include "platform/runtime/vb_runtime.h"
#include "store/format_value_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using store::FormatValue;

TEST(FormatValueLimits, EveryBoundComesBackFromTheFilesNumberText) {
    for (const store::ValueLimit& limit : store::FormatValueLimits()) {
        SCOPED_TRACE(limit.name);
        // Compares addresses: LimitOf must hand out the table's own entry, not a copy.
        EXPECT_EQ(&store::LimitOf(limit.value), &limit);
        for (const double bound : {limit.low, limit.high})
            EXPECT_EQ(platform::Val(platform::NumText(bound)), bound);
        // 0 is within each limit but that of CellCount, which is tried with 1 instead.
        EXPECT_TRUE(store::WithinLimit(limit.value, limit.value == FormatValue::CellCount ? 1.0 : 0.0));
        // Comparisons with NaN are false, so a check that merely looks for "below low or above
        // high" would let it through.
        EXPECT_FALSE(store::WithinLimit(limit.value, std::numeric_limits<double>::quiet_NaN()));
        EXPECT_FALSE(store::WithinLimit(limit.value, 1e308));
        EXPECT_FALSE(store::WithinLimit(limit.value, -1e308));
    }
}

TEST(FormatValueLimits, LinksTakeOnlyTheirOwnForms) {
    struct Case {
        FormatValue value;
        double number;
        bool within;
    };
    // 99999999999999, fourteen digits. One decimal more makes fifteen, the most the number text
    // can hold, so the mark of a SumLink still fits.
    const double max = store::kMaxLinkId;
    // A RelationLink must be whole. A SumLink may carry a fraction as its mark, but the whole part
    // names the box, so 0.1 is refused while plain 0 is accepted. The sign is free for both.
    const Case cases[] = {
        {FormatValue::RelationLink, 0, true},
        {FormatValue::RelationLink, -37, true},
        {FormatValue::RelationLink, max, true},
        {FormatValue::RelationLink, max + 1, false},
        {FormatValue::RelationLink, 37.5, false},
        {FormatValue::RelationLink, 0.5, false},
        {FormatValue::SumLink, 0, true},
        {FormatValue::SumLink, -7.1, true},
        {FormatValue::SumLink, 7.5, true},  // any fraction marks "取负"
        {FormatValue::SumLink, -(max + 0.1), true},
        {FormatValue::SumLink, max + 1, false},
        {FormatValue::SumLink, 0.1, false},  // no box
        {FormatValue::LineSpacing, 999.999, true},
        {FormatValue::LineSpacing, 999.9991, false},
        {FormatValue::Color, 255.5, false},
        {FormatValue::LabelSide, 3, true},
        {FormatValue::LabelSide, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::WithinLimit(c.value, c.number), c.within) << store::LimitOf(c.value).name << " " << c.number;
    // The largest marked link keeps its mark through the file's text.
    EXPECT_EQ(platform::NumText(-(max + 0.1)), "-99999999999999.1");
}

TEST(FormatValueLimits, AKeyStopsAtTheBoundAndAMessageNamesFieldAndBounds) {
    // Values beyond a bound become that bound; those inside, like 12.5, come back unchanged.
    EXPECT_EQ(store::ClampToLimit(FormatValue::FontSize, 1e308), store::LimitOf(FormatValue::FontSize).high);
    EXPECT_EQ(store::ClampToLimit(FormatValue::OffsetX, -1e308), -100000);
    EXPECT_EQ(store::ClampToLimit(FormatValue::BoxX, 12.5), 12.5);
    // The bound itself is allowed and gives an empty text; 100000.001 gives the message. The "："
    // closing the caption is dropped inside the quotes.
    EXPECT_EQ(store::LimitProblem("宽：", FormatValue::BoxWidth, 100000), QString());
    EXPECT_EQ(store::LimitProblem("宽：", FormatValue::BoxWidth, 100000.001), QStringLiteral("“宽”必须在0到100000之间！"));
    EXPECT_EQ(store::LimitProblem("颜色", FormatValue::Color, -1), QStringLiteral("“颜色”必须是0到16777215之间的整数！"));
    EXPECT_EQ(store::LimitRangeText(FormatValue::LineSpacing), QStringLiteral("-999.999～999.999"));
}

}  // namespace
