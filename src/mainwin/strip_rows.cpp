/*
 * Places each group from where the one before it actually landed, so after a wrap the groups that
 * follow shift along with it.
 */
#include "mainwin/strip_rows.h"

#include <algorithm>

namespace mainwin {

std::vector<StripPlace> PlaceInRows(const std::vector<StripGroup>& groups, double stripWidth) {
    std::vector<StripPlace> places;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i == 0) {
            places.push_back({groups[0].designLeft, 0});
            continue;
        }
        const StripGroup& before = groups[i - 1];
        const double gap = groups[i].designLeft - before.designLeft - before.width;
        StripPlace place{places.back().left + before.width + gap, places.back().row};
        // With a strip of 100 and groups 40 wide designed at 0, 50 and 100, the third would end at
        // 140, so it goes to left 0 of row 1.
        if (place.left + groups[i].width > stripWidth)
            place = {groups[0].designLeft, place.row + 1};
        places.push_back(place);
    }
    return places;
}

int RowsOf(const std::vector<StripPlace>& places) {
    int rows = 1;
    for (const StripPlace& place : places)
        rows = std::max(rows, place.row + 1);
    return rows;
}

}  // namespace mainwin
