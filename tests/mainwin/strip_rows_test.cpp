// Groups of a tool strip wrapped into rows: design places where they fit,
// the design gaps kept, a new row at the first group's left.
#include "mainwin/strip_rows.h"

#include <gtest/gtest.h>

namespace {

using mainwin::PlaceInRows;
using mainwin::StripGroup;
using mainwin::StripPlace;

TEST(StripRows, GroupsWrapWhereTheStripEnds) {
    // 90..4440, 4530..8880, 9000..14340, 14460..15480
    const std::vector<StripGroup> groups = {{90, 4350}, {4530, 4350}, {9000, 5340}, {14460, 1020}};
    const struct {
        double width;
        std::vector<std::pair<double, int>> places;  // left, row
    } cases[] = {
        {20000, {{90, 0}, {4530, 0}, {9000, 0}, {14460, 0}}},
        {15480, {{90, 0}, {4530, 0}, {9000, 0}, {14460, 0}}},   // the last ends on the edge
        {15479, {{90, 0}, {4530, 0}, {9000, 0}, {90, 1}}},
        {9000, {{90, 0}, {4530, 0}, {90, 1}, {5550, 1}}},      // the gaps of the design kept
        {5000, {{90, 0}, {90, 1}, {90, 2}, {90, 3}}},
        {3000, {{90, 0}, {90, 1}, {90, 2}, {90, 3}}},          // too wide for any row: one each
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const std::vector<StripPlace> places = PlaceInRows(groups, c.width);
        ASSERT_EQ(places.size(), c.places.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_DOUBLE_EQ(places[i].left, c.places[i].first) << i;
            EXPECT_EQ(places[i].row, c.places[i].second) << i;
        }
        EXPECT_EQ(mainwin::RowsOf(places), c.places.back().second + 1);
    }
    EXPECT_TRUE(PlaceInRows({}, 100).empty());
    EXPECT_EQ(mainwin::RowsOf({}), 1);
}

}  // namespace
