// The items of "内容框设置(&C)" on the main window: the selected boxes are
// lined up at the value the user confirms in millimetres, their labels go
// with them, and only the moved columns of their rows change. Ctrl+arrow's
// font step goes through column 12 and back to the control at the zoom.
#include "document/open_format.h"
#include "mainwin/mf.h"
#include "mainwin/designer/mf_align_menu.h"

#include "box_row_fixture.h"
#include "main_window_fixture.h"
#include "boxes/box_param_columns.h"
#include "boxes/shift_selected_font_size.h"
#include "designer/align_boxes.h"
#include "designer/box_properties.h"
#include "mainwin/designer/popup_menu_form.h"
#include "designer/selected_look.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/tell/input_box.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

namespace {

using mainwin::MF;

// A page of 200 x 100 mm in a frame 12000 twips wide: 60 canvas twips a
// millimetre, so every mm below is a whole number of twips.
constexpr double kScale = 60;

// Runs the menu items on a real main window with the millimetre prompt replaced. A test adds rows
// with AddRow, calls ReloadFormatCtls to get the controls, marks some with Select, snapshots the
// grid with Rows, queues answers and triggers an item. Afterwards it checks prompts and proposals,
// the controls' places in twips, and through ExpectRowsChangedOnly that no other cell of the grid
// was touched. Rows are in millimetres and controls in twips, so expected places are multiplied by
// kScale.
class AlignMenuTest : public mainwintest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        platform::SetInputBoxHandler([this](const QString& prompt, const QString& title, const QString& text) {
            prompts << prompt;
            Q_UNUSED(title);
            proposals << text;
            // With the queue used up, a null string is returned, the same as a cancel in the tests
            // below, so a prompt too many does not block the test.
            if (answers.empty())
                return QString();
            // Answers are served in the order they were queued, which matters for the common size:
            // it asks for the height first and the width second.
            const QString answer = answers.front();
            answers.pop_front();
            return answer;
        });
        MakeWindow();
        // This page size is what makes kScale 60; another size would shift every expected
        // position.
        SetPage(200, 100);
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        // The handler holds this fixture's address, so it must not outlive the test.
        platform::SetInputBoxHandler({});
    }

    // Places and sizes are in millimetres. Only a grid row is made here; the control appears with
    // the next ReloadFormatCtls.
    void AddRow(int kind, const QString& name, double x, double y, double w, double h,
                const QString& fSize = QStringLiteral("10.5")) {
        boxrows::AddBoxRow(mf->BoxParamGrid, kind, name, x, y, w, h, fSize);
    }

    // The selected look by the property each kind shows it with.
    static void Select(QWidget* box) {
        // The kind is read without a check, so the widget has to be one of the box controls.
        const int kind = *designer::BoxKindOf(box);
        bool written = false;
        switch (kind) {
        case 0: written = designer::WriteBoxProperty(box, designer::prop::kBackColor, designer::kSelectedLookColor); break;
        case 1: written = designer::WriteBoxProperty(box, designer::prop::kAppearance, designer::kFlatAppearance); break;
        case 3: written = designer::WriteBoxProperty(box, designer::kLineSelected, true); break;
        default: written = designer::WriteBoxProperty(box, designer::prop::kBorderStyle, designer::kFramedBorder); break;
        }
        ASSERT_TRUE(written);
        // Writing the look is not enough: the box must also count as selected to the designer's
        // own check, or a test would go on with a box the menu item passes over.
        ASSERT_TRUE(designer::IsCtlSelected(box));
    }

    // Copies every cell as text, so the snapshot stays as it was while the item changes the grid.
    std::vector<std::vector<QString>> Rows() const {
        std::vector<std::vector<QString>> rows;
        const boxes::BoxParamGrid& grid = mf->BoxParamGrid;
        for (int row = 0; row < grid.Rows(); ++row) {
            rows.emplace_back();
            for (int col = 0; col < grid.Cols(); ++col)
                rows.back().push_back(grid.TextMatrix(row, col));
        }
        return rows;
    }
    // The grid as before, but for the cells named: (row, col) -> text.
    void ExpectRowsChangedOnly(const std::vector<std::vector<QString>>& before,
                               const std::map<std::pair<int, int>, QString>& changed) const {
        const auto after = Rows();
        ASSERT_EQ(after.size(), before.size());
        for (size_t row = 0; row < after.size(); ++row) {
            for (size_t col = 0; col < after[row].size(); ++col) {
                // A cell not named in changed must equal its old text. The row count is checked
                // first, so a row added or lost is caught too.
                const auto it = changed.find({int(row), int(col)});
                SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
                EXPECT_EQ(after[row][col], it == changed.end() ? before[row][col] : it->second);
            }
        }
    }

    // The row is asked for by control, so the tests do not depend on where the grid puts it.
    static int Row(const QWidget* box) { return boxes::BoxParamGrid::RowOfBox(box); }

    QStringList prompts, proposals;
    std::deque<QString> answers;
};

