// `SaveCtlToRow`: a box written back into its row, a new box into a new
// row; and `CopyRowParams`.
#include "boxes/save_ctl_to_row.h"

#include "boxes/apply_row_to_ctl.h"
#include "boxes/copy_row_params.h"
#include "boxes/move_box.h"
#include "row_canvas_fixture.h"

#include "store/grid_colors.h"
#include "store/grid_rows.h"

#include <gtest/gtest.h>

namespace {

using namespace boxes;
using rowtest::RowCanvas;

using SaveCtl = RowCanvas;

// A new box as adding one makes it: `LoadNewCtl` asks `SaveCtlToRow` for
// its row.
QWidget* NewBox(BoxArrays& arrays, int kind) {
    // Row 0 stands for "no row yet"; `BoxOf` passes the number of an existing row instead.
    qint32 row = 0;
    return arrays.LoadNewCtl(kind, row);
}

// The first new box lands in row 2, which its tag names. The expected texts are indexed by column,
// and the colour is checked apart because it is the background of its cell, not a text.
TEST_F(SaveCtl, ANewTextBoxGetsARowOfItsOwn) {
    auto* box = static_cast<TextBox*>(NewBox(arrays, kTextBox));
    ASSERT_NE(box, nullptr);
    const int row = grid.Rows() - 1;
    EXPECT_EQ(box->Tag(), "2");
    const QStringList expected = {
        "-1", "1", "标签", "左边", "3", "3", "30", "6", "0", "0", "",
        "宋体", "9", "", "", "", "", "0", "0", "0", "0", "0", "0",
    };
    for (int col = 0; col <= kColRCtl1; ++col)
        EXPECT_EQ(grid.TextMatrix(row, col), expected[col]) << col;
    EXPECT_EQ(grid.CellBackColor(row, kColColor), store::kGridBlack);
}

// The three boxes fill rows 2 to 4 with the IDs -1, -2 and -3. With -2 deleted, -1 and -3 remain
// and the next ID is -4: one below the lowest in use, not a filled gap. Counting the rows would
// give -3 again, a duplicate. Once no box is left, the numbering starts over at -1.
TEST_F(SaveCtl, NewRowsTakeTheNextTemporaryID) {
    NewBox(arrays, kTextBox);
    NewBox(arrays, kLabelBox);
    NewBox(arrays, kLineBox);
    EXPECT_EQ(grid.TextMatrix(4, kColID), "-3");
    int from = 3;
    int to = 3;
    store::DeleteGridRows(grid, from, to, false);  // the box -2 goes
    EXPECT_EQ(NewTempID(grid), -4);
    from = 2;
    to = grid.Rows() - 1;
    store::DeleteGridRows(grid, from, to, false);
    EXPECT_EQ(NewTempID(grid), -1);
}

// `Zoom(1.0)` doubles the canvas, so sizes on the boxes are twice those in the rows: font size 18
// is stored as 9, border width 3 as 1.5. A line has no text, and its row keeps the border width in
// the font size column and the border style in `kColCash`.
TEST_F(SaveCtl, ANewBoxStoresItsSizesAtZoomOne) {
    Zoom(1.0);
    auto* box = static_cast<TextBox*>(NewBox(arrays, kTextBox));
    box->SetFontSize(18);
    auto* line = static_cast<LineBox*>(NewBox(arrays, kLineBox));
    line->SetBorderWidth(3);
    SaveCtlToRow(arrays, box);
    SaveCtlToRow(arrays, line);
    EXPECT_EQ(grid.TextMatrix(2, kColFSize), "9");
    EXPECT_EQ(grid.TextMatrix(3, kColFSize), "1.5");
    EXPECT_EQ(grid.TextMatrix(3, kColLBL), "线条");
    EXPECT_EQ(grid.TextMatrix(3, kColFName), "宋体");
    EXPECT_EQ(grid.TextMatrix(3, kColClas), "3");
    EXPECT_EQ(grid.TextMatrix(3, kColCash), "1");
}

// Rows with values no screen shows exactly: a width of 1 is 1.1 pixels at
// zoom 1.1, positions fall between whole twips.
class ZoomedRows : public RowCanvas {
protected:
    // The base set-up comes first, because it makes the templates and installs the saving. The
    // rows follow in a fixed order the tests rely on: 2 text box, 3 check box, 4 picture box, 5
    // label, 6 line.
    void SetUp() override {
        RowCanvas::SetUp();
        const std::initializer_list<rowtest::Cell> common = {
            {kColLBL, "金额"}, {kColX, "10.123"}, {kColY, "20.456"}, {kColW, "30.3"}, {kColH, "7.77"},
            {kColFName, "宋体"}, {kColFSize, "10.5"}, {kColFBold, "√"}, {kColL, "2000"}, {kColCash, "305"}};
        for (int kind : {kTextBox, kCheckBox, kPictureBox, kLabelBox})
            AddRow(kind, common);
        // For a line, `kColH` holds the Y of its second end, not a height. Equal values in `kColY`
        // and `kColH` therefore make it horizontal.
        AddRow(kLineBox, {{kColLBL, "线条"},
                          {kColX, "10.123"},
                          {kColY, "20.456"},
                          {kColW, "110.3"},
                          {kColH, "20.456"},
                          {kColFName, "宋体"},
                          {kColFSize, "1"},
                          {kColCash, "1"}});
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
            // A colour other than the black of new rows, so that a row losing its colour is
            // noticed.
            qint32 color = 0x336699;
            store::SetGridCellColor(grid, row, kColColor, color, false);
            // Taken after the colour is set, since `RowTexts` includes it. The row's index here is
            // its number less the fixed rows: `stored[0]` is row 2, `stored[4]` row 6.
            stored.push_back(RowTexts(row));
        }
    }
    std::vector<QStringList> stored;
};

