/*
 * Loads box controls onto a canvas from rows of the parameter grid and checks that the two stay
 * linked. A box's Index gives its kind and number (kind * 1000 + n, n from 1), its Tag holds its
 * grid row as text, and column 0 of that row holds its identity. Look-ups therefore go from an
 * index straight to a box, or from an identity to a row and on to the box whose Tag names it. Each
 * array also keeps a hidden template, from which new boxes are copied and which no look-up may
 * return.
 */
#include "boxes/box_control.h"
#include "boxes/box_index.h"
#include "boxes/get_ctl_clas.h"
#include "canvas_fixture.h"

#include <QFrame>
#include <QLabel>

namespace {

using boxtest::CanvasBoxes;

int IndexOf(const QWidget* box) { return boxes::AsBoxControl(box)->Index(); }
QString TagOf(const QWidget* box) { return boxes::AsBoxControl(box)->Tag(); }

TEST_F(CanvasBoxes, TemplatesAreHiddenAndNeverHandedOut) {
    // Each array is paired with the key of its template. The prompt labels in LL share the 0 of
    // the text boxes, because a label takes the index of its box.
    const std::pair<const std::map<int, QWidget*>*, int> templates[] = {
        {&arrays.TT, 0},    {&arrays.CC, 1000}, {&arrays.II, 2000},
        {&arrays.LN, 3000}, {&arrays.LB, 4000}, {&arrays.LL, 0},
    };
    for (const auto& [array, index] : templates) {
        SCOPED_TRACE(index);
        // ASSERT, not EXPECT: with the template absent, at() below would throw and end the test
        // without a clear message.
        ASSERT_EQ(array->size(), 1u);
        EXPECT_TRUE(array->at(index)->isHidden());
        EXPECT_EQ(array->at(index)->parentWidget(), &canvas);
        EXPECT_EQ(arrays.GetCtlByIndex(index), nullptr);
    }
    EXPECT_EQ(arrays.TT(0)->objectName(), "TT(0)");
    EXPECT_EQ(arrays.LB(4000)->Caption(), "标签");
    EXPECT_EQ(arrays.LL(0)->Caption(), "标签");
    // For kind 2 the first index is 2001 and the last 2000, so a loop from first to last runs zero
    // times without a separate test for emptiness.
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(arrays.BoxCounts(kind), 0);
        EXPECT_EQ(arrays.LastCtlIndex(kind), boxes::FirstCtlIndex(kind) - 1) << "a walk over it visits nothing";
    }
}

TEST_F(CanvasBoxes, BoxesAreNumberedPerKindAndShareTheirIndexWithTheirLabel) {
    // The four calls take grid rows 2 to 5 in order, since rows 0 and 1 are headings. Tags thus
    // count over all kinds, while indexes count within one: text2 is the third box, with Tag "4",
    // but the second text box, with index 2.
    QWidget* text1 = AddBox(boxes::kTextBox);
    QWidget* label = AddBox(boxes::kLabelBox);
    QWidget* text2 = AddBox(boxes::kTextBox);
    QWidget* check = AddBox(boxes::kCheckBox);

    EXPECT_EQ(IndexOf(text1), 1);
    EXPECT_EQ(IndexOf(text2), 2);
    EXPECT_EQ(IndexOf(label), 4001);
    EXPECT_EQ(IndexOf(check), 1001);
    EXPECT_EQ(arrays.TT(2), text2);
    EXPECT_EQ(text2->objectName(), "TT(2)");
    EXPECT_EQ(TagOf(text1), "2");
    EXPECT_EQ(TagOf(label), "3");
    EXPECT_EQ(TagOf(text2), "4");
    EXPECT_EQ(arrays.BoxCounts(boxes::kTextBox), 2);
    EXPECT_EQ(arrays.LastCtlIndex(boxes::kTextBox), 2);
    EXPECT_EQ(arrays.TopCtlIndex(boxes::kLabelBox), 4001);

    for (QWidget* box : {text1, label, text2, check})
        EXPECT_FALSE(box->isHidden());
    EXPECT_FALSE(arrays.LL.at(1)->isHidden());
    EXPECT_EQ(arrays.LL.at(1001)->Index(), 1001);
    EXPECT_EQ(arrays.NameLabelOf(text2), arrays.LL(2));
    EXPECT_EQ(arrays.LL(4001), nullptr) << "labels have no prompt label";
    EXPECT_EQ(arrays.NameLabelOf(label), nullptr);
}

TEST_F(CanvasBoxes, LookUpByIndexGivesOnlyLiveBoxes) {
    QWidget* text = AddBox(boxes::kTextBox);
    QWidget* picture = AddBox(boxes::kPictureBox);
    QWidget* line = AddBox(boxes::kLineBox);
    EXPECT_EQ(arrays.GetCtlByIndex(1), text);
    EXPECT_EQ(arrays.GetCtlByIndex(2001), picture);
    EXPECT_EQ(arrays.GetCtlByIndex(3001), line);
    // 0 and 2000 are template keys and 5000 lies past the last kind; 2, 1001 and 4001 are valid
    // numbers whose boxes were not made; the rest fall outside the scheme altogether.
    for (qint32 none : {0, 2000, 5000, 2, 1001, 4001, -1, 5001, 100000})
        EXPECT_EQ(arrays.GetCtlByIndex(none), nullptr) << none;
}

