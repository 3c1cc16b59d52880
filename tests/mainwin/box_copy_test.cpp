// "复制内容框": copies of the selected boxes and the box under the menu.
#include "box_menu_fixture.h"

#include "boxes/box_kind.h"
#include "boxes/canvas_scale.h"
#include "designer/selected_look.h"
#include "platform/tell/input_box.h"

namespace {

using namespace boxmenu;

// Runs the copy command from the box menu and compares the parameter grid and the canvas before
// and after it. SetUp opens three text boxes, a line and a label; a test selects some of them,
// sets the reply to the count question with Answer, then calls Choose with the box under the menu,
// which is copied along with the selection. Answer has to come before Choose, because the question
// is asked while the command runs.
class BoxCopyTest : public BoxMenuTest {
protected:
    void SetUp() override {
        BoxMenuTest::SetUp();
        Open({{boxes::kTextBox, QStringLiteral("金额"), 1, 100, 50, 40, 8},
              {boxes::kTextBox, QString(), 1, 100, 70, 40, 8},
              {boxes::kTextBox, QStringLiteral("A007"), 1, 100, 90, 40, 8},
              {boxes::kLineBox, QStringLiteral("线条"), 0, 60, 120, 180, 120},
              {boxes::kLabelBox, QStringLiteral("标题3"), 0, 60, 30, 40, 8}});
        // Box 2 has no label, so its text is what its copies carry in the kColMem column; copies
        // of the labelled box 1 have that column empty.
        mf->TT.at(2)->SetText(QStringLiteral("收款人"));
        scale = *boxes::CanvasScaleOf(mf->Boxes).screenScale;
    }
    void TearDown() override {
        platform::SetInputBoxHandler({});
        BoxMenuTest::TearDown();
    }
    void Answer(const QString& answer) {
        platform::SetInputBoxHandler([this, answer](const QString& prompt, const QString&, const QString& prefill) {
            // Prompt and prefill are kept as one string, so the expected "：=1" means that 1 was
            // offered as the count.
            asked << prompt + QLatin1Char('=') + prefill;
            return answer;
        });
    }
    QStringList Selected() const {
        QStringList names;
        // Indices start at kind * 1000 + 1, so text boxes run from 1 and lines from 3001; the
        // result is ordered by kind, then index.
        for (int kind = 0; kind < boxes::kBoxKindCount; ++kind)
            for (int index = kind * 1000 + 1; index <= mf->Boxes.LastCtlIndex(kind); ++index)
                if (designer::IsCtlSelected(mf->Boxes.GetCtlByIndex(index)))
                    names << QString::number(index);
        return names;
    }
    // Twips per millimetre; dividing a distance in twips by it gives the millimetres the grid rows
    // hold.
    double scale = 0;
    QStringList asked;
};

TEST_F(BoxCopyTest, CopiesStepUpAndLeftWithTheirLabelsCountedOn) {
    Select(mf->TT.at(2));
    Select(mf->LN.at(3001));
    Select(mf->LB.at(4001));
    Answer(QStringLiteral("2"));
    Choose("mCopyCtl", mf->TT.at(1));
    EXPECT_EQ(asked, QStringList{QStringLiteral("请输入要复制输入框个数：=1")});
    // Three boxes plus two copies each of boxes 1 and 2.
    ASSERT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 7);
    // Kind by kind, the highest box first: 2 then 1; then the line, the
    // label. A text box stands on whole pixels: its copy may sit up to a
    // pixel (15 twips) from the exact step.
    struct Copy {
        const char* label;
        const char* mem;
        double x, y;  // the source's place, mm
        int k;
        bool onPixels;
    };
    // Only the text box label is counted on: 金额 has no number and becomes 金额1 and 金额2, while the
    // label box keeps 标题3 in both copies. An empty label stays empty.
    const Copy expected[] = {
        {"", "收款人", 100, 70, 1, true}, {"", "收款人", 100, 70, 2, true},
        {"金额1", "", 100, 50, 1, true},  {"金额2", "", 100, 50, 2, true},
        {"线条", "", 60, 120, 1, false},   {"线条", "", 60, 120, 2, false},
        {"标题3", "", 60, 30, 1, false},   {"标题3", "", 60, 30, 2, false},
    };
    ASSERT_EQ(Grid().Rows() - Grid().FixedRows(), 5 + 8);
    for (int i = 0; i < 8; ++i) {
        const Copy& c = expected[i];
        const int row = Grid().FixedRows() + 5 + i;
        SCOPED_TRACE(row);
        EXPECT_EQ(Grid().TextMatrix(row, boxes::kColLBL), QString::fromUtf8(c.label));
        EXPECT_EQ(Grid().TextMatrix(row, boxes::kColMem), QString::fromUtf8(c.mem));
        // Rows hold thousandths of a millimetre.
        const double d = 200.0 * c.k / scale, slack = c.onPixels ? 15.0 / scale : 0.0006;
        // Copy k stands 200 * k twips left of and above its source, so the second is 400 twips
        // away. The slack of 0.0006 mm just covers rounding to thousandths, which can be off by
        // 0.0005.
        EXPECT_NEAR(Grid().TextMatrix(row, boxes::kColX).toDouble(), c.x - d, slack);
        EXPECT_NEAR(Grid().TextMatrix(row, boxes::kColY).toDouble(), c.y - d, slack);
    }
    // The fixed text's copies stay fixed texts with its text.
    for (int index : {4, 5}) {
        EXPECT_EQ(mf->TT.at(index)->Text(), QStringLiteral("收款人"));
        EXPECT_EQ(Cell(mf->TT.at(index), boxes::kColMem), QStringLiteral("收款人"));
    }
    // The selection moves from the sources to the copies. Text boxes 4 and 5 come from box 2, 6
    // and 7 from box 1.
    EXPECT_EQ(Selected(), QStringList({"4", "5", "6", "7", "3002", "3003", "4002", "4003"}));
}

