// `ConvertBoxText`: a box's text converted by the type in its row, and the
// box's frame set for that type.
#include "automation/convert_box_text.h"

#include "amount_globals.h"
#include "automation/box_number.h"
#include "automation/box_values.h"
#include "boxes/box_arrays.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/text_box.h"
#include "document/open_format.h"
#include "platform/runtime/vb_runtime.h"
#include "support/document_rows.h"

#include <gtest/gtest.h>

namespace {

class ConvertBoxText : public ::testing::Test {
protected:
    void SetUp() override {
        arrays.CreateTemplates(&canvas);
        arrays.ShowContents(&document::Open().Boxes());
    }
    void TearDown() override {
        arrays.ShowContents(nullptr);
        document::Open().SetOptions({});
    }

    // A text box whose row holds the stored type value.
    boxes::TextBox& BoxOfType(const QString& stored) {
        qint32 row = grid.AppendNewBoxRow();
        grid.SetTextMatrix(row, boxes::kColCash, stored);
        return *qobject_cast<boxes::TextBox*>(arrays.LoadNewCtl(boxes::kTextBox, row));
    }

    amounttest::AmountSettings settings;
    QWidget canvas;
    testsupport::DocumentRows rows;
    boxes::BoxParamGrid& grid = rows.grid;
    boxes::BoxArrays arrays{grid};
};

TEST_F(ConvertBoxText, ConvertsByTheRowsTypeAndFramesTheCellTypes) {
    const struct {
        const char* stored;
        const char* text;
        const char* expected;
        int border;
    } rows[] = {
        {"7", "1234.5", "￥1,234.50", 1},
        {"305", "1234.5", "1,234.50", 1},
        {"207", "1234.5", "1234.5", 1},
        {"0", "1234.5", "1234.5", 0},
        {"abc", "1234.5", "1234.5", 0},  // unreadable: type 000
        {"", "1234.5", "1234.5", 0},
        {"114.08", "123.45", "零零零壹贰叁肆伍", 0},
        {"121.05", "123.45", "零零壹贰叁", 0},
        {"103", "10.5", "壹拾元伍角整", 0},
    };
    for (const auto& row : rows) {
        boxes::TextBox& box = BoxOfType(QString::fromUtf8(row.stored));
        // The opposite frame first, so that the conversion must set it.
        box.SetBorderStyle(1 - row.border);
        EXPECT_EQ(automation::ConvertBoxText(box.Index(), QString::fromUtf8(row.text)), QString::fromUtf8(row.expected))
            << row.stored;
        EXPECT_EQ(box.BorderStyle(), row.border) << row.stored;
        // The caller assigns the text, not the conversion.
        EXPECT_EQ(box.Text(), QString()) << row.stored;
    }
}

TEST_F(ConvertBoxText, LeavesTheFrameOfAnEmptyText) {
    boxes::TextBox& box = BoxOfType(QStringLiteral("7"));
    box.SetBorderStyle(0);
    EXPECT_EQ(automation::ConvertBoxText(box.Index(), QString()), QString());
    EXPECT_EQ(box.BorderStyle(), 0);
}

// A box the open format's document does not hold has no type to convert
// by, and no frame to set.
TEST_F(ConvertBoxText, ConvertsNothingWithoutACanvas) {
    boxes::TextBox& box = BoxOfType(QStringLiteral("104"));
    arrays.ShowContents(nullptr);
    box.SetBorderStyle(1);
    EXPECT_EQ(automation::ConvertBoxText(box.Index(), QStringLiteral("1234.5")), QStringLiteral("1234.5"));
    EXPECT_EQ(box.BorderStyle(), 1);
}

TEST_F(ConvertBoxText, AsksTheMenuWhetherChineseMonthsTakeAZero) {
    boxes::TextBox& box = BoxOfType(QStringLiteral("101"));
    EXPECT_EQ(automation::ConvertBoxText(box.Index(), QStringLiteral("5")), QStringLiteral("伍"));
    document::Open().SetOption(&document::MenuOptions::monthZero, true);
    EXPECT_EQ(automation::ConvertBoxText(box.Index(), QStringLiteral("5")), QStringLiteral("零伍"));
    document::Open().SetOption(&document::MenuOptions::monthZero, false);
    EXPECT_EQ(automation::ConvertBoxText(box.Index(), QStringLiteral("5")), QStringLiteral("伍"));
}

// The links and the statistics read a box's amount through its row's type.
TEST_F(ConvertBoxText, GetBoxNumberReadsCapitalsByTheRowsType) {
    boxes::TextBox& capitals = BoxOfType(QStringLiteral("103"));
    capitals.SetText(QStringLiteral("壹佰亿零伍仟元整"));
    EXPECT_EQ(automation::GetBoxNumber(capitals.Index()), QStringLiteral("10000005000"));
    boxes::TextBox& cells = BoxOfType(QStringLiteral("121.05"));
    cells.SetText(QStringLiteral("零零壹贰叁"));
    EXPECT_EQ(automation::GetBoxNumber(cells.Index()), QStringLiteral("123"));
    boxes::TextBox& plain = BoxOfType(QStringLiteral("0"));
    plain.SetText(QStringLiteral("壹元整"));
    EXPECT_EQ(automation::GetBoxNumber(plain.Index()), QStringLiteral("壹元整"));
}

// A stored value put back into a box (remembered contents, a history bill,
// a batch row) goes through the conversion.
TEST_F(ConvertBoxText, ConvertsStoredValuesPutBack) {
    boxes::TextBox& box = BoxOfType(QStringLiteral("7"));
    automation::SetOpenBoxValue(box.Index(), QStringLiteral("￥-1,234.56"));
    EXPECT_EQ(box.Text(), QStringLiteral("￥-1,234.56"));
    EXPECT_EQ(box.BorderStyle(), 1);
}

}  // namespace
