// A line's place on the canvas when an end lies beyond the pixels a
// widget can take: the part within them, on the same line.
#include "boxes/line_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Twice the area of the triangle p, a, b over |ab|: p's distance from the line ab.
double DistanceFromLine(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const QPointF ap = p - a;
    return std::fabs(ab.x() * ap.y() - ab.y() * ap.x()) / std::hypot(ab.x(), ab.y());
}

TEST(LineWithinPlaces, AnEndFarOffIsCutToThePlacesOnTheSameLine) {
    const double far = 1e12;  // a 100 m end on a page of a few mm, at zoom
    const struct {
        const char* what;
        QPointF p1, p2;
        bool unchanged;
    } cases[] = {
        {"on the canvas", {10, 20}, {300, 40}, true},
        {"one end far left", {-far, 5}, {100, 5}, false},
        {"both ends far, crossing the canvas", {-far, -far}, {far, far}, false},
        {"steep, far below", {3, 4}, {5, far}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [a, b] = boxes::LineWithinPlaces(c.p1, c.p2);
        if (c.unchanged) {
            EXPECT_EQ(a, c.p1);
            EXPECT_EQ(b, c.p2);
        }
        for (const QPointF p : {a, b}) {
            EXPECT_LE(std::fabs(p.x()), 1 << 23);
            EXPECT_LE(std::fabs(p.y()), 1 << 23);
            EXPECT_LT(DistanceFromLine(p, c.p1, c.p2), 1e-3);
        }
        const QRect rect = boxes::LineWidgetRect(a, b, 3);
        EXPECT_GT(rect.width(), 0);
        EXPECT_LT(rect.right(), INT_MAX / 2);
        EXPECT_GT(rect.left(), INT_MIN / 2);
    }
    // Wholly beyond: pinned to the edge, no length.
    const auto [a, b] = boxes::LineWithinPlaces({-far, -far}, {-far + 10, -far});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, QPointF(-(1 << 23), -(1 << 23)));
}

}  // namespace