// Three selected text boxes, one more not selected.
TEST_F(AlignMenuTest, LeftAlignProposesTheSmallestLeftAndTheLabelsFollow) {
    // 20.5 of the second row is the smallest left edge. The fourth box is never selected and must
    // stay at 90.
    AddRow(0, "甲", 30, 10, 40, 8);
    AddRow(0, "乙", 20.5, 30, 40, 8);
    AddRow(0, "丙", 55, 50, 40, 8);
    AddRow(0, "丁", 90, 70, 40, 8);
    mf->ReloadFormatCtls();
    for (int i = 1; i <= 3; ++i)
        Select(mf->TT.at(i));
    // Measured before the move: a label has to keep its distance from its box, not take the same
    // left edge.
    std::vector<double> labelOffsets;
    for (int i = 1; i <= 4; ++i)
        labelOffsets.push_back(mf->LL.at(i)->Left() - mf->TT.at(i)->Left());
    const auto before = Rows();

    answers = {QStringLiteral("20.5")};
    mf->mAlignLeft->trigger();

    EXPECT_EQ(prompts, QStringList{designer::kAlignPrompt});
    EXPECT_EQ(proposals, QStringList{QStringLiteral("20.5")});
    EXPECT_TRUE(messages.isEmpty());
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // 20.5 mm at 60 twips each is 1230.
        EXPECT_DOUBLE_EQ(mf->TT.at(i)->Left(), 20.5 * kScale);
        EXPECT_DOUBLE_EQ(mf->LL.at(i)->Left() - mf->TT.at(i)->Left(), labelOffsets[i - 1]);
    }
    EXPECT_DOUBLE_EQ(mf->TT.at(4)->Left(), 90 * kScale);
    // The second box already stood at 20.5, so only the first and third rows have a changed cell.
    ExpectRowsChangedOnly(before, {{{Row(mf->TT.at(1)), boxes::kColX}, "20.5"},
                                   {{Row(mf->TT.at(3)), boxes::kColX}, "20.5"}});
}

