/*
 * Checks by tables of fixed inputs and results that the four side texts and the codes 0 to 3
 * convert both ways, and that a name label is put against the chosen side of its box.
 */
#include "boxes/label_side.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelSide, TextsAndCodes) {
    struct Row {
        QString text;
        qint16 code;
    };
    const Row rows[] = {{"上方", 0}, {"左边", 1}, {"右边", 2}, {"下方", 3}};
    for (const Row& row : rows) {
        EXPECT_EQ(boxes::DirTextToCode(row.text), row.code);
        EXPECT_EQ(boxes::DirCodeToText(row.code), row.text);
    }
    // Text is matched whole, so a shortened word or a leading space is unknown. Unknown text gives
    // 0, which is also the code of "上方".
    for (const QString& unknown : {QString(), QStringLiteral("左"), QStringLiteral(" 左边")})
        EXPECT_EQ(boxes::DirTextToCode(unknown), 0) << unknown.toStdString();
    for (int code : {4, -1, 100})
        EXPECT_EQ(boxes::DirCodeToText(code), QString()) << code;
}

// A box at (1000, 2000), 3000 x 300 twips; a label 600 x 180 twips.
TEST(LabelSide, WhereTheLabelStands) {
    struct Row {
        int side;
        double left, top;
    };
    // Side 0 gives 2000 - 180 = 1820, side 1 gives 1000 - 600 = 400, side 2 gives 1000 + 3000 =
    // 4000, side 3 gives 2000 + 300 = 2300.
    const Row rows[] = {
        {0, 1000, 1820},  // bottom touches the box's top
        {1, 400, 2040},   // right edge touches the box, 40 below its top
        {2, 4000, 2040},
        {3, 1000, 2300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.side);
        const auto place = boxes::NameLabelPlace(row.side, 1000, 2000, 3000, 300, 600, 180);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->left, row.left);
        EXPECT_EQ(place->top, row.top);
    }
    EXPECT_FALSE(boxes::NameLabelPlace(4, 1000, 2000, 3000, 300, 600, 180));
    EXPECT_FALSE(boxes::NameLabelPlace(-1, 1000, 2000, 3000, 300, 600, 180));
}

}  // namespace
