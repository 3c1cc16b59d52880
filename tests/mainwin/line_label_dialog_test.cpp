// The line and label property dialogs on the main window's boxes, through
// Qt's events: what "设置内容框" opens and loads, and that OK gives exactly
// the edited fields to the edited box and the selected boxes of its kind,
// every other cell of the grid left as it was.
#include "document/open_format.h"
#include "mainwin/mf.h"
#include "mainwin/designer/pro_lbl_dialog.h"
#include "mainwin/designer/pro_line_dialog.h"
#include "mainwin/designer/property_sample_box.h"

#include "box_row_fixture.h"
#include "main_window_fixture.h"
#include "dialog_keys.h"
#include "boxes/box_param_columns.h"
#include "designer/box_properties.h"
#include "mainwin/designer/popup_menu_form.h"
#include "designer/property_protocol.h"
#include "designer/selected_look.h"
#include "platform/tell/common_dialog.h"
#include "platform/tell/message_box.h"
#include "platform/geometry/screen_metrics.h"
#include "store/db_operate.h"
#include "store/grid_colors.h"
#include "store/schema.h"
#include "mainwin/store/sel_format.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using mainwin::MF;
using mainwin::ProLBL;
using mainwin::ProLine;
using dialogkeys::Type;

// 60 canvas twips a millimetre.
constexpr double kScale = 60;
using Cells = std::map<std::pair<int, int>, QString>;