// Guards against drift: showing a row and saving it again must not replace its values by rounded
// ones. At 55 twips a millimetre, 10.123 mm is 556.765 twips; read back from 557 whole twips it
// would become 10.127.
TEST_F(ZoomedRows, CapturingUnmovedBoxesAtAnyZoomLeavesTheRows) {
    // Each factor applies to the canvas left by the one before, so the zoom runs through 1.1,
    // 1.21, 0.847 and about 1.16.
    for (double factor : {0.1, 0.1, -0.3, 0.37}) {
        Zoom(factor);
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
            // The first round makes the boxes and later rounds use them again. Each is shown
            // afresh from its row before saving, because the zoom has changed since.
            QWidget* box = arrays.GetCtlByRow(row) ? arrays.GetCtlByRow(row) : BoxOf(row);
            ApplyRowToCtl(arrays, row, box);
            EXPECT_EQ(SaveCtlToRow(arrays, box), row);
            EXPECT_EQ(RowTexts(row), stored[row - grid.FixedRows()]) << "row " << row << " at " << factor;
        }
    }
}

// A check box shows its template's size whatever its row says, and its row
// keeps its own then (above). Once the box is given another size or font
// size on the canvas, its row holds what the control shows, in mm and
// points at zoom 1.
TEST_F(ZoomedRows, ACheckBoxStoresTheSizeItsControlShows) {
    Zoom(0.1);  // 55 twips a millimetre, zoom 1.1
    auto* box = static_cast<CheckBox*>(BoxOf(3));
    ApplyRowToCtl(arrays, 3, box);
    // One millimetre to the right, and 1650 x 550 twips, which at 55 twips a millimetre is 30 x 10
    // mm. The top is passed unchanged, so `kColY` must keep its stored 20.456. The font size 13.2
    // below is 12 points at zoom 1.1.
    box->Move(MmToTwips(10.123, 55) + 55, box->Top(), 1650, 550);
    box->SetFontSize(13.2);
    SaveCtlToRow(arrays, box);
    QStringList expected = stored[1];
    // Worked out with the same conversions as the box went through, so that any rounding in them
    // is the same on both sides.
    expected[kColX] = platform::NumText(TwipsToMm(MmToTwips(10.123, 55) + 55, 55));
    expected[kColW] = "30";
    expected[kColH] = "10";
    expected[kColFSize] = "12";
    EXPECT_EQ(RowTexts(3), expected);
}

