// The open format's bill is read from the document alone: rows, contents,
// page and options, with no window and no box widget.
#include "printing/open_bill_page.h"

#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "document/open_format.h"
#include "platform/runtime/vb_runtime.h"
#include "support/document_rows.h"

#include <gtest/gtest.h>

namespace {

// The tests build their bill in the document that document::Open() returns, with rows from the
// fixture's own grid, and then read it back through the printing functions.
class OpenBillPage : public ::testing::Test {
protected:
    // The open document outlives the fixture, so boxes, page size and offsets left here would show
    // up in the next test's bill.
    void TearDown() override {
        document::Open().Boxes().Clear();
        document::Open().SetPageSize(QString(), QString());
        document::Open().SetOffsets(QString(), QString());
    }

    // A box of kind with its row (label text lbl) and content, registered
    // as the canvas registers the boxes it makes.
    qint32 AddBox(int kind, const QString& lbl, const QString& content) {
        // The row holds the box's kind and label text, while its content goes into BoxContents;
        // the index ties the two together.
        const int row = rows.grid.AppendNewBoxRow();
        rows.grid.SetTextMatrix(row, boxes::kColClas, platform::NumText(kind));
        rows.grid.SetTextMatrix(row, boxes::kColLBL, lbl);
        document::BoxContents& contents = document::Open().Boxes();
        // Count is read before Add, so the new box gets the next number of its kind: the second
        // box of kind k becomes k × 1000 + 2.
        const qint32 index = kind * 1000 + contents.Count(kind) + 1;
        contents.Add(index);
        contents.SetRow(index, row);
        contents.SetContent(index, content);
        return index;
    }

    // AddBox appends to this grid; GoogleTest builds a new fixture for each test, so each starts
    // with its own.
    testsupport::DocumentRows rows;
};

TEST_F(OpenBillPage, GathersTheBoxesKindByKindWithWhatTheyHold) {
    // Made out of kind order: the bill lists them by kind, then by index.
    AddBox(boxes::kLabelBox, QStringLiteral("标题"), QString());
    // The line break inside the content must come through to the page unchanged.
    AddBox(boxes::kTextBox, QStringLiteral("户名"), QStringLiteral("张三\r\n李四"));
    AddBox(boxes::kCheckBox, QStringLiteral("现金"), QStringLiteral("1"));
    AddBox(boxes::kCheckBox, QStringLiteral("转账"), QStringLiteral("2"));
    AddBox(boxes::kPictureBox, QStringLiteral("码"), QStringLiteral("ABC123"));
    AddBox(boxes::kTextBox, QStringLiteral("金额"), QString());
    document::Open().SetPageSize(QStringLiteral("210"), QStringLiteral("99.5"));
    document::Open().SetOffsets(QString(), QStringLiteral("12.5"));

    printing::BillPage page = printing::OpenBillPage();
    EXPECT_EQ(page.widthMm, 210);
    EXPECT_EQ(page.heightMm, 99.5);
    EXPECT_EQ(page.offsetXMm, 10) << "a blank offset moves nothing";
    EXPECT_EQ(page.offsetYMm, 12.5);
    // Stops a wrong count before the loop below indexes the six expected entries.
    ASSERT_EQ(page.boxes.size(), 6u);
    for (const printing::BillBox& box : page.boxes)
        EXPECT_TRUE(box.content.isEmpty()) << "contents come with FillOpenBillContents";

    printing::FillOpenBillContents(page);
    // Text boxes come first, then check boxes, pictures and labels, although the label was made
    // first. A check box holding "1" prints a tick, and a label prints its own text because its
    // content is empty.
    const struct {
        int kind;
        const char* lbl;
        const char* content;
    } expected[] = {
        {boxes::kTextBox, "户名", "张三\r\n李四"},
        {boxes::kTextBox, "金额", ""},
        {boxes::kCheckBox, "现金", "√"},
        {boxes::kCheckBox, "转账", ""},  // greyed prints nothing
        {boxes::kPictureBox, "码", "ABC123"},
        {boxes::kLabelBox, "标题", "标题"},
    };
    for (std::size_t i = 0; i < page.boxes.size(); ++i) {
        EXPECT_EQ(page.boxes[i].kind, expected[i].kind) << i;
        EXPECT_EQ(page.boxes[i].cells.value(boxes::kColLBL), QString::fromUtf8(expected[i].lbl)) << i;
        EXPECT_EQ(page.boxes[i].content, QString::fromUtf8(expected[i].content)) << i;
    }
}

// The same page is filled twice without calling OpenBillPage again: the second fill must read the
// document anew and replace the old content, not keep or extend it.
TEST_F(OpenBillPage, AContentChangedInTheDocumentIsWhatTheNextRecordPrints) {
    const qint32 index = AddBox(boxes::kTextBox, QStringLiteral("户名"), QStringLiteral("甲"));
    printing::BillPage page = printing::OpenBillPage();
    printing::FillOpenBillContents(page);
    EXPECT_EQ(page.boxes.at(0).content, QStringLiteral("甲"));
    document::Open().Boxes().SetContent(index, QStringLiteral("乙"));
    printing::FillOpenBillContents(page);
    EXPECT_EQ(page.boxes.at(0).content, QStringLiteral("乙"));
}

}  // namespace