// Drives the label and line property dialogs of a real main window and checks the box grid cell by
// cell. A test fills rows with AddLabel or AddLine, calls ReloadFormatCtls so the rows become
// boxes, may mark some with Select, and opens a dialog with OpenOn. It takes a snapshot with Rows,
// edits, clicks OK or Cancel, and hands the snapshot to ExpectRowsChangedOnly. Boxes are looked up
// by index, labels from 4001 and lines from 3001, so the rows must be added and reloaded before
// any lookup.
class LineLabelDialogTest : public mainwintest::MainWindowTest {
protected:
    // Questions asked through the handler are answered yes, so a deletion in a test goes ahead
    // without anyone to click. The base SetUp runs first, and the window is made only once the
    // handler is in place.
    void SetUp() override {
        MainWindowTest::SetUp();
        platform::SetAskYesNoHandler([](const QString&) { return true; });
        MakeWindow();
        SetPage(200, 100);
    }
    void TearDown() override {
        // Dialogs a failed or unfinished test left open are closed here, while their main window
        // still exists.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<mainwin::PropertyDialogBase*>(w))
                w->close();
        }
        // Deletions put off with deleteLater wait for an event loop. Sending them by hand destroys
        // the closed dialogs before the base class takes the window down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowTest::TearDown();
        // Both handlers are global to the process. Empty ones are set so that the next test does
        // not inherit this one's answers.
        platform::SetCommonDialogChooser({});
        platform::SetAskYesNoHandler({});
    }

    // l is the raw text of the column that packs alignment and line spacing together, "0" unless a
    // test needs another value. The new row has no box until ReloadFormatCtls runs.
    int AddLabel(const QString& text, double x, double y, const QString& l = QStringLiteral("0")) {
        const int row = AddRow(4, text, x, y, 40, 8);
        mf->BoxParamGrid.SetTextMatrix(row, boxes::kColL, l);
        return row;
    }
    // A line keeps its second end point where other boxes keep width and height, so x2 lands in
    // kColW. Its width goes into the font size column and its style into kColCash, both as text.
    int AddLine(double x1, double y1, double x2, double y2, const QString& width, const QString& style) {
        const int row = AddRow(3, QStringLiteral("线条"), x1, y1, x2, y2);
        mf->BoxParamGrid.SetTextMatrix(row, boxes::kColFSize, width);
        mf->BoxParamGrid.SetTextMatrix(row, boxes::kColCash, style);
        return row;
    }
    // A line gets no font size here because AddLine stores the line width in that same column.
    // Other kinds start at 10.5.
    int AddRow(int kind, const QString& name, double x, double y, double w, double h) {
        return boxrows::AddBoxRow(mf->BoxParamGrid, kind, name, x, y, w, h,
                                  kind == 3 ? QString() : QStringLiteral("10.5"));
    }

    // Marks a box as selected the way its kind shows it: a line by its own property, kind 0 by its
    // back colour, the rest by a framed border. The box must have a kind, which is read without a
    // check. A failing ASSERT leaves only this helper, not the test that called it.
    static void Select(QWidget* box) {
        const int kind = *designer::BoxKindOf(box);
        if (kind == 3)
            ASSERT_TRUE(designer::WriteBoxProperty(box, designer::kLineSelected, true));
        else if (kind == 0)
            ASSERT_TRUE(designer::WriteBoxProperty(box, designer::prop::kBackColor, designer::kSelectedLookColor));
        else
            ASSERT_TRUE(designer::WriteBoxProperty(box, designer::prop::kBorderStyle, designer::kFramedBorder));
        // Confirms that the mark just written is the one the designer reads as a selection.
        // Otherwise a test on several boxes could pass or fail for the wrong reason.
        ASSERT_TRUE(designer::IsCtlSelected(box));
    }

    // "设置内容框" on box, as the box menu runs it.
    template <class Dialog>
    Dialog* OpenOn(QWidget* box) {
        // The menu acts on the box in Ctl, so it is set before the action is triggered. The
        // trigger runs its slots before it returns, and the dialog must be visible by then.
        designer::MenuForm().Ctl = box;
        designer::MenuForm().mCtlSet->trigger();
        Dialog* dialog = nullptr;
        // Looks through the top-level windows for a visible one of the wanted class. A closed
        // dialog still waiting for its deletion is hidden and so passed over. The result is null
        // when none is open, which callers assert against.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible())
                dialog = d;
        }
        return dialog;
    }

    // Copies every row of the grid, row 0 included, so the indices in a snapshot are the grid's
    // own. The copy does not follow later writes.
    std::vector<std::vector<QString>> Rows() const {
        std::vector<std::vector<QString>> rows;
        const boxes::BoxParamGrid& grid = mf->BoxParamGrid;
        for (int row = 0; row < grid.Rows(); ++row) {
            rows.emplace_back();
            for (int col = 0; col < grid.Cols(); ++col)
                rows.back().push_back(grid.TextMatrix(row, col));
            rows.back().push_back(QString::number(store::GetGridCellColor(grid, row, boxes::kColColor, false)));
        }
        return rows;
    }
    // The colour of column 10 is compared as the extra last column.
    void ExpectRowsChangedOnly(const std::vector<std::vector<QString>>& before, const Cells& changed) const {
        // The row counts are compared first, since the loop indexes both snapshots with the same
        // numbers. A cell named in changed must hold exactly the given text, and any other its old
        // one. An empty map therefore means that nothing was written.
        const auto after = Rows();
        ASSERT_EQ(after.size(), before.size());
        for (size_t row = 0; row < after.size(); ++row) {
            for (size_t col = 0; col < after[row].size(); ++col) {
                const auto it = changed.find({int(row), int(col)});
                SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
                EXPECT_EQ(after[row][col], it == changed.end() ? before[row][col] : it->second);
            }
        }
    }
    // The index of the colour that Rows appends after the text columns. It fits only while kColMem
    // is the last column of the grid.
    static constexpr int kColourCell = boxes::kColMem + 1;

    // On the option's circle: a radio button takes clicks on its circle
    // and caption only, not on the rest of a wide layout cell.
    static void ClickOption(QRadioButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }

};

// ---- Label -------------------------------------------------------------------

TEST_F(LineLabelDialogTest, ALabelOpensWithItsRowAndOkWithoutEditsWritesNothing) {
    // Column 9 reads as sign, alignment in the thousands, then spacing. "-1002.5" is alignment 1
    // with spacing -2.5, which the field and option checks below expect.
    const int row = AddLabel("合计", 12.5, 20, "-1002.5");
    mf->ReloadFormatCtls();
    ProLBL* dialog = OpenOn<ProLBL>(mf->LB.at(4001));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("标签属性修改"));
    EXPECT_EQ(dialog->CtlRow->text(), QString::number(row));
    EXPECT_EQ(dialog->TT0->toPlainText(), QStringLiteral("合计"));
    EXPECT_EQ(dialog->TT[1]->text(), QStringLiteral("12.5"));
    EXPECT_EQ(dialog->TT[6]->text(), QStringLiteral("-2.5"));
    EXPECT_TRUE(dialog->OpA[1]->isChecked());
    EXPECT_EQ(dialog->Sample->Alignment(), 1);
    EXPECT_EQ(dialog->Sample->FontName(), QStringLiteral("宋体"));
    EXPECT_FALSE(dialog->AnyChanged);
    // Filling the fields from the row must not count as editing, or OK would write cells the user
    // never touched.
    for (QObject* child : dialog->findChildren<QObject*>())
        EXPECT_FALSE(designer::IsChangeMarked(child)) << child->objectName().toStdString();

    const auto before = Rows();
    // QPointer turns null when the dialog is destroyed, so it can be asked after OK without
    // touching a dead object.
    const QPointer<ProLBL> guard(dialog);
    QTest::mouseClick(dialog->COM[1], Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    ExpectRowsChangedOnly(before, {});
}