TEST_F(CanvasBoxes, ANewBoxWithoutARowGetsOne) {
    // A row of 0 asks LoadNewCtl to make the row itself. It writes the new row number back through
    // the reference, so the argument must be a variable.
    qint32 row = 0;
    QWidget* box = arrays.LoadNewCtl(boxes::kCheckBox, row);
    EXPECT_EQ(row, 2) << "the caller's variable receives the new row";
    EXPECT_EQ(TagOf(box), "2");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, boxes::kColClas), "1");
    EXPECT_EQ(grid.TextMatrix(2, boxes::kColID), "-1");

    QString tagWhenAsked = "unset";
    // The callback replaces the default way of getting a row. What it returns becomes both the
    // caller's row and the box's Tag, and the Tag is set only after the call, so the callback
    // can't read a row from the control.
    arrays.SetSaveCtlToRow([&](QWidget* control) {
        tagWhenAsked = TagOf(control);
        return grid.AppendNewBoxRow();
    });
    // A negative row counts as no row, just as 0 does.
    row = -5;
    QWidget* second = arrays.LoadNewCtl(boxes::kTextBox, row);
    EXPECT_EQ(tagWhenAsked, "") << "SaveCtlToRow sees a control without a row";
    EXPECT_EQ(row, 3);
    EXPECT_EQ(TagOf(second), "3");
}

TEST_F(CanvasBoxes, ABoxIsACopyOfItsTemplate) {
    // This is the template itself, not a box, so these settings must be made before AddBox copies
    // them.
    boxes::TextBox* model = arrays.TT(0);
    model->Move(300, 450, 2000, 600);
    model->SetFontSize(14);
    model->SetFontBold(true);
    model->SetForeColor(0xFF);
    model->SetAlignment(2);
    // The border colour is the exception to the copying: the template's value must not show up in
    // the new line below.
    arrays.LN(3000)->SetBorderColor(0xFF0000);

    auto* box = static_cast<boxes::TextBox*>(AddBox(boxes::kTextBox));
    EXPECT_EQ(box->Left(), 300);
    EXPECT_EQ(box->Top(), 450);
    EXPECT_EQ(box->Width(), 2000);
    EXPECT_EQ(box->Height(), 600);
    EXPECT_EQ(box->FontSize(), 14);
    EXPECT_TRUE(box->FontBold());
    EXPECT_EQ(box->ForeColor(), 0xFF);
    EXPECT_EQ(box->Alignment(), 2);
    EXPECT_EQ(box->toolTip(), "点击右键可设置、添加、复制或删除输入框。");
    EXPECT_EQ(box->Index(), 1);

    auto* line = static_cast<boxes::LineBox*>(AddBox(boxes::kLineBox));
    EXPECT_EQ(line->BorderColor(), 0) << "a new line is black";
}

TEST_F(CanvasBoxes, UnloadingRemovesEveryBoxAndKeepsTheTemplates) {
    QWidget* text = AddBox(boxes::kTextBox);
    AddBox(boxes::kCheckBox);
    AddBox(boxes::kLineBox);
    AddBox(boxes::kTextBox);
    // Only the controls go. Their grid rows stay, which is what lets a rebuild load boxes for them
    // again.
    arrays.UnloadAllCtl();

    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(arrays.BoxCounts(kind), 0);
    EXPECT_EQ(arrays.GetCtlByIndex(1), nullptr);
    EXPECT_EQ(arrays.TT.size(), 1u);
    EXPECT_EQ(arrays.LL.size(), 1u);
    EXPECT_EQ(arrays.CC.size(), 1u);
    // The pointer may still be used here because the unload defers deletion to the event loop;
    // after posted deletions have run it would dangle.
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(canvas.isAncestorOf(text)) << "off the canvas at once";
    EXPECT_EQ(arrays.GetCtlByRow(2), nullptr) << "no box carries a row";

    // A rebuild numbers the boxes from 1 again, with fresh Tags.
    qint32 row = 4;  // the line's row
    // Row 4 is passed in and still exists, so no row is added. The number restarts at 3001 because
    // the unload emptied the line array down to its template.
    QWidget* rebuilt = arrays.LoadNewCtl(boxes::kLineBox, row);
    EXPECT_EQ(IndexOf(rebuilt), 3001);
    EXPECT_EQ(arrays.GetCtlByRow(4), rebuilt);
}

TEST_F(CanvasBoxes, AKindOutsideTheFiveIsASubscriptFailure) {
    qint32 row = 2;
    EXPECT_THROW(arrays.LoadNewCtl(5, row), std::out_of_range);
    EXPECT_THROW(arrays.LoadNewCtl(-1, row), std::out_of_range);
    EXPECT_THROW(arrays.LastCtlIndex(5), std::out_of_range);
    EXPECT_THROW(arrays.TopCtlIndex(-1), std::out_of_range);
    EXPECT_THROW(arrays.BoxCounts(5), std::out_of_range);
}

