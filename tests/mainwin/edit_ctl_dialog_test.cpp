// The text-box dialog `EditCtl` ("添加/修改控件") on an open format: what a
// row shows when loaded, what OK writes into the edited box's row and the
// rows of the selected text boxes (only the marked columns; every other
// cell byte-identical), what it refuses, and the closing conversion.
#include "open_format_fixture.h"

#include "dialog_keys.h"

#include "boxes/box_param_columns.h"
#include "boxes/text_box.h"
#include "designer/property_protocol.h"
#include "designer/selected_look.h"
#include "mainwin/designer/edit_ctl_dialog.h"
#include "platform/tell/common_dialog.h"
#include "platform/tell/input_box.h"
#include "store/grid_colors.h"
#include "store/settings_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

using namespace openfmt;
using mainwin::EditCtl;

// Saved format the tests open; its name also prefixes the parameter key under which a custom
// type's list is stored.
const QString kFormat = QStringLiteral("属性单");

using Cells = dialogkeys::GridCells;
using dialogkeys::Pick;
using dialogkeys::Type;

// Runs the dialog against a real main window. Most tests follow one path: put text into cells of
// the box grid, take a Snapshot, open the dialog on a row, edit its fields, close it, then compare
// a second Snapshot through ExpectOnlyChanged. There is one dialog at a time, reached through
// EditCtl::Instance(), so a reference got from Open stays good when another row is loaded but
// dangles once the dialog has closed and its deferred delete has run.
class EditCtlTest : public OpenFormatTest {
public:
    // The format and the program state naming it are written before Start(), because the window
    // opens the format it finds there. The picture box and the label follow the six text boxes, so
    // ids[0] to ids[5] belong to TT(1) to TT(6), ids[6] to the picture box and ids[7] to the
    // label.
    void SetUp() override {
        OpenFormatTest::SetUp();
        std::vector<BoxRecord> records = TextBoxes(6);
        records.push_back({2, QStringLiteral("条码"), 1, 10, 80, 40, 20});  // a picture box
        records.push_back({4, QStringLiteral("标签"), 1, 10, 110, 30, 8});  // a label
        ids = WriteFormat(kFormat, records, {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
    }
    // Several tests end with the dialog still open, so it is deleted here while the main window it
    // works on still exists. The handlers capture locals of the test body by reference and must
    // not be left installed for the next test.
    void TearDown() override {
        if (EditCtl* d = EditCtl::Instance())
            delete d;
        platform::SetInputBoxHandler({});
        platform::SetCommonDialogChooser({});
        OpenFormatTest::TearDown();
    }

    boxes::BoxParamGrid& Grid() { return mf->BoxParamGrid; }
    // The row of text box TT(k).
    int RowOfText(int k) { return boxes::BoxParamGrid::RowOfBox(mf->TT.at(k)); }
    // Copies the cell texts of the data rows; index 0 is the first row below the fixed ones, which
    // is why expected changes go through DataIndex. Cell colours are not part of it.
    Cells Snapshot() { return dialogkeys::CellsOf(Grid()); }
    void SetCell(int row, int col, const QString& text) { Grid().SetTextMatrix(row, col, text); }

    // Opening on the box already shown keeps its pending edits, while opening on another row loads
    // that row. A test that needs a fresh load must therefore close the dialog or visit another
    // row first.
    EditCtl& Open(int row) {
        mainwin::OpenEditCtl(row);
        EditCtl* d = EditCtl::Instance();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // "设置内容框" on text box TT(k), as the box menu runs it.
    EditCtl& OpenFromMenu(int k) {
        // The menu action takes its target from MenuForm().Ctl, so the box has to be set before
        // the trigger.
        designer::MenuForm().Ctl = mf->TT.at(k);
        designer::MenuForm().mCtlSet->trigger();
        EditCtl* d = EditCtl::Instance();
        EXPECT_TRUE(d && d->isVisible());
        return *d;
    }
    // Closing leaves the dialog to a deferred delete, which no event loop runs here. Sending those
    // events by hand makes Instance() null on return if OK was accepted; d must not be used after
    // that. A refused OK leaves the dialog open.
    static void Ok(EditCtl& d) {
        QTest::mouseClick(d.COM[0], Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Being selected is nothing more than having this background colour; OK finds the other boxes
    // to write by it.
    void Select(int k) { mf->TT.at(k)->SetBackColor(designer::kSelectedLookColor); }

    // Only the cells named (data row index, column) differ between before
    // and after, each holding the text given.
    static void ExpectOnlyChanged(const Cells& before, const Cells& after,
                                  const std::map<std::pair<int, int>, QString>& changed) {
        // The row count is checked first because the loop indexes after by the rows of before. An
        // empty map demands that the whole grid be unchanged.
        ASSERT_EQ(before.size(), after.size());
        for (size_t r = 0; r < before.size(); ++r) {
            for (int c = 0; c < before[r].size(); ++c) {
                const auto it = changed.find({int(r), c});
                if (it == changed.end())
                    EXPECT_EQ(after[r][c], before[r][c]) << "row " << r << " col " << c;
                else
                    EXPECT_EQ(after[r][c], it->second) << "row " << r << " col " << c;
            }
        }
    }
    // Turns a grid row into an index into a Snapshot.
    int DataIndex(int row) { return row - Grid().FixedRows(); }

    std::vector<qint64> ids;
};

// ---- Loading ----------------------------------------------------------------

TEST_F(EditCtlTest, LoadShowsTypeFieldsLinksAndSpacing) {
    const int row = RowOfText(1);
    // One stored type cell and what the dialog should make of it: the number of the chosen list
    // item, the caption beside the count field, the count, and whether it can be edited.
    struct Load {
        const char* cash;
        int item;
        const char* caption;
        const char* count;
        bool countEnabled;
    };
    // The type cell packs type and count into one number. 114.05 is type 114 with 5 digits in the
    // hundredths; 306 is 300 + 6 and shows as item 311 with 6 cells; 205 is 200 + 5 under item
    // 211; a plain 12 is item 11 with 12 cells. 103 carries no count, so the field shows the code
    // itself and is disabled.
    const Load loads[] = {
        {"114.05", 114, "大写金额位数：", "5", true}, {"306", 311, "数字格数：", "6", true},
        {"205", 211, "数字格数：", "5", true},        {"12", 11, "小写金额格数：", "12", true},
        {"103", 103, "数据类型代码：", "103", false},
    };
    for (const Load& l : loads) {
        SCOPED_TRACE(l.cash);
        SetCell(row, boxes::kColCash, QString::fromLatin1(l.cash));
        // Another row first, so that the same row loads again.
        Open(RowOfText(2));
        EditCtl& d = Open(row);
        // Item texts begin with their number, as in "124｜…", so Val gives the number whatever the
        // wording after it.
        EXPECT_EQ(platform::Val(d.CMB->currentText()), l.item);
        EXPECT_EQ(d.LCode->text(), QString::fromUtf8(l.caption));
        EXPECT_EQ(d.CashNum->text(), QString::fromLatin1(l.count));
        EXPECT_EQ(d.CashNum->isEnabled(), l.countEnabled);
        // Filling the fields must not count as an edit: OK copies marked columns to the selected
        // boxes too, so a mark left by loading would overwrite their types.
        EXPECT_FALSE(designer::IsChangeMarked(d.CMB));
        EXPECT_FALSE(designer::IsChangeMarked(d.CashNum));
    }
}

TEST_F(EditCtlTest, LoadShowsLinksOptionsAndLabelSide) {
    const int row = RowOfText(1);
    // A sum link packs three things: the integer part is the linked id, a fraction of .1 means 累乘
    // and a minus sign means 取负. With id 3 the cell would be -3.1.
    SetCell(row, boxes::kColSumID, platform::NumText(-(double(ids[2]) + 0.1)));
    SetCell(row, boxes::kColSumID1, QString::number(ids[3]));
    // For a relation link the sign picks the option: a negative id means 相关. The 0 in the second
    // relation column means no link, which also disables that list's two options.
    SetCell(row, boxes::kColRCtl, QString::number(-ids[4]));
    SetCell(row, boxes::kColRCtl1, QStringLiteral("0"));
    // Alignment sits in the thousands and line spacing in the rest, with the spacing's sign over
    // the whole number: -1002.5 is 居右 (1000) with a spacing of -2.5.
    SetCell(row, boxes::kColL, QStringLiteral("-1002.5"));
    SetCell(row, boxes::kColDir, QStringLiteral("下方"));
    EditCtl& d = Open(row);

    EXPECT_EQ(platform::Val(d.CSUM->currentText()), ids[2]);
    EXPECT_TRUE(d.Op1[1]->isChecked()) << "累乘";
    EXPECT_TRUE(d.Chk[0]->isChecked()) << "取负";
    EXPECT_EQ(platform::Val(d.CSUM1->currentText()), ids[3]);
    EXPECT_TRUE(d.Op1[2]->isChecked());
    EXPECT_FALSE(d.Chk[1]->isChecked());
    EXPECT_EQ(platform::Val(d.RCtl[0]->currentText()), ids[4]);
    EXPECT_TRUE(d.Op2[1]->isChecked()) << "相关";
    EXPECT_EQ(d.RCtl[1]->currentText(), QStringLiteral("000000｜没有相关联输入框"));
    EXPECT_FALSE(d.Op2[2]->isEnabled());
    EXPECT_FALSE(d.Op2[3]->isEnabled());
    EXPECT_EQ(d.TT.at(6)->text(), QStringLiteral("-2.5"));
    EXPECT_TRUE(d.OpA[1]->isChecked()) << "居右";
    EXPECT_TRUE(d.POS[3]->isChecked());
    EXPECT_GT(d.LBL->y(), d.TXT->y()) << "the preview's label stands below";

    // The list: never the box itself, text boxes first, the picture box last.
    QStringList items;
    for (int i = 0; i < d.RCtl[0]->count(); ++i)
        items << d.RCtl[0]->itemText(i);
    // Ids are padded to six digits in the list, so id 7 would be looked for as "000007｜项目1".
    EXPECT_FALSE(items.contains(QStringLiteral("%1｜项目1").arg(ids[0], 6, 10, QLatin1Char('0'))));
    // One entry for no link, the five other text boxes and the picture box. The label is not
    // offered; with it there would be eight.
    EXPECT_EQ(items.size(), 1 + 5 + 1);
    EXPECT_EQ(items.last(), QStringLiteral("%1｜条码").arg(ids[6], 6, 10, QLatin1Char('0')));
}

// ---- Writing ----------------------------------------------------------------

TEST_F(EditCtlTest, OkWritesOnlyTheChangedXIntoEditedAndSelectedTextBoxes) {
    Select(2);
    Select(3);
    // A selected picture box takes no part: its row is missing from the expected changes, so a
    // write into it fails the comparison.
    mf->II.at(2001)->setProperty("BackColor", designer::kSelectedLookColor);
    const Cells before = Snapshot();
    EditCtl& d = OpenFromMenu(1);
    EXPECT_EQ(d.TT.at(1)->text(), Grid().TextMatrix(RowOfText(1), boxes::kColX));
    // Typing marks the X field, and X is then the one column copied. The other fields of the
    // dialog hold TT(1)'s values and must not reach the rows of TT(2) and TT(3).
    Type(d.TT.at(1), QStringLiteral("30"));
    Ok(d);
    EXPECT_EQ(EditCtl::Instance(), nullptr);
    std::map<std::pair<int, int>, QString> changed;
    for (int k : {1, 2, 3})
        changed[{DataIndex(RowOfText(k)), boxes::kColX}] = QStringLiteral("30");
    ExpectOnlyChanged(before, Snapshot(), changed);
    // The rows alone are not enough; the boxes on the canvas have to follow their new cells.
    EXPECT_EQ(mf->TT.at(2)->x(), mf->TT.at(1)->x()) << "the selected box moved with the edited one";
}

TEST_F(EditCtlTest, OkPacksTypeCountAlignmentAndLinks) {
    // One edit and the single cell it may change. The expected text is a function because the
    // links depend on ids known only once the format has been written.
    struct Write {
        const char* name;
        std::function<void(EditCtlTest&, EditCtl&)> edit;
        const char* startL;  // column 9 before
        int col;
        std::function<QString(EditCtlTest&)> cell;
    };
    const auto text = [](const char* s) { return [s](EditCtlTest&) { return QString::fromUtf8(s); }; };
    // The reverse of the packing read on loading: 211 with 8 gives 200 + 8 = 208, 311 with 6 gives
    // 306, 114 with 5 gives 114.05. Item 11 stores its count alone, and 11 is what the field holds
    // when left untouched. 居中 adds 2000 in the direction of the spacing's sign, so -2 becomes
    // -2002 and 0 becomes 2000.
    const Write writes[] = {
        {"000", [](EditCtlTest&, EditCtl& d) { Pick(d.CMB, 0); }, "0", boxes::kColCash, text("0")},
        {"211+8", [](EditCtlTest&, EditCtl& d) { Pick(d.CMB, 211); Type(d.CashNum, QStringLiteral("8")); }, "0", boxes::kColCash,
         text("208")},
        {"311+6", [](EditCtlTest&, EditCtl& d) { Pick(d.CMB, 311); Type(d.CashNum, QStringLiteral("6")); }, "0", boxes::kColCash,
         text("306")},
        {"114+5", [](EditCtlTest&, EditCtl& d) { Pick(d.CMB, 114); Type(d.CashNum, QStringLiteral("5")); }, "0", boxes::kColCash,
         text("114.05")},
        {"011 left at 11", [](EditCtlTest&, EditCtl& d) { Pick(d.CMB, 11); }, "0", boxes::kColCash, text("11")},
        {"居中 -2", [](EditCtlTest&, EditCtl& d) { QTest::mouseClick(d.OpA[2], Qt::LeftButton); }, "-2",
         boxes::kColL, text("-2002")},
        {"居中 0", [](EditCtlTest&, EditCtl& d) { QTest::mouseClick(d.OpA[2], Qt::LeftButton); }, "0", boxes::kColL,
         text("2000")},
        {"累乘 取负",
         [](EditCtlTest& t, EditCtl& d) {
             Pick(d.CSUM, int(t.ids[2]));
             QTest::mouseClick(d.Op1[1], Qt::LeftButton);
             QTest::mouseClick(d.Chk[0], Qt::LeftButton);
         },
         "0", boxes::kColSumID, [](EditCtlTest& t) { return platform::NumText(-(double(t.ids[2]) + 0.1)); }},
        {"相关",
         [](EditCtlTest& t, EditCtl& d) {
             // The link is picked before its option is clicked, since a relation list without a
             // link has its options disabled and a click would do nothing.
             Pick(d.RCtl[0], int(t.ids[4]));
             QTest::mouseClick(d.Op2[1], Qt::LeftButton);
         },
         "0", boxes::kColRCtl, [](EditCtlTest& t) { return QString::number(-t.ids[4]); }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        const int row = RowOfText(1);
        // Type and spacing are put back for each case, so that picking any of the listed types is
        // a real change from 103. Links written by an earlier case stay in the row, but the
        // snapshot is taken afterwards and counts them as unchanged.
        SetCell(row, boxes::kColL, QString::fromLatin1(w.startL));
        SetCell(row, boxes::kColCash, QStringLiteral("103"));
        const Cells before = Snapshot();
        EditCtl& d = Open(row);
        w.edit(*this, d);
        Ok(d);
        // If OK refused the input the dialog is still there, and the collected messages tell which
        // field it objected to.
        ASSERT_EQ(EditCtl::Instance(), nullptr) << messages.join(QLatin1Char('\n')).toStdString();
        ExpectOnlyChanged(before, Snapshot(), {{{DataIndex(row), w.col}, w.cell(*this)}});
    }
}

TEST_F(EditCtlTest, BadNumbersAreNamedAndNothingIsWritten) {
    struct Bad {
        int field;  // TT index, or -1 for the count
        const char* text;
        const char* named;
    };
    // Text after a number is refused here, unlike a page size with its unit. The spacing must stay
    // below 1000 either way because the thousands hold the alignment: 1500 would read back as 居右
    // with 500, and -1000 as 居右 with 0. A count of 150 on item 311 would make 450 and leave the
    // 300s.
    const Bad bads[] = {
        {1, "", "横向坐标"},   {1, "abc", "横向坐标"}, {1, "12abc", "横向坐标"}, {1, "-3", "横向坐标"},
        {3, "0", "宽"},        {4, "-1", "高"},        {6, "1500", "行间距"},     {6, "-1000", "行间距"},
        {-1, "150", "数字格数"},
    };
    // A second, selected box shows that a refused OK writes nothing there either, not just nothing
    // into the edited row.
    Select(2);
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.text);
        messages.clear();
        const Cells before = Snapshot();
        EditCtl& d = Open(RowOfText(1));
        if (b.field < 0) {
            Pick(d.CMB, 311);
            // Typed and confirmed by Enter: the field never loses the focus.
            Type(d.CashNum, QString::fromLatin1(b.text));
            // Enter must neither close the dialog nor report the count itself: after the OK below
            // exactly one message is expected.
            QTest::keyClick(d.CashNum, Qt::Key_Return);
        } else {
            Type(d.TT.at(b.field), QString::fromLatin1(b.text));
        }
        d.COM_Click(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NE(EditCtl::Instance(), nullptr) << "the dialog stays open";
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(b.named))) << messages[0].toStdString();
        ExpectOnlyChanged(before, Snapshot(), {});
        // Cancelled before the next case, because reopening on the same box would keep the bad
        // text instead of loading the row.
        d.COM_Click(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EditCtlTest, CancelWritesNothing) {
    // With a selected box and two marked fields, an OK would change several cells; cancelling must
    // leave them all.
    Select(2);
    const Cells before = Snapshot();
    EditCtl& d = Open(RowOfText(1));
    Type(d.TT.at(1), QStringLiteral("30"));
    Pick(d.CMB, 103);
    d.COM_Click(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(EditCtl::Instance(), nullptr);
    ExpectOnlyChanged(before, Snapshot(), {});
}

TEST_F(EditCtlTest, CapitalsAreReadBackBeforeTheNewTypeConverts) {
    const int row = RowOfText(1);
    // The box holds a plain 100, which type 103 turns into capitals when the dialog closes.
    mf->TT.at(1)->SetText(QStringLiteral("100"));
    EditCtl& d = Open(row);
    Pick(d.CMB, 103);
    Ok(d);
    EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("壹佰元整"));

    // The box now holds capitals. They have to be turned back into 100 before type 104 formats the
    // amount; formatting the capitals as they stand would lose the number.
    EditCtl& again = Open(row);
    Pick(again.CMB, 104);
    Ok(again);
    // Looks for the amount inside the text, leaving open what the type puts around it.
    EXPECT_TRUE(mf->TT.at(1)->Text().contains(QStringLiteral("100.00"))) << mf->TT.at(1)->Text().toStdString();
}

TEST_F(EditCtlTest, ReopeningKeepsEditsOnTheSameBoxAndLoadsAnother) {
    EditCtl& d = OpenFromMenu(1);
    Type(d.TT.at(1), QStringLiteral("77"));
    // Choosing the menu item again on the same box must not throw away what the user has typed, so
    // neither text nor mark is reloaded.
    EditCtl& same = OpenFromMenu(1);
    EXPECT_EQ(&same, &d);
    EXPECT_EQ(same.TT.at(1)->text(), QStringLiteral("77"));
    EXPECT_TRUE(designer::IsChangeMarked(same.TT.at(1)));
    // For another box the pending 77 is dropped and the mark cleared; otherwise OK would write the
    // first box's X into the second.
    EditCtl& other = OpenFromMenu(2);
    EXPECT_EQ(other.TT.at(1)->text(), Grid().TextMatrix(RowOfText(2), boxes::kColX));
    EXPECT_FALSE(designer::IsChangeMarked(other.TT.at(1)));
    EXPECT_EQ(other.windowTitle(), QStringLiteral("添加/修改控件"));
}

TEST_F(EditCtlTest, CustomContentGoesToTheFormatWithoutMarkingTheType) {
    const int row = RowOfText(1);
    SetCell(row, boxes::kColCash, QStringLiteral("124"));
    QString prompt;
    // Stands in for the user's answer to the input box and keeps the prompt, which has to name the
    // type number.
    platform::SetInputBoxHandler([&](const QString& p, const QString&, const QString&) {
        prompt = p;
        return QStringLiteral("甲;乙");
    });
    const Cells before = Snapshot();
    EditCtl& d = Open(row);
    EXPECT_EQ(d.CMB->currentText(), QStringLiteral("124｜自定义列表1："));
    ASSERT_TRUE(d.COM[3]->isEnabled());
    d.COM_Click(3);
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("(类型编号124)：")));
    // The list item shows the new content at once, appended to its caption.
    EXPECT_EQ(d.CMB->currentText(), QStringLiteral("124｜自定义列表1：甲;乙"));
    // The content is stored as a parameter of the format, not in the box's row, so it is saved
    // before OK is pressed.
    EXPECT_EQ(store::GetParam(kFormat + QStringLiteral("=>自定义类型124")), QStringLiteral("甲;乙"));
    // The item's text has changed but its type number has not. A mark here would make OK copy type
    // 124 to the selected boxes.
    EXPECT_FALSE(designer::IsChangeMarked(d.CMB));
    // An edit of Y gives OK something to write; the comparison then shows that the type cell still
    // reads 124.
    Type(d.TT.at(2), QStringLiteral("9"));
    Ok(d);
    ExpectOnlyChanged(before, Snapshot(), {{{DataIndex(row), boxes::kColY}, QStringLiteral("9")}});
}

TEST_F(EditCtlTest, BoxRebuiltWhileOpenIsNotWritten) {
    EditCtl& d = Open(RowOfText(3));
    Type(d.TT.at(1), QStringLiteral("30"));
    // The rows move under the open dialog: the first box is deleted.
    platform::SetAskYesNoHandler([](const QString&) { return true; });
    // Removing TT(1) shifts the rows below it, so a row number remembered when the dialog opened
    // on TT(3) may now name a different box.
    mf->DeleteSelectedCtl(mf->TT.at(1));
    platform::SetAskYesNoHandler({});
    // Drops whatever the deletion reported, so that the message checked below comes from OK. The
    // snapshot also follows the deletion, which changes the grid itself.
    messages.clear();
    const Cells before = Snapshot();
    Ok(d);
    EXPECT_EQ(messages, QStringList{designer::kBoxGoneMessage});
    ExpectOnlyChanged(before, Snapshot(), {});
}

TEST_F(EditCtlTest, OnlyAConfirmedColourIsMarkedAndLoadingClearsIt) {
    qint32 answer = 0x0000FF;
    bool confirm = false;
    // The chooser fills in the colour even when it reports a cancel, so the mark has to depend on
    // the returned answer and not on whether Color changed.
    platform::SetCommonDialogChooser([&](platform::CommonDialog& dialog, platform::CommonDialogKind) {
        dialog.Color = answer;
        return confirm;
    });
    EditCtl& d = Open(RowOfText(1));
    d.COM_Click(2);  // the font dialog, cancelled
    EXPECT_FALSE(designer::IsChangeMarked(d.Sample));
    d.COM_Click(5);  // the colour dialog, cancelled
    EXPECT_FALSE(designer::IsChangeMarked(d.COM[5]));

    confirm = true;
    d.COM_Click(5);
    EXPECT_TRUE(designer::IsChangeMarked(d.COM[5]));
    // Another row: the mark must not copy this colour onto it at OK.
    Open(RowOfText(2));
    EXPECT_FALSE(designer::IsChangeMarked(d.COM[5]));

    // The colour is confirmed again, this time for TT(2), and TT(3) is selected to receive it as
    // well.
    d.COM_Click(5);
    Select(3);
    const Cells before = Snapshot();
    Ok(d);
    // The colour is kept as a property of the cell and not as its text, so all texts stay equal
    // and the colours are compared separately.
    ExpectOnlyChanged(before, Snapshot(), {});
    for (int k : {2, 3})
        EXPECT_EQ(store::GetGridCellColor(Grid(), RowOfText(k), boxes::kColColor, false), answer) << k;
    // TT(1) had a colour confirmed for it, but the dialog moved to another row without an OK, so
    // that choice is lost.
    EXPECT_NE(store::GetGridCellColor(Grid(), RowOfText(1), boxes::kColColor, false), answer);
}

TEST_F(EditCtlTest, ClosingConvertsTheEditedBoxByItsType) {
    const int row = RowOfText(1);
    SetCell(row, boxes::kColCash, QStringLiteral("103"));
    mf->TT.at(1)->SetText(QStringLiteral("100"));
    EditCtl& d = Open(row);
    // The conversion belongs to closing, not to OK: cancelling runs it too, using the type already
    // in the row.
    d.COM_Click(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("壹佰元整"));
}

}  // namespace

namespace {

// The two relation lists show their items whole: the edit part as wide as
// the widest item, the list as high as its style needs, and both lists,
// with their captions and options, wholly inside their frames, none over
// another. The sum lists below them, too, are as high as they need.
TEST_F(EditCtlTest, TheRelationListsAreShownWhole) {
    EditCtl& d = Open(RowOfText(1));
    d.show();
    for (int k = 0; k < 2; ++k) {
        QComboBox* list = d.RCtl[size_t(k)];
        SCOPED_TRACE(list->objectName().toStdString());
        const QWidget* frame = list->parentWidget();
        // The caption is found by its object name within the list's own frame, so the names
        // "Label2(0)" and "Label2(1)" must be kept.
        const auto* caption = frame->findChild<QLabel*>(QStringLiteral("Label2(%1)").arg(k));
        ASSERT_NE(caption, nullptr);
        // Each list owns two neighbouring options: Op2[0] and Op2[1] for the first, Op2[2] and
        // Op2[3] for the second. All four parts are compared in their frame's coordinates.
        std::vector<const QWidget*> parts = {list, caption, d.Op2[size_t(2 * k)], d.Op2[size_t(2 * k + 1)]};
        for (const QWidget* part : parts) {
            EXPECT_TRUE(frame->contentsRect().contains(part->geometry())) << part->objectName().toStdString();
            EXPECT_GE(part->width(), part->sizeHint().width()) << part->objectName().toStdString();
            for (const QWidget* other : parts)
                EXPECT_TRUE(other == part || !other->geometry().intersects(part->geometry()))
                    << part->objectName().toStdString() << " over " << other->objectName().toStdString();
        }
        EXPECT_GE(list->height(), list->minimumSizeHint().height());
        EXPECT_GE((k == 0 ? d.CSUM : d.CSUM1)->height(), list->minimumSizeHint().height());
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        EXPECT_GE(list->lineEdit()->width(), widest + 4) << "the line edit keeps 2 px each side";
    }
    // A frame grown for a taller font pushes down what lies below it: the
    // frames and buttons stay apart and inside the dialog.
    QList<QWidget*> parts;
    // Direct children share the dialog's coordinates, so their rectangles can be compared.
    // Separate windows and parts hidden on purpose take no room in the dialog and are left out.
    for (QWidget* part : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!part->isWindow() && part->isVisibleTo(&d))
            parts << part;
    for (const QWidget* part : parts) {
        EXPECT_TRUE(d.rect().contains(part->geometry())) << part->objectName().toStdString();
        for (const QWidget* other : parts)
            EXPECT_TRUE(other == part || !other->geometry().intersects(part->geometry()))
                << part->objectName().toStdString() << " over " << other->objectName().toStdString();
    }
}

}  // namespace