// Line spacing and alignment always go together into column 9.
TEST_F(LineLabelDialogTest, SpacingAndAlignmentArePackedIntoColumn9) {
    // Each case starts from a stored value, edits spacing, alignment or both, and names the packed
    // text that OK must write.
    struct Case {
        const char* stored;
        const char* typedSpacing;  // null: not typed
        int option;                // -1: none clicked
        const char* written;
    };
    // The written number is option times 1000 plus the size of the spacing, with the sign of the
    // spacing. Option 2 with -1.5 gives -(2000 + 1.5) = -2001.5. The part not edited is kept: "3"
    // with option 2 becomes 2003, and "1002" with spacing 4 stays at alignment 1 and becomes 1004.
    const std::vector<Case> cases = {
        {"3", nullptr, 2, "2003"},
        {"0", "-1.5", 2, "-2001.5"},
        {"0", "0", 1, "1000"},
        {"1002", "4", -1, "1004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The grid is laid out anew for each case, so its single label is again found at 4001.
        mf->BoxParamGrid.LayOut();
        const int row = AddLabel("甲", 10, 10, c.stored);
        mf->ReloadFormatCtls();
        ProLBL* dialog = OpenOn<ProLBL>(mf->LB.at(4001));
        ASSERT_NE(dialog, nullptr);
        const auto before = Rows();
        if (c.typedSpacing)
            Type(dialog->TT[6], c.typedSpacing);
        if (c.option >= 0)
            ClickOption(dialog->OpA[c.option]);
        QTest::mouseClick(dialog->COM[1], Qt::LeftButton);
        // Runs the put-off deletion of the closed dialog now, so the next case does not meet the
        // old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ExpectRowsChangedOnly(before, {{{row, boxes::kColL}, c.written}});
    }
}

TEST_F(LineLabelDialogTest, ThreeSelectedLabelsTakeOnlyTheChangedX) {
    // The three labels start with different packed values, so a write of column 9 along with X
    // would show up in the comparison.
    const int a = AddLabel("甲", 10, 10, "2003");
    const int b = AddLabel("乙", 30, 20);
    const int c = AddLabel("丙", 50, 30, "-1001.5");
    AddLabel("丁", 70, 40);  // not selected
    AddLine(10, 60, 90, 60, "1", "1");  // selected, other kind
    mf->ReloadFormatCtls();
    Select(mf->LB.at(4001));
    Select(mf->LB.at(4002));
    Select(mf->LB.at(4003));
    // The line has an X column too. Selecting it proves that a label's edit stops at boxes of the
    // same kind.
    Select(mf->LN.at(3001));
    ProLBL* dialog = OpenOn<ProLBL>(mf->LB.at(4002));
    ASSERT_NE(dialog, nullptr);
    const auto before = Rows();

    Type(dialog->TT[1], "25.5");
    QTest::keyClick(dialog->TT[1], Qt::Key_Return);
    QTest::mouseClick(dialog->COM[1], Qt::LeftButton);

    EXPECT_TRUE(messages.isEmpty());
    ExpectRowsChangedOnly(before, {{{a, boxes::kColX}, "25.5"}, {{b, boxes::kColX}, "25.5"}, {{c, boxes::kColX}, "25.5"}});
    // The boxes on the canvas must move with the grid: 25.5 mm at 60 twips is 1530. The label left
    // unselected stays at 70 * 60 = 4200.
    for (int i = 4001; i <= 4003; ++i)
        EXPECT_DOUBLE_EQ(mf->LB.at(i)->Left(), 25.5 * kScale) << i;
    EXPECT_DOUBLE_EQ(mf->LB.at(4004)->Left(), 70 * kScale);
}

// A marked number field that is no number, or out of its range, is named;
// the dialog stays open and nothing is written.
TEST_F(LineLabelDialogTest, BadLabelNumbersAreRefusedAndNothingIsWritten) {
    // field is the index into TT, and message is the single complaint expected for the typed text.
    struct Case {
        int field;
        const char* text;
        const char* message;
    };
    // "12abc" must fail as a whole, not be read as 12. The position refuses values below 0, while
    // the width refuses 0 itself. Spacing has to stay under 1000 because the thousands hold the
    // alignment: 1500 would read back as alignment 1 with spacing 500.
    const std::vector<Case> cases = {
        {1, "", "“横向坐标”必须是数字！"},    {1, "abc", "“横向坐标”必须是数字！"},
        {2, "12abc", "“纵向坐标”必须是数字！"}, {1, "-3", "“横向坐标”不能小于0！"},
        {3, "0", "“宽”必须大于0！"},           {6, "1500", "“行间距”必须在-999.999到999.999之间！"},
        {5, "x", "“字间距”必须是数字！"},
    };
    AddLabel("甲", 10, 10);
    AddLabel("乙", 30, 20);
    mf->ReloadFormatCtls();
    // A second label is selected so that the check also covers the boxes an accepted edit would
    // have reached.
    Select(mf->LB.at(4002));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        ProLBL* dialog = OpenOn<ProLBL>(mf->LB.at(4001));
        ASSERT_NE(dialog, nullptr);
        const auto before = Rows();
        Type(dialog->TT[c.field], c.text);
        QTest::mouseClick(dialog->COM[1], Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(dialog->isVisible());
        ExpectRowsChangedOnly(before, {});
        // The refused dialog is still open and would keep its bad text if opened again on the same
        // label. Cancelling gives the next case a freshly loaded one.
        QTest::mouseClick(dialog->COM[2], Qt::LeftButton);  // Cancel
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ExpectRowsChangedOnly(before, {});
    }
}

// A cancelled font dialog marks nothing; a font name chosen for one label
// does not survive loading another: OK then writes only what was edited.
TEST_F(LineLabelDialogTest, OnlyConfirmedFontChoicesOfTheLoadedRowAreWritten) {
    const int a = AddLabel("甲", 10, 10);
    const int b = AddLabel("乙", 30, 20);
    mf->ReloadFormatCtls();
    Select(mf->LB.at(4001));
    ProLBL* dialog = OpenOn<ProLBL>(mf->LB.at(4001));
    ASSERT_NE(dialog, nullptr);
    // Taken before any font choice, so a font name written at any later point would show as a
    // difference.
    const auto before = Rows();

    // Returning false stands for a cancelled common dialog.
    platform::SetCommonDialogChooser([](platform::CommonDialog&, platform::CommonDialogKind) { return false; });
    QTest::mouseClick(dialog->COM[0], Qt::LeftButton);  // "字体设置", cancelled
    EXPECT_FALSE(designer::IsChangeMarked(dialog->Sample));
    // Queued before the click because the click does not return until the font chooser is
    // answered. The timer fires inside the chooser's own event loop, sets the name and confirms
    // with Answer(0).
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* chooser = dynamic_cast<store::SelFormat*>(w); chooser && w->isVisible()) {
                chooser->Combo()->setEditText(QStringLiteral("黑体"));
                chooser->Answer(0);
            }
    });
    QTest::mouseClick(dialog->COM[4], Qt::LeftButton);  // "字体", confirmed
    EXPECT_TRUE(designer::IsChangeMarked(dialog->COM[4]));
    EXPECT_EQ(dialog->Sample->FontName(), QStringLiteral("黑体"));

    // Reopened on the other label: its row is loaded, every mark cleared.
    dialog = OpenOn<ProLBL>(mf->LB.at(4002));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->CtlRow->text(), QString::number(b));
    EXPECT_FALSE(designer::IsChangeMarked(dialog->COM[4]));
    Type(dialog->TT[2], "44");
    QTest::mouseClick(dialog->COM[1], Qt::LeftButton);
    // Row b is written as the edited box and row a as the selected one. Neither gets the font name
    // chosen earlier.
    ExpectRowsChangedOnly(before, {{{a, boxes::kColY}, "44"}, {{b, boxes::kColY}, "44"}});
}

