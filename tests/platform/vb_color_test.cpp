// Windows colour values &HBBGGRR against QColor, both ways.
#include "platform/runtime/vb_color.h"

#include <gtest/gtest.h>

namespace {

// The asymmetric rows catch swapped channels: 0x0000FF must be pure red, and 0x123456 must split
// into red 0x56, green 0x34 and blue 0x12. The grey rows read the same in either order.
TEST(VbColor, BytesAreBlueGreenRed) {
    struct Case {
        qint32 bgr;
        QColor color;
    };
    const Case cases[] = {
        {0x0000FF, QColor(255, 0, 0)},  {0xFF0000, QColor(0, 0, 255)},
        {0x00FF00, QColor(0, 255, 0)},  {0x010101, QColor(1, 1, 1)},
        {0xD0D0D0, QColor(208, 208, 208)}, {0x123456, QColor(0x56, 0x34, 0x12)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::VbColorToQColor(c.bgr), c.color) << c.bgr;
        EXPECT_EQ(platform::QColorToVbColor(c.color), c.bgr) << c.bgr;
    }
}

}  // namespace