// Each edge, with boxes of every kind that takes part, a line among them.
TEST_F(AlignMenuTest, EachEdgeLinesUpTheSelectedBoxesButNeverALine) {
    struct Case {
        const char* what;
        QAction* MF::*item;
        QString proposal;
        QString answer;
        // Right and bottom are checked through Left and Top as well, with farEdge telling the loop
        // to take the size off first.
        double (boxes::BoxFace::*edge)() const;
        bool farEdge;  // the edge is place + size
        int col;
    };
    // The proposals come from the rows below without the line. The smallest top is 10 and the
    // smallest left 15; the picture gives the furthest right, 100 + 40 = 140, and the lowest
    // bottom, 45 + 40 = 85. Counting the line, which starts at 5 and 95, would have changed the
    // left and the bottom.
    const Case cases[] = {
        {"top", &MF::mAlignTop, "10", "12", &boxes::BoxFace::Top, false, boxes::kColY},
        {"left", &MF::mAlignLeft, "15", "16", &boxes::BoxFace::Left, false, boxes::kColX},
        {"right", &MF::mAlignRight, "140", "150", &boxes::BoxFace::Left, true, boxes::kColX},
        {"bottom", &MF::mAlighBottom, "85", "90", &boxes::BoxFace::Top, true, boxes::kColY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has moved the boxes, so each one lays out the grid and builds the page
        // anew.
        mf->BoxParamGrid.LayOut();
        AddRow(0, "文本", 20, 10, 40, 8);
        AddRow(1, "勾选", 15, 40, 10, 5);
        AddRow(2, "图片", 100, 45, 40, 40);
        AddRow(3, "线条", 5, 95, 195, 95);
        AddRow(4, "标签", 60, 20, 30, 6);
        mf->ReloadFormatCtls();
        // Keys run by kind: 1 for the text box, 1001, 2001 and 4001 for check box, picture and
        // label. The line at 3001 is selected along with them but kept out of this list, as it
        // must not move.
        std::vector<boxes::BoxFace*> faces = {mf->TT.at(1), mf->CC.at(1001), mf->II.at(2001), mf->LB.at(4001)};
        for (QWidget* box : std::vector<QWidget*>{mf->TT.at(1), mf->CC.at(1001), mf->II.at(2001), mf->LN.at(3001),
                                                  mf->LB.at(4001)})
            Select(box);
        const auto before = Rows();
        const double lineX1 = mf->LN.at(3001)->X1();
        prompts.clear();
        proposals.clear();
        answers = {c.answer};

        (mf->*c.item)->trigger();

        EXPECT_EQ(proposals, QStringList{c.proposal});
        const double wanted = c.answer.toDouble() * kScale;
        std::map<std::pair<int, int>, QString> changed;
        for (boxes::BoxFace* face : faces) {
            // Taken from the control and not from the row, because a check box on screen has a
            // size of its own.
            const double size = c.col == boxes::kColX ? face->Width() : face->Height();
            // For the right edge at 150 mm the text box, 40 mm wide, has to start at 110.
            const double place = c.farEdge ? wanted - size : wanted;
            EXPECT_DOUBLE_EQ((face->*c.edge)(), place);
            const QString mm = QString::number(place / kScale);
            // A BoxFace is not itself a QWidget type, so the way to the widget goes through a
            // dynamic_cast.
            const int row = Row(dynamic_cast<QWidget*>(face));
            // A cell that already reads the wanted value is not listed as changed.
            if (before[row][c.col] != mm)
                changed[{row, c.col}] = mm;
        }
        // A check box shows a size of its own, not its row's; moved, its
        // row keeps its stored size and font.
        EXPECT_DOUBLE_EQ(mf->LN.at(3001)->X1(), lineX1);
        ExpectRowsChangedOnly(before, changed);
    }
}

// A box whose left edge would become negative stops at the canvas's edge.
TEST_F(AlignMenuTest, RightAlignStopsAWideBoxAtTheCanvasLeftEdge) {
    AddRow(0, "窄", 10, 10, 30, 8);
    AddRow(0, "宽", 60, 30, 100, 8);
    mf->ReloadFormatCtls();
    Select(mf->TT.at(1));
    Select(mf->TT.at(2));
    // At 50 mm the narrow box starts at 50 - 30 = 20. The wide one would start at 50 - 100 = -50
    // and is held at 0, in its row as well. The proposal of 160 is the wide box's right edge, 60 +
    // 100.
    answers = {QStringLiteral("50")};
    mf->mAlignRight->trigger();
    EXPECT_EQ(proposals, QStringList{QStringLiteral("160")});
    EXPECT_DOUBLE_EQ(mf->TT.at(1)->Left(), 20 * kScale);
    EXPECT_DOUBLE_EQ(mf->TT.at(2)->Left(), 0);
    EXPECT_EQ(mf->BoxParamGrid.TextMatrix(Row(mf->TT.at(2)), boxes::kColX), "0");
}

// Height first, then width; a check box takes neither.
TEST_F(AlignMenuTest, SameSizeAsksTheLargestHeightThenTheLargestWidth) {
    AddRow(0, "甲", 10, 10, 45.25, 8);
    AddRow(0, "乙", 10, 30, 30, 12.5);
    AddRow(1, "勾", 10, 60, 10, 5);
    mf->ReloadFormatCtls();
    Select(mf->TT.at(1));
    Select(mf->TT.at(2));
    Select(mf->CC.at(1001));
    const auto before = Rows();
    // Read from the control, since the size a check box shows differs from its row's 10 x 5.
    const double checkWidth = mf->CC.at(1001)->Width();
    const double checkHeight = mf->CC.at(1001)->Height();
    answers = {QStringLiteral("10"), QStringLiteral("50")};
    mf->mAlignSize->trigger();
    // Each proposal is the largest value on its own: the height 12.5 comes from the second box,
    // the width 45.25 from the first.
    EXPECT_EQ(proposals, (QStringList{QStringLiteral("12.5"), QStringLiteral("45.25")}));
    for (int i = 1; i <= 2; ++i) {
        EXPECT_DOUBLE_EQ(mf->TT.at(i)->Width(), 50 * kScale);
        EXPECT_DOUBLE_EQ(mf->TT.at(i)->Height(), 10 * kScale);
    }
    EXPECT_DOUBLE_EQ(mf->CC.at(1001)->Width(), checkWidth);
    EXPECT_DOUBLE_EQ(mf->CC.at(1001)->Height(), checkHeight);
    ExpectRowsChangedOnly(before, {{{Row(mf->TT.at(1)), boxes::kColW}, "50"},
                                   {{Row(mf->TT.at(1)), boxes::kColH}, "10"},
                                   {{Row(mf->TT.at(2)), boxes::kColW}, "50"},
                                   {{Row(mf->TT.at(2)), boxes::kColH}, "10"}});
}

TEST_F(AlignMenuTest, NoSelectedBoxThatTakesPartIsToldOnceAndNothingIsAsked) {
    struct Case {
        const char* what;
        QAction* MF::*item;
    };
    const Case cases[] = {
        {"common width of a check box and a line", &MF::mAlighWidth},
        {"common size of a check box and a line", &MF::mAlignSize},
    };
    AddRow(1, "勾", 10, 60, 10, 5);
    AddRow(3, "线条", 5, 95, 195, 95);
    // A box that could take part is on the page but not selected, so the message has to come from
    // the selection and not from an empty page.
    AddRow(0, "文本", 20, 10, 40, 8);  // not selected
    mf->ReloadFormatCtls();
    Select(mf->CC.at(1001));
    Select(mf->LN.at(3001));
    const auto before = Rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        prompts.clear();
        (mf->*c.item)->trigger();
        // Exactly one message, also for the common size, which must not complain once for the
        // height and again for the width.
        EXPECT_EQ(messages, QStringList{designer::kAlignNothingSelected});
        EXPECT_TRUE(prompts.isEmpty());
        ExpectRowsChangedOnly(before, {});
    }
}

