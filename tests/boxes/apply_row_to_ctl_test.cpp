// `ApplyRowToCtl`: a row shown on its box at the canvas's scale, and the
// property dialogs' font sample.
#include "boxes/apply_row_to_ctl.h"

#include "row_canvas_fixture.h"

#include "store/grid_colors.h"

#include <gtest/gtest.h>

namespace {

using namespace boxes;
using rowtest::RowCanvas;

using ApplyRow = RowCanvas;

TEST_F(ApplyRow, RowsOutsideTheDataRowsChangeNothing) {
    const int row = AddRow(kTextBox, {{kColX, "10"}, {kColY, "20"}});
    auto* box = static_cast<TextBox*>(BoxOf(row));
    const double left = box->Left();
    // Rows 0 and 1 are heading rows and grid.Rows() is one past the last row, so the three values
    // test both ends of the range. The box is passed once and left out once, as a given box must
    // not get round the row check.
    for (int other : {0, 1, grid.Rows()}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(ApplyRowToCtl(arrays, other, box), nullptr);
        EXPECT_EQ(ApplyRowToCtl(arrays, other, nullptr), nullptr);
        EXPECT_EQ(box->Left(), left);
    }
}

TEST_F(ApplyRow, FindsTheBoxOfTheRowOrNone) {
    const int row = AddRow(kLabelBox, {{kColLBL, "收款人"}});
    // AddRow alone makes no box; BoxOf supplies one for a row. The orphan never goes through
    // BoxOf, so the search by row finds nothing and returns null.
    const int orphan = AddRow(kLabelBox, {{kColLBL, "无框"}});
    QWidget* box = BoxOf(row);
    EXPECT_EQ(ApplyRowToCtl(arrays, row), box);
    EXPECT_EQ(static_cast<LabelBox*>(box)->Caption(), "收款人");
    EXPECT_EQ(ApplyRowToCtl(arrays, orphan), nullptr) << "no box carries that row";
}

TEST_F(ApplyRow, PlacesAndSizesAtTheZoomNow) {
    Zoom(0.2);  // 60 twips a millimetre, fonts x 1.2
    const int row = AddRow(kTextBox, {{kColLBL, "户名"},
                                      {kColX, "10"},
                                      {kColY, "20.5"},
                                      {kColW, "30"},
                                      {kColH, "8"},
                                      {kColFName, "黑体"},
                                      {kColFSize, "10.5"},
                                      {kColFBold, "√"},
                                      {kColFItalic, "x"},
                                      {kColFUnderline, ""},
                                      {kColFStrikethru, "√"}});
    // Colours carry blue in the high byte and red in the low one, so 0xFF0000 is blue here and
    // 0x0000FF is red in the later tests.
    qint32 blue = 0xFF0000;
    store::SetGridCellColor(grid, row, kColColor, blue, false);
    auto* box = static_cast<TextBox*>(BoxOf(row));
    ASSERT_EQ(ApplyRowToCtl(arrays, row), box);
    // The zoom adds to 1, so 50 twips a millimetre become 60: 10 gives 600, 20.5 gives 1230, 30
    // gives 1800 and 8 gives 480.
    EXPECT_EQ(box->Left(), 600);
    EXPECT_EQ(box->Top(), 1230);
    EXPECT_EQ(box->Width(), 1800);
    EXPECT_EQ(box->Height(), 480);
    EXPECT_EQ(box->FontName(), "黑体");
    // The font grows by the same factor, 10.5 x 1.2 = 12.6, compared with a tolerance because the
    // product is not exact in floating point.
    EXPECT_NEAR(box->FontSize(), 12.6, 1e-9);
    EXPECT_TRUE(box->FontBold());
    EXPECT_TRUE(box->FontItalic()) << "any text but the empty one is on";
    EXPECT_FALSE(box->FontUnderline());
    EXPECT_TRUE(box->FontStrikethru());
    EXPECT_EQ(box->ForeColor(), 0xFF0000);
    EXPECT_EQ(arrays.NameLabelOf(box)->Caption(), "户名");
}

TEST_F(ApplyRow, CellsThatAreNoNumberLeaveTheirProperty) {
    const int row = AddRow(kTextBox, {{kColX, "左"}, {kColY, "20"}, {kColW, ""}, {kColH, "8"}, {kColFSize, "大"}});
    auto* box = static_cast<TextBox*>(BoxOf(row));
    // The values are noted before the row is applied, since a bad cell must keep what the box had
    // and not fall back to zero. The empty width counts as no number, just like the words in the X
    // and size cells.
    const double left = box->Left();
    const double width = box->Width();
    const double size = box->FontSize();
    ApplyRowToCtl(arrays, row);
    EXPECT_EQ(box->Left(), left);
    EXPECT_EQ(box->Width(), width);
    EXPECT_EQ(box->FontSize(), size);
    EXPECT_EQ(box->Top(), 1000) << "the next property is still set";
    EXPECT_EQ(box->Height(), 400);
}

TEST_F(ApplyRow, ACheckBoxKeepsItsSizeAndFontSize) {
    // The width of 80, height of 40 and font size of 30 differ from the box's own on purpose: were
    // they applied, the box would become 4000 x 2000 and the checks would fail. Position, font
    // name, underline and colour still come from the row.
    const int row = AddRow(kCheckBox, {{kColX, "10"},
                                       {kColY, "20"},
                                       {kColW, "80"},
                                       {kColH, "40"},
                                       {kColL, "1000"},
                                       {kColFName, "楷体_GB2312"},
                                       {kColFSize, "30"},
                                       {kColFUnderline, "√"}});
    qint32 red = 0x0000FF;
    store::SetGridCellColor(grid, row, kColColor, red, false);
    auto* box = static_cast<CheckBox*>(BoxOf(row));
    const double width = box->Width();
    const double height = box->Height();
    const double size = box->FontSize();
    ApplyRowToCtl(arrays, row);
    EXPECT_EQ(box->Width(), width);
    EXPECT_EQ(box->Height(), height);
    EXPECT_EQ(box->FontSize(), size);
    EXPECT_EQ(box->Left(), 500);
    EXPECT_EQ(box->Top(), 1000);
    EXPECT_EQ(box->FontName(), "楷体_GB2312");
    EXPECT_TRUE(box->FontUnderline());
    EXPECT_EQ(box->ForeColor(), 0x0000FF);
    // The thousands of kColL carry the alignment: 1000 gives 1 (right), 2000 gives 2 (centre) and
    // 0 gives 0 (left).
    EXPECT_EQ(box->Alignment(), 1);
}

TEST_F(ApplyRow, ALineTakesEndsWidthStyleAndItsColourBack) {
    Zoom(0.5);  // 75 twips a millimetre
    struct Case {
        const char* width;
        const char* style;
        int expectedWidth;
        int expectedStyle;
    };
    // For a line, kColFSize holds the stroke width, which is scaled by 1.5 and rounded, and
    // kColCash holds the border style, of which only a leading number counts.
    const Case cases[] = {
        {"1", "3", 2, 3},      // 1.5 rounds to even: 2
        {"3", "2.4mm", 4, 2},  // 4.5 rounds to even: 4; the leading number
        {"2", "虚线", 3, 0},   // no number: style 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const int row = AddRow(kLineBox, {{kColLBL, "线条"},
                                          {kColX, "10"},
                                          {kColY, "20"},
                                          {kColW, "50"},
                                          {kColH, "20"},
                                          {kColFSize, c.width},
                                          {kColCash, c.style}});
        qint32 green = 0x00FF00;
        store::SetGridCellColor(grid, row, kColColor, green, false);
        auto* line = static_cast<LineBox*>(BoxOf(row));
        // The line is selected before the row is applied, to show that the row's colour reaches a
        // selected line and that the selected flag outlives the call.
        line->SetSelected(true);
        ApplyRowToCtl(arrays, row);
        EXPECT_EQ(line->X1(), 750);
        EXPECT_EQ(line->Y1(), 1500);
        // The end is the start plus the width, 750 + 50 x 75 = 3750. The height of 20 is not used:
        // Y2 equals Y1, so the line comes out level.
        EXPECT_EQ(line->X2(), 3750);
        EXPECT_EQ(line->Y2(), 1500);
        EXPECT_EQ(line->BorderWidth(), c.expectedWidth);
        EXPECT_EQ(line->BorderStyle(), c.expectedStyle);
        EXPECT_EQ(line->BorderColor(), 0x00FF00);
        EXPECT_TRUE(line->Selected()) << "keeps its selection as the other boxes do";
    }
}