TEST_F(CanvasBoxes, KindOfAControlByItsType) {
    QFrame frame;
    QLabel plainLabel;
    // Braced initialisers are evaluated left to right, so the text box with index 1 already exists
    // when LL(1) is read.
    const std::pair<const QObject*, int> rows[] = {
        {AddBox(boxes::kTextBox), 0},   {AddBox(boxes::kCheckBox), 1}, {AddBox(boxes::kPictureBox), 2},
        {AddBox(boxes::kLineBox), 3},   {AddBox(boxes::kLabelBox), 4}, {arrays.LL(1), 4},
        {arrays.TT(0), 0},              {&frame, 0},                   {&plainLabel, 0},
        {nullptr, 0},
    };
    // 0 is the kind of a text box and also the answer for a foreign widget or null, so a result of
    // 0 alone doesn't prove that the control is a text box.
    for (const auto& [control, kind] : rows)
        EXPECT_EQ(boxes::GetCtlClas(control), kind) << (control ? control->objectName().toStdString() : "none");
}

TEST_F(CanvasBoxes, ABoxIsFoundByItsRowAndIdentity) {
    // The rows run from 2: saved 2, unsaved 3, big 4, twin 5, orphan 6.
    QWidget* saved = AddBox(boxes::kTextBox, "17");
    QWidget* unsaved = AddBox(boxes::kCheckBox, "-2");
    QWidget* big = AddBox(boxes::kPictureBox, "40000");
    const int twin = AddRow(boxes::kLabelBox, "17");  // the same identity, no box
    const int orphan = AddRow(boxes::kTextBox, "30");  // a row whose box was not made

    EXPECT_EQ(arrays.GetCtlByRow(2), saved);
    EXPECT_EQ(arrays.GetCtlByRow(orphan), nullptr);
    EXPECT_EQ(arrays.GetCtlByRow(twin), nullptr);
    // For a row without a box the index look-up throws, where GetCtlByRow returns null.
    EXPECT_THROW(arrays.GetCtlIndexByRow(orphan), std::runtime_error);
    EXPECT_EQ(arrays.GetCtlIndexByRow(3), 1001);

    EXPECT_EQ(arrays.GetCtlByID(17), saved) << "the first of two rows";
    EXPECT_EQ(arrays.GetCtlByID(-2), unsaved) << "an unsaved box by its TempBoxID";
    EXPECT_EQ(arrays.GetCtlByID(40000), big);
    // Both give null for different reasons: 30 has a row but no box, 31 has no row at all.
    EXPECT_EQ(arrays.GetCtlByID(30), nullptr);
    EXPECT_EQ(arrays.GetCtlByID(31), nullptr);

    // 0 means not found here. It can't be mistaken for a box, since live indexes start at 1.
    EXPECT_EQ(arrays.GetCtlIndexByID(17), 1);
    EXPECT_EQ(arrays.GetCtlIndexByID(40000), 2001);
    EXPECT_EQ(arrays.GetCtlIndexByID(-2), 0) << "no search for a negative identity";
    EXPECT_EQ(arrays.GetCtlIndexByID(0), 0);
    EXPECT_EQ(arrays.GetCtlIndexByID(31), 0);
}

TEST_F(CanvasBoxes, RowLookUpFailuresReachTheCaller) {
    AddBox(boxes::kTextBox, "1");
    const int badKind = AddRow(7, "2");
    EXPECT_THROW(arrays.GetCtlByRow(badKind), std::out_of_range);
    grid.SetTextMatrix(badKind, boxes::kColClas, "x");
    EXPECT_THROW(arrays.GetCtlByRow(badKind), platform::ConversionError);
    EXPECT_THROW(arrays.GetCtlByRow(0), platform::ConversionError) << "row 0 holds the field names";
    EXPECT_THROW(arrays.GetCtlByRow(grid.Rows()), platform::GridError);
    // The row of identity 2 still holds the bad kind "x", yet this path answers 0 instead of
    // throwing.
    EXPECT_EQ(arrays.GetCtlIndexByID(2), 0) << "but not through GetCtlIndexByID";
}

TEST_F(CanvasBoxes, TheRowLookUpFollowsTheTags) {
    QWidget* first = AddBox(boxes::kTextBox);
    QWidget* second = AddBox(boxes::kTextBox);
    // Both boxes now claim row 2, and nothing claims row 3.
    boxes::AsBoxControl(second)->SetTag("2");
    EXPECT_EQ(arrays.GetCtlByRow(2), first) << "the lower index of two";
    boxes::AsBoxControl(first)->SetTag("");
    EXPECT_EQ(arrays.GetCtlByRow(2), second);
    EXPECT_EQ(arrays.GetCtlByRow(3), nullptr);
    boxes::AsBoxControl(first)->SetTag("3abc");
    EXPECT_EQ(arrays.GetCtlByRow(3), first) << "by the Tag's leading number";
}

}  // namespace