// An answer that is no number, a size of 0 or less: told, nothing moves. A
// cancel or an empty answer: nothing moves and nothing is said.
TEST_F(AlignMenuTest, AnAnswerThatCannotBeTakenMovesNothing) {
    struct Case {
        const char* what;
        QAction* MF::*item;
        QString answer;
        QStringList messages;
    };
    // Zero and negative numbers are refused for the size items. For the common size, a refused or
    // cancelled height has to end the whole item before the width is asked.
    const Case cases[] = {
        {"no number", &MF::mAlignLeft, "abc", {designer::kAlignNotANumber}},
        {"number with a tail", &MF::mAlignTop, "12mm", {designer::kAlignNotANumber}},
        {"width 0", &MF::mAlighWidth, "0", {designer::kAlignSizeNotPositive}},
        {"negative height", &MF::mAlighHight, "-5", {designer::kAlignSizeNotPositive}},
        {"height refused ends the common size", &MF::mAlignSize, "0", {designer::kAlignSizeNotPositive}},
        {"cancelled", &MF::mAlignLeft, QString(), {}},
        {"blanks only", &MF::mAlignRight, "   ", {}},
        {"cancelled height ends the common size", &MF::mAlignSize, QString(), {}},
    };
    AddRow(0, "甲", 30, 10, 40, 8);
    AddRow(2, "乙", 60, 40, 30, 30);
    mf->ReloadFormatCtls();
    Select(mf->TT.at(1));
    Select(mf->II.at(2001));
    const auto before = Rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        prompts.clear();
        // The spare 20 waits for a prompt that must not come. If the common size went on to the
        // width after a bad height, it would take this answer, raise the prompt count to 2 and
        // make the boxes 20 mm wide.
        answers = {c.answer, QStringLiteral("20")};
        (mf->*c.item)->trigger();
        EXPECT_EQ(prompts.size(), 1);
        EXPECT_EQ(messages, c.messages);
        EXPECT_DOUBLE_EQ(mf->TT.at(1)->Left(), 30 * kScale);
        EXPECT_DOUBLE_EQ(mf->II.at(2001)->Width(), 30 * kScale);
        ExpectRowsChangedOnly(before, {});
    }
}