// Moved by the designer, a check box at its template's size writes where it
// went and nothing else: its row keeps its own size and font size.
TEST_F(ZoomedRows, AMovedCheckBoxWritesItsPositionAlone) {
    Zoom(0.1);  // 55 twips a millimetre, zoom 1.1
    auto* box = static_cast<CheckBox*>(BoxOf(3));
    ApplyRowToCtl(arrays, 3, box);
    const double left = box->Left();
    // Without this difference the test would prove nothing: a size wrongly written from the
    // control would look just like the stored one.
    ASSERT_NE(platform::NumText(TwipsToMm(box->Width(), 55)), stored[1][kColW]) << "the template's size is not the row's";
    // 55 twips are one millimetre to the right at this zoom. The test makes no call of
    // `SaveCtlToRow`, so `MoveBox` has to bring the new position into the row itself.
    MoveBox(arrays, 55, 0, box, 0);
    QStringList expected = stored[1];
    expected[kColX] = platform::NumText(TwipsToMm(left + 55, 55));
    EXPECT_EQ(RowTexts(3), expected);
}

TEST_F(ZoomedRows, MovingABoxWhileZoomedWritesOnlyWhereItWent) {
    Zoom(0.1);  // 55 twips a millimetre
    auto* box = static_cast<TextBox*>(BoxOf(2));
    ApplyRowToCtl(arrays, 2, box);
    // 110 twips are 2 mm at this zoom. Only the left edge changes, so each other cell must keep
    // its stored text, also where the screen cannot show it exactly.
    box->SetLeft(box->Left() + 110);
    SaveCtlToRow(arrays, box);
    QStringList expected = stored[0];
    expected[kColX] = platform::NumText(TwipsToMm(MmToTwips(10.123, 55) + 110, 55));
    EXPECT_EQ(RowTexts(2), expected);

    auto* line = static_cast<LineBox*>(BoxOf(6));
    ApplyRowToCtl(arrays, 6, line);
    // Both ends go down by 55 twips, one millimetre, so the line stays horizontal and both of its
    // Y cells change alike.
    line->SetEnds(line->X1(), line->Y1() + 55, line->X2(), line->Y2() + 55);
    line->SetSelected(true);  // selected while it was dragged
    SaveCtlToRow(arrays, line);
    expected = stored[4];
    expected[kColY] = expected[kColH] = platform::NumText(TwipsToMm(MmToTwips(20.456, 55) + 55, 55));
    EXPECT_EQ(RowTexts(6), expected) << "width and colour stay as stored";
}

// The counterpart of the tests above: a value that differs from what the row put on the box must
// be written. The zoom is 1 here, so sizes reach the row as they are set. Bold switched off
// empties its cell, whose mark for bold is "√".
TEST_F(ZoomedRows, WhatTheUserChangedOnTheBoxReachesTheRow) {
    auto* box = static_cast<LabelBox*>(BoxOf(5));
    ApplyRowToCtl(arrays, 5, box);
    box->SetFontSize(12);
    box->SetFontBold(false);
    box->SetFontName("黑体");
    box->SetCaption("合计");
    SaveCtlToRow(arrays, box);
    EXPECT_EQ(grid.TextMatrix(5, kColFSize), "12");
    EXPECT_EQ(grid.TextMatrix(5, kColFBold), "");
    EXPECT_EQ(grid.TextMatrix(5, kColFName), "黑体");
    EXPECT_EQ(grid.TextMatrix(5, kColLBL), "合计");

    auto* line = static_cast<LineBox*>(BoxOf(6));
    ApplyRowToCtl(arrays, 6, line);
    line->SetBorderWidth(3);
    line->SetBorderStyle(2);
    line->SetBorderColor(0x0000FF);
    SaveCtlToRow(arrays, line);
    // For a line the font size column takes the border width, `kColCash` the border style, and the
    // background of the colour cell the border colour.
    EXPECT_EQ(grid.TextMatrix(6, kColFSize), "3");
    EXPECT_EQ(grid.TextMatrix(6, kColCash), "2");
    EXPECT_EQ(grid.CellBackColor(6, kColColor), 0x0000FF);
}

