// The label pages: labels a page, the last page, and what the page
// selector and its caption show, an empty batch included.
#include "printing/label_pages.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <vector>

using namespace printing;

namespace {

// The counts are kept as text because LabelsPerPage takes the strings themselves, unreadable ones
// included.
struct PerPageCase {
    const char* across;
    const char* down;
    // Each count is rounded and raised to at least 1 before the two are multiplied, so "abc" by
    // "5" gives 1 * 5 = 5.
    qint64 perPage;
};

class LabelsPerPageTable : public ::testing::TestWithParam<PerPageCase> {};

TEST_P(LabelsPerPageTable, EachCountRoundedAndAtLeastOne) {
    const PerPageCase& c = GetParam();
    EXPECT_EQ(LabelsPerPage(QString::fromUtf8(c.across), QString::fromUtf8(c.down)), c.perPage)
        << c.across << " x " << c.down;
}

// Halves go to the even neighbour: 2.5 becomes 2 (2 * 4 = 8) and 3.5 becomes 4 (4 * 4 = 16).
// Rounding comes before the product, so 2.5 by 2.5 gives 4, not 6. gtest needs unique case names,
// and these are built from the two texts alone, so no pair should be repeated.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelsPerPageTable,
    ::testing::Values(PerPageCase{"2", "4", 8}, PerPageCase{"2.5", "4", 8},
                      PerPageCase{"3.5", "4", 16}, PerPageCase{"2.5", "2.5", 4},
                      PerPageCase{"", "", 1}, PerPageCase{"abc", "5", 5},
                      PerPageCase{"0", "5", 5}, PerPageCase{"-3", "2", 2},
                      PerPageCase{" 3个", "8", 24}, PerPageCase{"150", "200", 30000}),
    [](const auto& info) { return testsupport::CaseName(info.param.across, info.param.down); });

// Integer ceiling division judges the floating formula over a wide grid of
// record counts and page sizes.
TEST(LastLabelPage, AgreesWithCeilingDivision) {
    for (qint64 k = 1; k <= 40; ++k)
        for (qint64 n = 0; n <= 400; ++n) {
            // Pages count from 0, and -1 stands for no records. For 9 records at 8 a page, (9 + 7)
            // / 8 - 1 = 1, the second page.
            const qint64 want = n == 0 ? -1 : (n + k - 1) / k - 1;
            // ASSERT ends the test at the first mismatch, rather than reporting up to 16040 grid
            // points.
            ASSERT_EQ(LastLabelPage(n, k), want) << n << " records, " << k << " a page";
        }
    EXPECT_EQ(LastLabelPage(3000, 30), 99);
    EXPECT_EQ(LastLabelPage(2147483647, 1), 2147483646);
    // 2147483647 / 20000 is about 107374.2, so 107375 pages are needed and the last index is
    // 107374.
    EXPECT_EQ(LastLabelPage(2147483647, 20000), 107374);
}

struct TabCase {
    const char* records;
    const char* across;
    const char* down;
    const char* caption;
    bool enabled;
    // The highest page index, but 0 rather than -1 for an empty batch.
    qint64 scrollMax;
};

class LabelPageSelectorTable : public ::testing::TestWithParam<TabCase> {};

TEST_P(LabelPageSelectorTable, FirstPageAfterTheCountsChange) {
    const TabCase& c = GetParam();
    const qint64 records = LabelRecordCount(QString::fromUtf8(c.records));
    const LabelPageState state = FirstLabelPage(
        records, LabelsPerPage(QString::fromUtf8(c.across), QString::fromUtf8(c.down)));
    EXPECT_EQ(state.page, 0);
    EXPECT_EQ(LabelPageCaption(state), QString::fromUtf8(c.caption)) << c.records;
    EXPECT_EQ(LabelPageScrollEnabled(state), c.enabled) << c.records;
    EXPECT_EQ(LabelPageScrollMax(state), c.scrollMax) << c.records;
}

// Unreadable "abc" counts as 1 across: 25 records at 1 * 4 a page fill 7 pages, hence "1/7" and a
// maximum of 6. An empty record text behaves like "0".
INSTANTIATE_TEST_SUITE_P(
    Batches, LabelPageSelectorTable,
    ::testing::Values(TabCase{"10", "2", "4", "1/2", true, 1}, TabCase{"8", "2", "4", "1/1", false, 0},
                      TabCase{"0", "2", "4", "1/1", false, 0}, TabCase{"", "2", "4", "1/1", false, 0},
                      TabCase{"9", "2.5", "4", "1/2", true, 1},
                      TabCase{"9", "3.5", "2", "1/2", true, 1},
                      TabCase{"25", "abc", "4", "1/7", true, 6},
                      TabCase{"30", "3", "8", "1/2", true, 1},
                      TabCase{"3000", "3", "10", "1/100", true, 99}),
    [](const auto& info) { return testsupport::CaseName(info.param.records, info.param.across, info.param.down); });

TEST(LabelPageSelector, PageHeldWithinTheBatch) {
    // States are {page, lastPage}. With lastPage -1 the lower bound of 0 must win over the upper
    // one, or the page would become -1.
    const struct {
        LabelPageState state;
        qint64 value;
        qint64 page;
        const char* caption;
    } cases[] = {{{0, 3}, 2, 2, "3/4"}, {{0, 3}, 5, 3, "4/4"}, {{2, 3}, -1, 0, "1/4"},
                 {{0, -1}, 1, 0, "1/1"}, {{0, -1}, -1, 0, "1/1"}, {{0, 0}, 1, 0, "1/1"}};
    for (const auto& c : cases) {
        const LabelPageState moved = WithLabelPage(c.state, c.value);
        EXPECT_EQ(moved.page, c.page) << c.value;
        // Moving must leave lastPage alone, even at -1, though the caption then reads "1/1".
        EXPECT_EQ(moved.lastPage, c.state.lastPage);
        EXPECT_EQ(LabelPageCaption(moved), QString::fromUtf8(c.caption));
    }
}

TEST(LabelPagesFromCurrent, FromThePageShownToTheLast) {
    const struct {
        LabelPageState state;
        std::vector<qint64> pages;
    } cases[] = {{{1, 3}, {1, 2, 3}}, {{3, 3}, {3}}, {{0, 0}, {0}},
                 {{0, -1}, {0}},  // empty batch: page 0, never −1
                 {{0, 2}, {0, 1, 2}}};
    // Comparing whole vectors checks the ascending order and both ends of the range.
    for (const auto& c : cases)
        EXPECT_EQ(LabelPagesFromCurrent(c.state), c.pages) << c.state.page << "/" << c.state.lastPage;
}

}  // namespace