// Ctrl+Right on a size-9 box: 9.5 in column 12, 9.5 x `ZoomRatio` on the
// control; down steps stop at 1 pt; boxes not selected keep theirs.
TEST_F(AlignMenuTest, FontSizeStepsThroughTheRowAtTheZoom) {
    // The step is added to the zoom, which goes from 1 to 1.1. A zoom other than 1 is needed to
    // tell the size in the row from the size on the control.
    mf->ZoomPage(0.1);
    const double zoom = mf->PG->Geometry().ZoomRatio();
    ASSERT_NEAR(zoom, 1.1, 1e-12);
    AddRow(0, "甲", 10, 10, 40, 8, "9");
    AddRow(0, "乙", 10, 30, 40, 8, "1.5");
    AddRow(0, "丙", 10, 50, 40, 8, "9");
    mf->ReloadFormatCtls();
    Select(mf->TT.at(1));
    Select(mf->TT.at(2));
    // Reads the cell afresh at each call, so the same lambda serves before and after every step.
    const auto cell = [&](int i) { return mf->BoxParamGrid.TextMatrix(Row(mf->TT.at(i)), boxes::kColFSize); };

    // One step is half a point: 9 becomes 9.5 and 1.5 becomes 2. The control shows 9.5 x 1.1 =
    // 10.45, while the row keeps the size without zoom.
    boxes::ShiftSelectedFontSize(mf->Boxes, boxes::kFontSizeStep);
    EXPECT_EQ(cell(1), "9.5");
    EXPECT_NEAR(mf->TT.at(1)->FontSize(), 9.5 * zoom, 0.01);
    EXPECT_EQ(cell(2), "2");
    EXPECT_EQ(cell(3), "9");

    struct Step {
        QString first, second;
    };
    // Down from 9.5 and 2. The second box reaches 1 at the second step and stays there, while the
    // first goes on to 7.5: the stop holds for each box by itself and does not end the step for
    // the others.
    const Step steps[] = {{"9", "1.5"}, {"8.5", "1"}, {"8", "1"}, {"7.5", "1"}};
    for (const Step& step : steps) {
        boxes::ShiftSelectedFontSize(mf->Boxes, -boxes::kFontSizeStep);
        EXPECT_EQ(cell(1), step.first);
        EXPECT_EQ(cell(2), step.second);
    }
    // After the last step the controls show 7.5, 1 and the untouched 9, each times 1.1: 8.25, 1.1
    // and 9.9. The tolerance leaves room for rounding in the font.
    EXPECT_NEAR(mf->TT.at(1)->FontSize(), 7.5 * zoom, 0.01);
    EXPECT_NEAR(mf->TT.at(2)->FontSize(), 1 * zoom, 0.01);
    EXPECT_NEAR(mf->TT.at(3)->FontSize(), 9 * zoom, 0.01);
}

}  // namespace