TEST_F(BoxCopyTest, LabelsFollowTheirOwnNumber) {
    Answer(QStringLiteral("1"));
    Choose("mCopyCtl", mf->TT.at(3));
    ASSERT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 4);
    // The trailing digits are read as a number, so 007 counts on to 8 and the leading zeros are
    // lost.
    EXPECT_EQ(Cell(mf->TT.at(4), boxes::kColLBL), QStringLiteral("A8"));
    EXPECT_EQ(mf->Boxes.NameLabelOf(mf->TT.at(4))->Caption(), QStringLiteral("A8"));
}

TEST_F(BoxCopyTest, NoCopiesOnlyDeselects) {
    // A null string, an empty one, zero, a negative number and a fraction below one all leave the
    // rows alone, but the selection is still cleared.
    for (const QString& answer : {QString(), QStringLiteral(""), QStringLiteral("0"), QStringLiteral("-2"),
                                  QStringLiteral("0.5")}) {
        SCOPED_TRACE(answer.toStdString());
        Select(mf->TT.at(2));
        Select(mf->LN.at(3001));
        const QStringList rows = Rows({boxes::kColID, boxes::kColLBL});
        Answer(answer);
        Choose("mCopyCtl", mf->TT.at(1));
        EXPECT_EQ(Rows({boxes::kColID, boxes::kColLBL}), rows);
        EXPECT_TRUE(Selected().isEmpty());
    }
}

TEST_F(BoxCopyTest, CopiesBeyondTheKindsLimitAreRefusedWhole) {
    struct Case {
        const char* answer;
        bool refused;
    };
    // Three text boxes: two sources may add 498 copies each, not 499.
    const Case cases[] = {{"499", true}, {"1e9", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Select(mf->TT.at(2));
        const QStringList rows = Rows({boxes::kColID, boxes::kColLBL});
        messages.clear();
        Answer(QString::fromUtf8(c.answer));
        Choose("mCopyCtl", mf->TT.at(1));
        // No copies are made up to the limit: the rows stay as they were.
        EXPECT_EQ(Rows({boxes::kColID, boxes::kColLBL}), rows);
        EXPECT_EQ(messages, QStringList{QStringLiteral("每种输入框最多999个！")});
        EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 3);
    }
}

}  // namespace
