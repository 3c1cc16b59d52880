/*
 * Checks where `SetCtlLabelPos` puts the prompt label around its box. The side comes from the
 * caller or, if not given, from the direction cell of the box's row, and the label from the caller
 * or from the box itself. The fixture gives box and label fixed sizes, so that most places can be
 * worked out by hand.
 */
#include "canvas_fixture.h"

namespace {

using boxtest::CanvasBoxes;

// A text box at (1000, 2000), 3000 x 300 twips, and its prompt label held
// at 600 x 180 twips.
class LabelPos : public CanvasBoxes {
protected:
    void SetUp() override {
        CanvasBoxes::SetUp();
        box = static_cast<boxes::TextBox*>(AddBox(boxes::kTextBox));
        box->Move(1000, 2000, 3000, 300);
        label = arrays.LL(1);
        // Switched off before sizing, as an automatic size would follow the caption and upset the
        // figures in the tests.
        label->SetAutoSize(false);
        label->Move(0, 0, 600, 180);
    }

    boxes::TextBox* box = nullptr;
    boxes::NameLabel* label = nullptr;
};

TEST_F(LabelPos, EachSidePlacesTheLabel) {
    struct Row {
        qint16 side;
        double left, top;
    };
    // Side 0 is above (2000 - 180 = 1820), 1 left (1000 - 600 = 400), 2 right (1000 + 3000 = 4000)
    // and 3 below (2000 + 300 = 2300). Beside the box, the label's top is 40 twips below the
    // box's.
    const Row rows[] = {{0, 1000, 1820}, {1, 400, 2040}, {2, 4000, 2040}, {3, 1000, 2300}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.side);
        // Fresh variables for each case, because the call can write to both arguments.
        boxes::NameLabel* given = label;
        qint16 side = row.side;
        arrays.SetCtlLabelPos(box, given, side);
        EXPECT_EQ(label->Left(), row.left);
        EXPECT_EQ(label->Top(), row.top);
        EXPECT_EQ(label->Width(), 600);
        EXPECT_EQ(label->Height(), 180);
    }
    boxes::NameLabel* given = label;
    qint16 other = 4;
    arrays.SetCtlLabelPos(box, given, other);
    EXPECT_EQ(label->Left(), 1000) << "another side leaves the label where it is";
    EXPECT_EQ(label->Top(), 2300);
}

TEST_F(LabelPos, TheBoxsOwnLabelAndSideFromItsRow) {
    grid.SetTextMatrix(2, boxes::kColDir, "右边");
    // A null label and the side -1 ask the call to find both itself.
    boxes::NameLabel* found = nullptr;
    qint16 side = -1;
    arrays.SetCtlLabelPos(box, found, side);
    EXPECT_EQ(found, label) << "written back";
    EXPECT_EQ(side, 2) << "written back";
    EXPECT_EQ(label->Left(), 4000);

    grid.SetTextMatrix(2, boxes::kColDir, "上方");
    arrays.SetCtlLabelPos(box);
    EXPECT_EQ(label->Top(), 1820);
}

TEST_F(LabelPos, OnlyTextCheckAndPictureBoxesHaveALabelToPlace) {
    QWidget* line = AddBox(boxes::kLineBox);
    boxes::NameLabel* given = label;
    qint16 side = 1;
    // Label and side are both valid here, so it is the kind of box alone that leaves the label at
    // (0, 0).
    arrays.SetCtlLabelPos(line, given, side);
    arrays.SetCtlLabelPos(AddBox(boxes::kLabelBox));
    EXPECT_EQ(label->Left(), 0);
    EXPECT_EQ(label->Top(), 0);
    EXPECT_THROW(arrays.SetCtlLabelPos(nullptr), std::invalid_argument);
}

TEST_F(LabelPos, AnAutoSizedLabelStandsFlushAgainstItsBox) {
    label->SetAutoSize(true);
    label->SetCaption("收款人全称");
    const double width = label->Width();
    EXPECT_GT(width, 0);
    arrays.SetCtlLabelPos(box);  // the new row's side: left
    // The width depends on the fonts installed, so the test compares edges and not fixed numbers.
    EXPECT_EQ(label->Left() + label->Width(), box->Left());
    label->SetFontSize(label->FontSize() * 2);
    EXPECT_GT(label->Width(), width) << "a larger font, a wider label";
}

}  // namespace