TEST_F(LineLabelDialogTest, ReopeningOnTheSameLabelKeepsTheEdits) {
    AddLabel("甲", 10, 10);
    mf->ReloadFormatCtls();
    ProLBL* dialog = OpenOn<ProLBL>(mf->LB.at(4001));
    ASSERT_NE(dialog, nullptr);
    Type(dialog->TT[1], "33");
    // The dialog already shows this label's row, so opening it again must not reload the fields
    // over the typed 33.
    ProLBL* again = OpenOn<ProLBL>(mf->LB.at(4001));
    EXPECT_EQ(again, dialog);
    EXPECT_EQ(again->TT[1]->text(), QStringLiteral("33"));
    EXPECT_TRUE(again->AnyChanged);
    EXPECT_TRUE(designer::IsChangeMarked(again->TT[1]));
}

// Boxes deleted while the dialog is open: the edited box's row has moved,
// so OK says so and writes nothing.
TEST_F(LineLabelDialogTest, OkOnALabelWhoseRowMovedWritesNothing) {
    AddLabel("甲", 10, 10);
    AddLabel("乙", 30, 20);
    AddLabel("丙", 50, 30);
    mf->ReloadFormatCtls();
    ProLBL* dialog = OpenOn<ProLBL>(mf->LB.at(4002));
    ASSERT_NE(dialog, nullptr);
    Type(dialog->TT[1], "77");
    // Deleting the first label moves the row of the second, while the dialog still holds the row
    // it loaded.
    mf->DeleteSelectedCtl(mf->LB.at(4001));
    ASSERT_EQ(mf->Boxes.BoxCounts(4), 2);
    // Taken after the deletion, so the comparison shows only what OK does.
    const auto before = Rows();
    QTest::mouseClick(dialog->COM[1], Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{designer::kBoxGoneMessage});
    ExpectRowsChangedOnly(before, {});
}