TEST_F(ApplyRow, OtherBoxesKeepTheirSelectedLook) {
    const int text = AddRow(kTextBox, {{kColLBL, "甲"}});
    const int label = AddRow(kLabelBox, {{kColLBL, "乙"}});
    auto* box = static_cast<TextBox*>(BoxOf(text));
    auto* caption = static_cast<LabelBox*>(BoxOf(label));
    // The grey background and the label's border stand for the look of a selected box. Applying a
    // row must not reset them, or an edit in a property dialog would make the selection vanish
    // from view. A text box's border is another matter: it follows the data type, as the next test
    // shows.
    box->SetBackColor(0xD0D0D0);
    caption->SetBorderStyle(1);
    ApplyRowToCtl(arrays, text);
    ApplyRowToCtl(arrays, label);
    EXPECT_EQ(box->BackColor(), 0xD0D0D0);
    EXPECT_EQ(caption->BorderStyle(), 1);
}

TEST_F(ApplyRow, ATextBoxTakesBorderAndAlignmentFromItsDataType) {
    struct Case {
        const char* cash;
        const char* l;
        int border;
        int alignment;
    };
    // An alignment that comes from the data type wins over the row's: 121 ends at the right
    // although the row says 0, and 5 does so over a row that says centre. Where the type sets
    // none, as with 105 or an empty cell, the thousands of kColL decide, and sign and fraction
    // don't matter there.
    const Case cases[] = {
        {"105", "2000", 0, 2},     // a plain code: centred as the row says, no border
        {"305", "2000", 1, 1},     // 311, five cells: border, right
        {"205", "2000", 1, 2},     // 211, five cells: border, row's alignment
        {"114.08", "0", 0, 1},     // no border, right
        {"121", "0", 0, 1},        // right
        {"5", "-2001.5", 1, 1},    // 011: border, right over the row's centre
        {"", "2000", 0, 2},        // no data type
        {"金额", "1003.5", 0, 1},  // no number: type 0, the row's right
        {"400", "0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        const int row = AddRow(kTextBox, {{kColLBL, "项"}, {kColCash, c.cash}, {kColL, c.l}});
        auto* box = static_cast<TextBox*>(BoxOf(row));
        // The box starts with the opposite border, so each case proves that the border is really
        // set, on as well as off, and is not just left as it was.
        box->SetBorderStyle(1 - c.border);
        ApplyRowToCtl(arrays, row);
        EXPECT_EQ(box->BorderStyle(), c.border);
        EXPECT_EQ(box->Alignment(), c.alignment);
    }
}

TEST_F(ApplyRow, CaptionsShowColumnTwoExactly) {
    // The empty caption and the one with blanks at both ends show that the text is neither trimmed
    // nor replaced by a default.
    for (const char* caption : {"", " 金 额 ", "收款人:"}) {
        SCOPED_TRACE(caption);
        const int label = AddRow(kLabelBox, {{kColLBL, caption}});
        const int picture = AddRow(kPictureBox, {{kColLBL, caption}});
        ApplyRowToCtl(arrays, label, BoxOf(label));
        QWidget* box = BoxOf(picture);
        ApplyRowToCtl(arrays, picture, box);
        EXPECT_EQ(static_cast<LabelBox*>(arrays.GetCtlByRow(label))->Caption(), caption);
        // A picture box shows its caption on the name label beside it, while a label box shows it
        // on itself, so the two are read in different places.
        EXPECT_EQ(arrays.NameLabelOf(box)->Caption(), caption);
    }
}

TEST_F(ApplyRow, TheNameLabelStandsOnTheSideOfItsRow) {
    // At 40 millimetres down, the box stands 2000 twips below the top edge, which leaves room for
    // a label above it.
    const int row = AddRow(kTextBox, {{kColLBL, "日期"}, {kColDir, "上方"}, {kColX, "40"}, {kColY, "40"}});
    auto* box = static_cast<TextBox*>(BoxOf(row));
    ApplyRowToCtl(arrays, row);
    const NameLabel* label = arrays.NameLabelOf(box);
    EXPECT_EQ(label->Left(), box->Left());
    EXPECT_LT(label->Top(), box->Top());
}

// ---- Fixed text: the row is the working copy -----------------------------

TEST_F(ApplyRow, AFixedTextBoxShowsItsRowsTextAndKeepsEditsWhenShownAgain) {
    // An empty kColLBL marks the box as fixed text, and kColMem then holds what it shows.
    const int row = AddRow(kTextBox, {{kColID, "57"}, {kColLBL, ""}, {kColMem, "北京市海淀区"}});
    auto* box = static_cast<TextBox*>(BoxOf(row));
    ApplyRowToCtl(arrays, row);
    EXPECT_EQ(box->Text(), "北京市海淀区");

    // Typing writes through to the row at once, line break included. The second ApplyRowToCtl
    // depends on this: it reads kColMem again, and without the write it would put the old address
    // back over the edit.
    box->SetText("上海市\r\n浦东新区");
    EXPECT_EQ(grid.TextMatrix(row, kColMem), "上海市\r\n浦东新区") << "typing reaches the row";
    grid.SetTextMatrix(row, kColFSize, "12");  // a property dialog changed the row
    ApplyRowToCtl(arrays, row);
    EXPECT_EQ(box->Text(), "上海市\r\n浦东新区") << "the edit is not thrown away";
}

TEST_F(ApplyRow, ABoxThatLosesItsLabelKeepsWhatItShows) {
    // With a label in the row, kColMem is neither shown nor written: the box starts empty, and
    // what is typed stays in the box alone.
    const int row = AddRow(kTextBox, {{kColLBL, "摘要"}, {kColMem, "旧的固定文字"}});
    auto* box = static_cast<TextBox*>(BoxOf(row));
    ApplyRowToCtl(arrays, row);
    EXPECT_EQ(box->Text(), "") << "a labelled box shows no fixed text";
    box->SetText("货款");
    EXPECT_EQ(grid.TextMatrix(row, kColMem), "旧的固定文字") << "a labelled box's typing is no fixed text";

    // When the label goes, the box turns into fixed text, and here the box wins over the row: its
    // "货款" is copied into kColMem and replaces the old text. Reading the row first would lose what
    // the user sees.
    grid.SetTextMatrix(row, kColLBL, "");
    ApplyRowToCtl(arrays, row);
    EXPECT_EQ(box->Text(), "货款");
    EXPECT_EQ(grid.TextMatrix(row, kColMem), "货款");
}

// ---- The property dialogs' sample ------------------------------------------

TEST_F(ApplyRow, TheSampleShowsTheStoredFontAndGivesItBack) {
    Zoom(1.0);  // the sample shows sizes as stored, whatever the zoom
    const int row = AddRow(kLabelBox, {{kColFName, "仿宋_GB2312"},
                                       {kColFSize, "10.5"},
                                       {kColFBold, "√"},
                                       {kColFItalic, ""},
                                       {kColFUnderline, "√"},
                                       {kColFStrikethru, ""}});
    qint32 black = 0;
    store::SetGridCellColor(grid, row, kColColor, black, false);
    TextBox sample;
    // No zoom is applied here, so the size stays 10.5; the canvas at this zoom would double it to
    // 21.
    SetCtlFontFromRow(grid, row, &sample);
    EXPECT_EQ(sample.FontName(), "仿宋_GB2312");
    EXPECT_DOUBLE_EQ(sample.FontSize(), 10.5);
    EXPECT_TRUE(sample.FontBold());
    EXPECT_TRUE(sample.FontUnderline());
    EXPECT_FALSE(sample.FontItalic());
    EXPECT_EQ(sample.ForeColor(), 0);

    // Italic and underline are not touched, so the underline written back below is the one the
    // sample took from the row. This shows that the two functions are each other's inverse for an
    // unchanged property.
    sample.SetFontName("Arial");
    sample.SetFontSize(14);
    sample.SetFontBold(false);
    sample.SetFontStrikethru(true);
    sample.SetForeColor(0x0000FF);
    SetRowFontFromCtl(grid, row, &sample);
    EXPECT_EQ(grid.TextMatrix(row, kColFName), "Arial");
    EXPECT_EQ(grid.TextMatrix(row, kColFSize), "14");
    // Off is written as empty text, because any other text in a flag cell, even "x", is read as
    // on.
    EXPECT_EQ(grid.TextMatrix(row, kColFBold), "");
    EXPECT_EQ(grid.TextMatrix(row, kColFUnderline), "√");
    EXPECT_EQ(grid.TextMatrix(row, kColFStrikethru), "√");
    EXPECT_EQ(grid.CellBackColor(row, kColColor), 0x0000FF);

    // Black needs a check of its own, as the cell does not hold the plain 0 but store::kGridBlack.
    // Code that compares the cell's colour with 0 would miss it.
    sample.SetForeColor(0);
    SetRowFontFromCtl(grid, row, &sample);
    EXPECT_EQ(grid.CellBackColor(row, kColColor), store::kGridBlack) << "a wanted black is stored as &H010101";
}

}  // namespace
