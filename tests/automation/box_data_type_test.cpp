// `BoxDataType`: the type code and cell count packed in the stored value,
// and the frame of the cell types.
#include "automation/box_data_type.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxDataType, ReadsCodeAndCellsFromTheStoredValue) {
    const struct {
        double stored;
        int code;
        int cells;
        int border;
    } rows[] = {
        {0, 0, 0, 0},
        {7, 11, 7, 1},
        {1, 11, 1, 1},
        {99, 11, 99, 1},
        {11, 11, 11, 1},
        {207, 211, 7, 1},
        {299, 211, 99, 1},
        {305, 311, 5, 1},
        {399, 311, 99, 1},
        {114.07, 114, 7, 0},
        {114.08, 114, 8, 0},
        {114.99, 114, 99, 0},
        {121.05, 121, 5, 0},
        {121.29, 121, 29, 0},  // 121.29 is held as 121.2899...
        {103, 103, 0, 0},
        {133, 133, 0, 0},
        // Outside every type: nothing converts, no frame.
        {150, 150, 0, 0},
        {200, 200, 0, 0},
        {300, 300, 0, 1},  // no type, yet inside the cell types' range
        {400, 400, 0, 0},
        {-5, -5, 0, 0},
        {1e30, -1, 0, 0},
        // Between the whole values the frame follows the value itself.
        {99.5, 11, 99, 1},
        {0.5, 0, 0, 1},
        {200.5, 200, 0, 1},
    };
    for (const auto& row : rows) {
        const automation::BoxDataType type = automation::ReadBoxDataType(row.stored);
        EXPECT_EQ(type.code, row.code) << row.stored;
        EXPECT_EQ(type.cells, row.cells) << row.stored;
        EXPECT_EQ(automation::BorderStyleFor(row.stored), row.border) << row.stored;
    }
}

}  // namespace
