// `AddCtl` and `AskCtlClas`: one new box with its own row, at its
// template's place or at a point of the canvas; the kind asked of the user.
#include "boxes/add_ctl.h"

#include "row_canvas_fixture.h"

#include "boxes/box_index.h"
#include "mainwin/store/sel_format.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using namespace boxes;
using rowtest::RowCanvas;

// Adds the counting and unit helpers to the row canvas fixture. AddCtl is expected to add both a
// box and a grid row, so the tests check the two sides separately.
class AddCtlTest : public RowCanvas {
protected:
    int DataRows() const { return grid.Rows() - grid.FixedRows(); }
    // The counts are returned by value, so a snapshot taken before a call can be compared with a
    // later one for all five kinds in one EXPECT_EQ.
    std::array<int, 5> Counts() const {
        std::array<int, 5> counts{};
        for (int kind = 0; kind < 5; ++kind)
            counts[kind] = arrays.BoxCounts(kind);
        return counts;
    }
    // The grid holds positions as millimetre text, and unzoomed a millimetre is 50 twips: a cell
    // of "60" reads back as 3000.
    double RowTwips(const QWidget* box, int col) const {
        return platform::CDbl(grid.TextMatrix(BoxParamGrid::RowOfBox(box), col)) * 50;
    }
};

// The top-left corner of a box, a line's start point.
QPointF Corner(const QWidget* box) {
    // A line has its own end points, so it is tried first. A box of another kind has to be a
    // BoxFace, since the result of the cast below is used straight away.
    if (const auto* line = qobject_cast<const LineBox*>(box))
        return {line->X1(), line->Y1()};
    const auto* face = dynamic_cast<const BoxFace*>(box);
    return {face->Left(), face->Top()};
}

// The user answers the kind chooser once it waits: the item picked (its
// place in the list) and OK, or Cancel for -1.
void AnswerChooser(int item) {
    // A zero timer runs when an event loop next turns, here the one of the waiting chooser. So
    // AnswerChooser has to be called before the call that opens it, and item is captured by value
    // because this function has returned by then.
    QTimer::singleShot(0, [item] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* chooser = dynamic_cast<store::SelFormat*>(window);
            if (!chooser || !chooser->isVisible())
                continue;
            EXPECT_EQ(chooser->windowTitle(), "请选择要添加的输入框类型");
            if (item < 0) {
                chooser->Answer(1);
            } else {
                // The item is set before the answer is given, as Answer(0) stands for OK and takes
                // the choice as it is; Answer(1) is Cancel.
                chooser->Combo()->setCurrentIndex(item);
                chooser->Answer(0);
            }
            // One answer a call: returning here also skips the failure below, which is reached
            // when no visible chooser was found.
            return;
        }
        ADD_FAILURE() << "no chooser open";
    });
}

TEST_F(AddCtlTest, AtTheOriginEachKindKeepsItsTemplatesPlace) {
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        const int rowsBefore = DataRows();
        // AddCtl takes the kind by reference and may write it, so each turn passes its own
        // variable and then checks that a given kind came back unchanged.
        qint16 asked = qint16(kind);
        QWidget* box = AddCtl(arrays, asked, 0, 0);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(asked, kind);
        EXPECT_EQ(DataRows(), rowsBefore + 1);
        EXPECT_EQ(arrays.BoxCounts(kind), 1);
        EXPECT_EQ(BoxParamGrid::RowOfBox(box), grid.Rows() - 1) << "the new last row";
        // The point 0,0 counts as no point given, so the box stays at its template's corner. One
        // coordinate other than zero is enough to make it a point, as the cases 1,0 and 0,1234 of
        // the next test show.
        EXPECT_EQ(Corner(box), Corner(arrays.ArrayOf(kind).at(TemplateIndex(kind))));
    }
}

TEST_F(AddCtlTest, AtAPointTheCornerGoesThereAndIntoTheRow) {
    struct Case {
        int kind;
        qint32 x, y;
        QPointF corner;
    };
    // The last case gives the canvas size: 8500 + 1500 = 10000 across and 4700 + 300 = 5000 down.
    // A corner at 9900,4900 would put the box over both edges, so it is moved back.
    const Case cases[] = {
        {kTextBox, 3000, 2000, {3000, 2000}},
        {kCheckBox, 1, 0, {1, 0}},
        {kPictureBox, 0, 1234, {0, 1234}},
        {kLabelBox, 4000, 100, {4000, 100}},
        {kLineBox, 3000, 2000, {3000, 2000}},
        // Near the far corner a text box (1500 x 300) ends on the edges.
        {kTextBox, 9900, 4900, {8500, 4700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.x << "," << c.y);
        qint16 kind = qint16(c.kind);
        QWidget* box = AddCtl(arrays, kind, c.x, c.y);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Corner(box), c.corner);
        // The row has to agree with the box after any moving back: for the last case the cell
        // stands for 8500 twips, 170 millimetres, and not for the 9900 asked for.
        EXPECT_DOUBLE_EQ(RowTwips(box, kColX), c.corner.x());
        EXPECT_DOUBLE_EQ(RowTwips(box, kColY), c.corner.y());
    }
}

TEST_F(AddCtlTest, ANewLineKeepsItsShapeWhereverItGoes) {
    const auto* tmpl = arrays.LN(TemplateIndex(kLineBox));
    qint16 kind = kLineBox;
    auto* line = static_cast<LineBox*>(AddCtl(arrays, kind, 5000, 3000));
    ASSERT_NE(line, nullptr);
    // Only the differences between the ends are compared, because both ends move by the same
    // amount when the start goes to 5000,3000.
    EXPECT_EQ(line->X2() - line->X1(), tmpl->X2() - tmpl->X1());
    EXPECT_EQ(line->Y2() - line->Y1(), tmpl->Y2() - tmpl->Y1());
}

TEST_F(AddCtlTest, TheNameLabelStandsBesideTheNewBox) {
    qint16 kind = kTextBox;
    QWidget* box = AddCtl(arrays, kind, 3000, 2000);
    NameLabel* label = arrays.NameLabelOf(box);
    ASSERT_NE(label, nullptr);
    // The new row's side is "左边": the label ends where the box begins.
    EXPECT_EQ(label->Left() + label->Width(), 3000);
}

TEST_F(AddCtlTest, TheKindIsAskedAndACancelMakesNothing) {
    const int rowsBefore = DataRows();
    const auto countsBefore = Counts();
    // A kind of -1 makes AddCtl ask. The cancel leaves it at -1, which is why the same variable
    // can ask again in the second half.
    qint16 kind = -1;
    AnswerChooser(-1);
    EXPECT_EQ(AddCtl(arrays, kind, 3000, 2000), nullptr);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(DataRows(), rowsBefore);
    EXPECT_EQ(Counts(), countsBefore);

    AnswerChooser(3);  // "3｜线条"
    QWidget* box = AddCtl(arrays, kind, 3000, 2000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(kind, kLineBox) << "the caller learns the kind chosen";
    EXPECT_NE(qobject_cast<LineBox*>(box), nullptr);
    EXPECT_EQ(DataRows(), rowsBefore + 1);
}

TEST_F(AddCtlTest, AskCtlClasAnswersTheCodeOfTheItem) {
    for (int item = 0; item < 5; ++item) {
        AnswerChooser(item);
        EXPECT_EQ(AskCtlClas(), platform::NumText(item));
    }
    AnswerChooser(-1);
    // A cancel gives empty text, which can't be mistaken for the code "0" of the first item.
    EXPECT_EQ(AskCtlClas(), "");
}

}  // namespace