// After the boxes moved up, the row the dialog shows belongs to another
// box: opening on that box loads its row instead of keeping the old edits.
TEST_F(LineLabelDialogTest, ReopeningOnTheBoxNowHoldingTheRowLoadsIt) {
    AddLabel("甲", 10, 10);
    AddLabel("乙", 30, 20);
    AddLabel("丙", 50, 30);
    mf->ReloadFormatCtls();
    ProLBL* dialog = OpenOn<ProLBL>(mf->LB.at(4002));
    ASSERT_NE(dialog, nullptr);
    const int row = dialog->EditedRow();
    Type(dialog->TT[1], "77");
    mf->DeleteSelectedCtl(mf->LB.at(4001));
    QWidget* now = nullptr;
    // Which index now holds the row is looked up, not assumed, since two labels remain after the
    // deletion.
    for (int index = 4001; index <= 4002; ++index)
        if (boxes::BoxParamGrid::RowOfBox(mf->LB.at(index)) == row)
            now = mf->LB.at(index);
    ASSERT_NE(now, nullptr) << "a box holds the row after the deletion";
    ProLBL* again = OpenOn<ProLBL>(now);
    ASSERT_EQ(again, dialog);
    // The field must show the grid's X for that row. The typed 77 would mean the old edits were
    // kept for the wrong box.
    EXPECT_EQ(again->TT[1]->text(), mf->BoxParamGrid.TextMatrix(row, boxes::kColX));
    EXPECT_FALSE(again->AnyChanged);
}

// ---- Line --------------------------------------------------------------------

TEST_F(LineLabelDialogTest, TheLineWidthIsNormalisedWhenLeftNotWhileTyping) {
    // The stored width 0 is shown as 1 below, yet this correction on loading must not mark the
    // dialog as changed.
    const int row = AddLine(10, 20, 90, 20, "0", "2");
    mf->ReloadFormatCtls();
    ProLine* dialog = OpenOn<ProLine>(mf->LN.at(3001));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("线条属性修改"));
    EXPECT_EQ(dialog->TT[0]->text(), QStringLiteral("1"));  // a stored 0 shows as 1
    EXPECT_EQ(dialog->CMB->currentText(), QStringLiteral("2 - 虚线"));
    EXPECT_EQ(dialog->Picture1->LineStyle(), 2);
    EXPECT_EQ(dialog->TT[3]->text(), QStringLiteral("90"));
    EXPECT_FALSE(dialog->AnyChanged);

    Type(dialog->TT[0], "2.5");
    EXPECT_EQ(dialog->TT[0]->text(), QStringLiteral("2.5"));
    // A 0 has to survive while the field is being typed in, since it may be the start of 0.5. Only
    // leaving the field turns it into 1.
    Type(dialog->TT[0], "0");
    EXPECT_EQ(dialog->TT[0]->text(), QStringLiteral("0"));
    QTest::keyClick(dialog->TT[0], Qt::Key_Return);  // the field is left
    EXPECT_EQ(dialog->TT[0]->text(), QStringLiteral("1"));
    // Left in the field when OK is clicked, so the trailing zero has to be gone by the time the
    // grid is written.
    Type(dialog->TT[0], "2.50");

    const auto before = Rows();
    QTest::mouseClick(dialog->COM[1], Qt::LeftButton);
    ExpectRowsChangedOnly(before, {{{row, boxes::kColFSize}, "2.5"}});
}

