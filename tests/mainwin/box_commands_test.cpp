// Deleting boxes on the main window: `DeleteRowsCtl` over the rows chosen
// in the box parameter grid and `DeleteSelectedCtl` over the selected
// boxes and the one under the menu; both ask first, rebuild the canvas and
// give the remaining boxes what the format remembers.
#include "open_format_fixture.h"

#include "boxes/box_param_columns.h"
#include "designer/selected_look.h"

#include <QCheckBox>
#include <QLabel>

namespace {

using namespace openfmt;

// Checks which boxes and grid rows survive a deletion, and which values the rebuilt boxes then
// hold. SetUp stores values for three of five boxes, opens the format, then types different
// values, so a rebuilt box shows its remembered value and an untouched one its typed value. The
// yes/no handler records the question and returns `answer`, which a test sets before it calls a
// delete command. Surviving rows are identified by the stored ids in `ids`, because box indices
// move up after a deletion.
const QString kFormat = QStringLiteral("删框单");

class BoxCommandsTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        platform::SetAskYesNoHandler([this](const QString& question) {
            questions << question;
            return answer;
        });
        // Rows 2-4 text boxes, 5 a check box, 6 a label.
        std::vector<BoxRecord> boxes = TextBoxes(3);
        boxes.push_back({1, QStringLiteral("加急"), 1, 10, 60, 5, 5});
        boxes.push_back({4, QStringLiteral("标题"), 0, 60, 2, 40, 8});
        // The ids come back in the order of `boxes`: 0-2 are the text boxes, 3 the check box, 4
        // the label. Nothing is remembered for ids[1], so text box 2 comes back empty from a
        // rebuild.
        ids = WriteFormat(kFormat, boxes, {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        Remember(kFormat, ids[0], QStringLiteral("记一"));
        Remember(kFormat, ids[2], QStringLiteral("记三"));
        Remember(kFormat, ids[3], QStringLiteral("1"));
        // Must precede Start, which opens the format named here; the assertion below stops the
        // test if it did not.
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
        // Typed since the opening.
        mf->TT.at(1)->SetText(QStringLiteral("打一"));
        mf->TT.at(2)->SetText(QStringLiteral("打二"));
        mf->TT.at(3)->SetText(QStringLiteral("打三"));
        // The opposite of the remembered 1, so a refilled check box can be told from an untouched
        // one.
        mf->CC.at(1001)->SetValue(0);
    }
    void TearDown() override {
        // The handler captures this fixture, so it must not outlive it.
        platform::SetAskYesNoHandler({});
        OpenFormatTest::TearDown();
    }

    QStringList RowIDs() const {
        QStringList result;
        for (int row = mf->BoxParamGrid.FixedRows(); row < mf->BoxParamGrid.Rows(); ++row)
            result << mf->BoxParamGrid.TextMatrix(row, boxes::kColID);
        return result;
    }
    QString Id(int i) const { return QString::number(ids[i]); }
    QStringList Texts() const {
        QStringList texts;
        for (int i = 1; i <= mf->Boxes.BoxCounts(boxes::kTextBox); ++i)
            texts << mf->TT.at(i)->Text();
        return texts;
    }
    void ChooseRows(int row, int rowSel) {
        mf->BoxParamGrid.SetRow(row);
        mf->BoxParamGrid.SetRowSel(rowSel);
    }

    std::vector<qint64> ids;
    QStringList questions;
    // Yes by default; a test for No has to set it before the command runs.
    bool answer = true;
};

TEST_F(BoxCommandsTest, DeleteRowsCtlAsksWithTheRunningNumbersInEitherOrder) {
    // Grid rows 3 and 4 hold running numbers 2 and 3, as row 2 is the first box. Choosing upwards,
    // 4 then 3, must give the same question with the smaller number first.
    for (const auto& [row, rowSel] : {std::pair(3, 4), std::pair(4, 3)}) {
        questions.clear();
        answer = false;
        ChooseRows(row, rowSel);
        mf->DeleteRowsCtl(mf->BoxParamGrid, true);
        EXPECT_EQ(questions, QStringList{"您确定要删除第2行至第3行对应的输入框？"});
        EXPECT_EQ(RowIDs().size(), 5) << "No keeps every box";
        EXPECT_EQ(Texts(), QStringList({"打一", "打二", "打三"}));
    }
}

TEST_F(BoxCommandsTest, DeleteRowsCtlRemovesTheRowsAndRefillsWhatIsRemembered) {
    ChooseRows(4, 3);
    mf->DeleteRowsCtl(mf->BoxParamGrid, true);
    EXPECT_EQ(RowIDs(), QStringList({Id(0), Id(3), Id(4)}));
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 1);
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kCheckBox), 1);
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kLabelBox), 1);
    // Text box 1 was not deleted, yet it shows 记一 instead of 打一, since the whole canvas is
    // rebuilt.
    EXPECT_EQ(Texts(), QStringList{"记一"}) << "what was typed since the opening is gone";
    EXPECT_EQ(mf->CC.at(1001)->Value(), 1);
    // The boxes are their rows again.
    EXPECT_EQ(mf->CC.at(1001)->Tag(), "3");
    EXPECT_EQ(Remembered(kFormat, ids[2]), QStringLiteral("记三")) << "nothing stored changes";
}

TEST_F(BoxCommandsTest, DeleteRowsCtlWithoutQuestionOrWithoutRows) {
    ChooseRows(2, mf->BoxParamGrid.Rows() - 1);
    mf->DeleteRowsCtl(mf->BoxParamGrid, false);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(RowIDs().isEmpty());
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(mf->Boxes.BoxCounts(kind), 0);

    mf->DeleteRowsCtl(mf->BoxParamGrid, true);
    EXPECT_TRUE(questions.isEmpty()) << "an empty grid asks nothing";
}

TEST_F(BoxCommandsTest, DeleteSelectedCtlTakesTheSelectionAndTheCurrentBoxOnce) {
    // A text box counts as selected by its back colour, a check box by its flat appearance. Text
    // box 1 is both selected and the current box, so it must be removed only once.
    mf->TT.at(1)->SetBackColor(designer::kSelectedLookColor);
    mf->CC.at(1001)->SetAppearance(designer::kFlatAppearance);

    answer = false;
    mf->DeleteSelectedCtl(mf->TT.at(1));
    EXPECT_EQ(questions, QStringList{"您确定要删除选定的输入框和当前输入框？"});
    EXPECT_EQ(RowIDs().size(), 5);

    answer = true;
    mf->DeleteSelectedCtl(mf->TT.at(1));
    EXPECT_EQ(RowIDs(), QStringList({Id(1), Id(2), Id(4)}));
    // The former boxes 2 and 3 are now 1 and 2: the first has nothing remembered, the second gets
    // 记三.
    EXPECT_EQ(Texts(), QStringList({"", "记三"}));
    EXPECT_TRUE(mf->PG->isVisible());
    EXPECT_FALSE(designer::IsCtlSelected(mf->TT.at(1))) << "the new boxes are not selected";
}

TEST_F(BoxCommandsTest, DeleteSelectedCtlWithoutSelectionTakesTheCurrentBox) {
    mf->DeleteSelectedCtl(mf->LB.at(4001));
    EXPECT_EQ(RowIDs(), QStringList({Id(0), Id(1), Id(2), Id(3)}));
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kLabelBox), 0);
    EXPECT_EQ(Texts(), QStringList({"记一", "", "记三"}));
}

}  // namespace
