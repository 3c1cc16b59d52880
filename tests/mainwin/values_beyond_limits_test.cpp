// The page a format is shown at when its stored size lies beyond the
// limits: the nearest size within them that the canvas can draw.
#include "boxes/page_geometry.h"
#include "mainwin/format/values_beyond_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PageWithinLimits, APageBeyondTheLimitsIsShownAtTheNearestDrawableSize) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double width, height;
        double shownWidth, shownHeight;  // < 0: shown as stored
    } cases[] = {
        {210, 297, -1, -1},
        {100000, 5000, -1, -1},
        {1e308, 1e308, 100000, 100000},
        {1e308, 200, 4000, 200},
        {200, -1e308, 200, 0},
        {-1e308, 1e308, 0, 100000},
        {nan, 297, 0, 297},
        {150000, 100000, 100000, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const auto shown = mainwin::PageWithinLimits(c.width, c.height);
        if (c.shownWidth < 0) {
            EXPECT_FALSE(shown.has_value());
            continue;
        }
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->widthMm, c.shownWidth);
        EXPECT_EQ(shown->heightMm, c.shownHeight);
        if (shown->widthMm > 0 && shown->heightMm > 0) {
            EXPECT_TRUE(boxes::IsDrawablePageSize(shown->widthMm, shown->heightMm));
        }
    }
}

}  // namespace