TEST_F(LineLabelDialogTest, ThreeSelectedLinesTakeOnlyTheColour) {
    // Widths and styles differ from line to line, so writing anything besides the colour would be
    // noticed.
    const int a = AddLine(10, 20, 90, 20, "1", "1");
    const int b = AddLine(10, 30, 90, 30, "2", "3");
    const int c = AddLine(10, 40, 90, 40, "3", "6");  // style 6 matches no entry
    AddLine(10, 50, 90, 50, "1", "1");                // not selected
    mf->ReloadFormatCtls();
    for (int i = 3001; i <= 3003; ++i)
        Select(mf->LN.at(i));
    ProLine* dialog = OpenOn<ProLine>(mf->LN.at(3003));
    ASSERT_NE(dialog, nullptr);
    // The list falls back to its first entry for style 6. As this is no edit, OK must leave the
    // stored 6 alone.
    EXPECT_EQ(dialog->CMB->currentIndex(), 0);  // kept: no entry is 6
    const auto before = Rows();

    // Stands in for the colour dialog: it sets the choice and returns true for confirmed.
    platform::SetCommonDialogChooser([](platform::CommonDialog& d, platform::CommonDialogKind) {
        d.Color = 0x0000FF;
        return true;
    });
    QTest::mouseClick(dialog->COM[0], Qt::LeftButton);
    QTest::mouseClick(dialog->COM[1], Qt::LeftButton);
    // Rows gives the colour as a decimal number, so 0x0000FF is compared as "255".
    const QString red = QString::number(0x0000FF);
    ExpectRowsChangedOnly(before, {{{a, kColourCell}, red}, {{b, kColourCell}, red}, {{c, kColourCell}, red}});
}

TEST_F(LineLabelDialogTest, LineEndPointsAndStylesAreWrittenOnlyWhenSound) {
    const int row = AddLine(10, 20, 90, 20, "1", "1");
    mf->ReloadFormatCtls();
    ProLine* dialog = OpenOn<ProLine>(mf->LN.at(3001));
    ASSERT_NE(dialog, nullptr);
    const auto before = Rows();
    Type(dialog->TT[3], "12abc");
    QTest::mouseClick(dialog->COM[1], Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("“终点X”必须是数字！")});
    ExpectRowsChangedOnly(before, {});

    // The refused dialog stays open, so the same field is corrected and OK is tried again.
    Type(dialog->TT[3], "120");
    dialog->CMB->setCurrentIndex(4);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // signal is sent by hand. Index 4 stands for style 5.
    emit dialog->CMB->activated(4);
    EXPECT_EQ(dialog->Picture1->LineStyle(), 5);
    QTest::mouseClick(dialog->COM[1], Qt::LeftButton);
    ExpectRowsChangedOnly(before, {{{row, boxes::kColW}, "120"}, {{row, boxes::kColCash}, "5"}});
}

TEST_F(LineLabelDialogTest, CancelAfterEditsLeavesTheLineAsItWas) {
    AddLine(10, 20, 90, 20, "1", "1");
    mf->ReloadFormatCtls();
    ProLine* dialog = OpenOn<ProLine>(mf->LN.at(3001));
    ASSERT_NE(dialog, nullptr);
    const auto before = Rows();
    Type(dialog->TT[0], "3");
    Type(dialog->TT[1], "5");
    QTest::mouseClick(dialog->COM[2], Qt::LeftButton);
    // The dialog is destroyed before the comparison, so a write during its closing or destruction
    // would be caught as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExpectRowsChangedOnly(before, {});
}

}  // namespace
