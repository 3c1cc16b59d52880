/*
 * Checks the arithmetic that packs a box's kind and number into one index: kind k owns k * 1000 +
 * 1 to k * 1000 + 999, and k * 1000 is kept for its template.
 */
#include "boxes/box_index.h"
#include "platform/runtime/vb_runtime.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxIndex, KindOfAnIndexCoversOnlyTheFiveLiveRanges) {
    struct Row {
        int index;
        std::optional<int> kind;
    };
    const Row rows[] = {
        {0, std::nullopt},
        {1, 0},
        {999, 0},
        {1000, std::nullopt},
        {1001, 1},
        {1999, 1},
        {2000, std::nullopt},
        {2001, 2},
        {3000, std::nullopt},
        {3999, 3},
        {4001, 4},
        {4999, 4},
        {5000, std::nullopt},
        {5001, std::nullopt},
        {-1, std::nullopt},
        {-1001, std::nullopt},
    };
    // Multiples of 1000 have no kind, and a negative index isn't read by its size: -1001 gives
    // nothing although 1001 is kind 1.
    for (const Row& row : rows)
        EXPECT_EQ(boxes::KindOfBoxIndex(row.index), row.kind) << row.index;
}

TEST(BoxIndex, AKindWithoutBoxesIsAnEmptyWalk) {
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(boxes::FirstCtlIndex(kind), kind * 1000 + 1);
        EXPECT_EQ(boxes::LastCtlIndex(kind, 0), boxes::FirstCtlIndex(kind) - 1);
        EXPECT_EQ(boxes::LastCtlIndex(kind, 999), kind * 1000 + 999);
        EXPECT_EQ(boxes::TemplateIndex(kind), kind * 1000);
    }
}

TEST(BoxIndex, AnIndexBeyondSixteenBitsFails) {
    // 40 * 1000 + 1 is 40001, above the 16-bit maximum of 32767.
    EXPECT_THROW(boxes::FirstCtlIndex(40), platform::ConversionError);
}

}  // namespace
