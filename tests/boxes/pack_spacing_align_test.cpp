#include "boxes/pack_spacing_align.h"

#include <gtest/gtest.h>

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

}  // namespace
