#include "boxes/pack_spacing_align.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Packing and both halves of unpacking, one row per value.
TEST(SpacingAlign, PacksAndUnpacks) {
    struct Row {
        double spacing;
        qint16 alignment;
        double packed;
    };
    const Row rows[] = {
        {3.5, 2, 2003.5},    {-1.5, 1, -1001.5}, {0, 2, 2000}, {0, 0, 0},
        {12.25, 0, 12.25},   {-0.5, 0, -0.5},    {999.5, 1, 1999.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.packed);
        EXPECT_EQ(boxes::PackSpacingAlign(row.spacing, row.alignment), row.packed);
        EXPECT_EQ(boxes::SpacingAlignAlignment(row.packed), row.alignment);
        EXPECT_EQ(boxes::SpacingAlignSpacing(row.packed), row.spacing);
    }
}

TEST(SpacingAlign, UnpackingStripsAtMostTwentyThousands) {
    EXPECT_EQ(boxes::SpacingAlignSpacing(25000.5), 5000.5);
    EXPECT_EQ(boxes::SpacingAlignAlignment(25000.5), 25);
}

// A stored value no alignment comes near (a damaged store) has none, as a
// cell that holds no number has none; its spacing is still read.
TEST(SpacingAlign, AlignmentBeyondAnIntegerIsNone) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double packed : {1e308, -1e308, 2147483648000.0, inf, -inf, std::nan("")})
        EXPECT_EQ(boxes::SpacingAlignAlignment(packed), std::nullopt) << packed;
    EXPECT_EQ(boxes::SpacingAlignAlignment(2147483647999.0), 2147483647);
    EXPECT_EQ(boxes::SpacingAlignSpacing(1e308), 1e308);
}

}  // namespace