// A line's selection is a flag apart from its colour: a selected line
// stores its own colour, and a line whose colour is the selection grey
// stores that grey.
TEST_F(SaveCtl, ALineStoresItsOwnColourSelectedOrNot) {
    struct Case {
        qint32 color;
        bool selected;
    };
    // The two grey cases show that the selection cannot be told from the colour: the same grey
    // must be stored whether or not the flag is set.
    for (const Case c : {Case{0x0000FF, true}, Case{0xD0D0D0, false}, Case{0xD0D0D0, true}}) {
        SCOPED_TRACE(c.color);
        auto* line = static_cast<LineBox*>(NewBox(arrays, kLineBox));
        line->SetBorderColor(c.color);
        line->SetSelected(c.selected);
        const int row = SaveCtlToRow(arrays, line);
        EXPECT_EQ(grid.CellBackColor(row, kColColor), c.color);
    }
}

TEST_F(SaveCtl, AFixedTextBoxsTextGoesIntoItsRow) {
    const int row = AddRow(kTextBox, {{kColLBL, ""}});
    auto* box = static_cast<TextBox*>(BoxOf(row));
    // `BoxOf` does not apply the row, so the empty prompt of the row has to be put on the label by
    // hand.
    arrays.NameLabelOf(box)->SetCaption("");
    box->SetText("固定");
    SaveCtlToRow(arrays, box);
    EXPECT_EQ(grid.TextMatrix(row, kColMem), "固定");
    // No save follows this time: once the box has its row, a change of its text must reach
    // `kColMem` by itself.
    box->SetText("改过");
    EXPECT_EQ(grid.TextMatrix(row, kColMem), "改过");
}

// ---- CopyRowParams ------------------------------------------------------------

TEST_F(SaveCtl, CopyingGivesTheCopyTheSourcesRowButItsOwnID) {
    const int a = AddRow(kTextBox, {{kColID, "57"},
                                    {kColLBL, "收款人"},
                                    {kColDir, "上方"},
                                    {kColX, "40"},
                                    {kColY, "30"},
                                    {kColW, "50"},
                                    {kColH, "6"},
                                    {kColFName, "黑体"},
                                    {kColFSize, "12"},
                                    {kColCash, "305"},
                                    {kColRCtl, "-12"},
                                    {kColSumID1, "13.1"}});
    qint32 red = 0x0000FF;
    store::SetGridCellColor(grid, a, kColColor, red, false);
    QWidget* source = BoxOf(a);
    ApplyRowToCtl(arrays, a, source);
    auto* copy = static_cast<TextBox*>(NewBox(arrays, kTextBox));
    const int b = grid.Rows() - 1;
    // Read before copying, as it could not be told afterwards whether the copy's ID had been
    // overwritten.
    const QString copyId = grid.TextMatrix(b, kColID);

    CopyRowParams(arrays, source, copy, true);
    // The ID is left out of this comparison and checked below, being the cell that must differ.
    for (int col = 2; col <= kColRCtl1; ++col)
        EXPECT_EQ(grid.TextMatrix(b, col), grid.TextMatrix(a, col)) << col;
    EXPECT_EQ(grid.CellBackColor(b, kColColor), 0x0000FF);
    EXPECT_EQ(grid.TextMatrix(b, kColID), copyId);
    // 40 mm at 50 twips a millimetre. The copy was never applied by the test, so `CopyRowParams`
    // must show the new row on it.
    EXPECT_EQ(copy->Left(), 2000) << "the copy shows its new row";
    EXPECT_EQ(copy->BorderStyle(), 1);
}

TEST_F(SaveCtl, CopyingABoxOntoItselfOnlyShowsItsRowAgain) {
    const int a = AddRow(kLabelBox, {{kColLBL, "甲"}, {kColX, "10"}});
    auto* box = static_cast<LabelBox*>(BoxOf(a));
    ApplyRowToCtl(arrays, a, box);
    const QStringList before = RowTexts(a);
    // Moved on the canvas but not saved. With no target given, the row wins over the box: 9999
    // must not reach the row, and the box returns to 10 mm, which is 500 twips.
    box->SetLeft(9999);
    CopyRowParams(arrays, box, nullptr, false);
    EXPECT_EQ(RowTexts(a), before);
    EXPECT_EQ(box->Left(), 500);
}

}  // namespace
