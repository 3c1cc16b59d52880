// The stored text of a window's placement, without any window.
#include "store/window_placement.h"

#include <gtest/gtest.h>

namespace {

using store::PlacementChange;
using store::PlacementFromText;
using store::PlacementText;

// 1024 x 768 pixels.
const QSizeF kScreen(15360, 11520);

TEST(WindowPlacement, TextOfAGeometry) {
    struct Case {
        QRectF geometry;
        const char* expected;
    };
    const Case cases[] = {
        {QRectF(1500, 3000, 6000, 4500), "1500;3000;6000;4500"},
        {QRectF(-1500, -750, 6000, 4500), "-1500;-750;6000;4500"},
        {QRectF(0, 0, 15359, 100), "0;0;15359;100"},
        {QRectF(7.5, 0, 100, 100), "7.5;0;100;100"},
        {QRectF(1500, 3000, 15360, 4500), "0;0;0;0"},  // as wide as the screen
        {QRectF(-30, 3000, 20000, 4500), "0;0;0;0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacementText(c.geometry, kScreen.width()), c.expected) << c.expected;
}

TEST(WindowPlacement, ChangeFromText) {
    struct Case {
        const char* text;
        std::optional<QPointF> topLeft;
        std::optional<QSizeF> size;
    };
    const Case cases[] = {
        {"", {}, {}},
        {"0;0;0;0", {}, {}},
        {"1500;3000", {}, {}},
        {"1500;3000;6000", {}, {}},
        {"1500;3000;6000;4500", QPointF(1500, 3000), QSizeF(6000, 4500)},
        {"1500;3000;6000;4500;1;2", QPointF(1500, 3000), QSizeF(6000, 4500)},
        {"15360;0;6000;4500", {}, QSizeF(6000, 4500)},  // left at the screen's width
        {"15359;0;6000;4500", QPointF(15359, 0), QSizeF(6000, 4500)},
        {"0;11520;6000;4500", {}, QSizeF(6000, 4500)},
        {"-6000;0;6000;4500", {}, QSizeF(6000, 4500)},  // l + w = 0
        {"-5999;0;6000;4500", QPointF(-5999, 0), QSizeF(6000, 4500)},
        {"0;-4500;6000;4500", {}, QSizeF(6000, 4500)},
        {"100;200;-1;4500", QPointF(100, 200), {}},
        {"100;200;6000;0", QPointF(100, 200), {}},
        // Nearest whole twip, halves to even.
        {"100.5;201.5;6000.4;4500.6", QPointF(100, 202), QSizeF(6000, 4501)},
        // Leading number of each item, 0 where there is none.
        {"1500px;x;6000 ;&H10", QPointF(1500, 0), QSizeF(6000, 16)},
        {" 1500; 3000;6000;4500", QPointF(1500, 3000), QSizeF(6000, 4500)},
        // Beyond a 32-bit integer: left as designed.
        {"1e20;0;6000;4500", {}, {}},
    };
    for (const Case& c : cases) {
        const PlacementChange change = PlacementFromText(c.text, kScreen);
        EXPECT_EQ(change.topLeft, c.topLeft) << c.text;
        EXPECT_EQ(change.size, c.size) << c.text;
    }
}

}  // namespace
