// The table-of-lines tool's entries and lines.
#include "designer/table_lines.h"

#include <gtest/gtest.h>

#include <variant>

namespace designer {
namespace {

// The six texts are the two corners, then the rows and the columns. Rows and columns must be whole
// numbers from 1, so 0, -1, 2.5 and an empty text are refused. A coordinate may be 100000 either
// way, while 100000.001 is already too far.
TEST(TableLines, EntriesRefusedWithAMessage) {
    struct Case {
        TableEntries entries;
        bool accepted;
    };
    const Case cases[] = {
        {DefaultTableEntries(), true},
        {{"10", "10", "50", "50", "1", "1"}, true},
        {{"50", "50", "10", "10", "2", "2"}, true},  // corners in reverse
        {{"10", "10", "50", "50", "0", "2"}, false},
        {{"10", "10", "50", "50", "2", ""}, false},
        {{"10", "10", "50", "50", "2.5", "2"}, false},
        {{"10", "10", "50", "50", "-1", "2"}, false},
        {{"10", "10", "50", "50", "abc", "2"}, false},
        {{"10", "", "50", "50", "2", "2"}, false},
        {{"10", "10", "5x", "50", "2", "2"}, false},
        {{"10", "10", "100000", "-100000", "2", "2"}, true},  // the line ends' limits
        {{"10", "10", "100000.001", "50", "2", "2"}, false},
        {{"-1e308", "10", "50", "50", "2", "2"}, false},
    };
    for (const Case& c : cases) {
        const auto read = ReadTableEntries(c.entries);
        EXPECT_EQ(std::holds_alternative<TableSpec>(read), c.accepted) << c.entries[0].toStdString() << " "
                                                                       << c.entries[4].toStdString();
        // std::get throws when the variant holds the other type, so an entry wrongly accepted ends
        // the test here instead of going on to the next case.
        if (!c.accepted) {
            EXPECT_FALSE(std::get<QString>(read).isEmpty());
        }
    }
}

// A table of r rows and c columns gives r + 1 horizontal lines, then c + 1 vertical ones. In the
// first case the step is (50 - 10) / 2 = 20, which puts the lines of both directions at 10, 30 and
// 50.
TEST(TableLines, HorizontalTopDownThenVerticalLeftToRight) {
    struct Case {
        TableSpec table;
        std::vector<std::array<double, 4>> lines;
    };
    const Case cases[] = {
        {{10, 10, 50, 50, 2, 2},
         {{10, 10, 50, 10}, {10, 30, 50, 30}, {10, 50, 50, 50},
          {10, 10, 10, 50}, {30, 10, 30, 50}, {50, 10, 50, 50}}},
        {{0, 0, 20, 10, 1, 1}, {{0, 0, 20, 0}, {0, 10, 20, 10}, {0, 0, 0, 10}, {20, 0, 20, 10}}},
        {{50, 40, 10, 10, 1, 2},  // from the first corner towards the second
         {{50, 40, 10, 40}, {50, 10, 10, 10}, {50, 40, 50, 10}, {30, 40, 30, 10}, {10, 40, 10, 10}}},
        {{0, 0.3, 1, 1.2, 3, 1},  // the last line on the corner, not a rounding away
         {{0, 0.3, 1, 0.3}, {0, 0.6, 1, 0.6}, {0, 0.9, 1, 0.9}, {0, 1.2, 1, 1.2}, {0, 0.3, 0, 1.2}, {1, 0.3, 1, 1.2}}},
    };
    for (const Case& c : cases) {
        const std::vector<MmLine> got = TableLines(c.table);
        // A wrong count must stop the test, since the loop below uses one index for both lists.
        ASSERT_EQ(got.size(), c.lines.size());
        EXPECT_EQ(TableLineCount(c.table), int(c.lines.size()));
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x1, c.lines[i][0], 1e-9) << i;
            EXPECT_NEAR(got[i].y1, c.lines[i][1], 1e-9) << i;
            EXPECT_NEAR(got[i].x2, c.lines[i][2], 1e-9) << i;
            EXPECT_NEAR(got[i].y2, c.lines[i][3], 1e-9) << i;
        }
        // Index rows is the last horizontal line. It is compared exactly, where the loop above
        // allows 1e-9.
        EXPECT_EQ(got[size_t(c.table.rows)].y1, c.table.y1);
    }
}

}  // namespace
}  // namespace designer
