// `ReloadFormatCtls`: the canvas rebuilt from the box parameter grid, with
// what the boxes held.
#include "boxes/reload_format_ctls.h"

#include "boxes/box_index.h"
#include "boxes/pic_box_content.h"
#include "row_canvas_fixture.h"

#include "store/grid_rows.h"
#include "store/progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using namespace boxes;
using rowtest::RowCanvas;

using Reload = RowCanvas;

QString TagOf(QWidget* box) { return box ? AsBoxControl(box)->Tag() : QStringLiteral("<none>"); }

// Both ends of the range are deleted: 2, 3 takes out two rows and 6, 6 just one. Box rows start at
// 2, so the first added row has the Tag "2".
void DeleteRows(BoxParamGrid& grid, int from, int to) { store::DeleteGridRows(grid, from, to, false); }

// The first rebuild puts a text box and a line on the canvas, so the second has something to clear
// away. Starting from an empty canvas would prove nothing.
TEST_F(Reload, AGridWithoutRowsLeavesAnEmptyCanvas) {
    AddRow(kTextBox);
    AddRow(kLineBox);
    ReloadFormatCtls(arrays, false);
    DeleteRows(grid, 2, 3);
    ReloadFormatCtls(arrays, false);
    for (int kind = 0; kind < kBoxKindCount; ++kind)
        EXPECT_EQ(arrays.BoxCounts(kind), 0) << kind;
    EXPECT_EQ(arrays.LL.size(), 1u) << "only the template's name label is left";
}

// A box has two numbers. Its Tag is its grid row, and its index counts within its kind from that
// kind's own start: text boxes from 1, lines from 3001, labels from 4001. The five rows added here
// are 2 to 6, so the second text box has index 2 but Tag "4".
TEST_F(Reload, BoxesAreNumberedByKindInGridOrder) {
    AddRow(kTextBox, {{kColX, "10"}});
    AddRow(kLabelBox, {{kColLBL, "说明"}});
    AddRow(kTextBox, {{kColX, "20"}});
    // The row still uses up a row number. It is row 5, which is why the line after it has Tag "6"
    // although it is only the fourth box.
    AddRow(7);  // no kind: no box
    AddRow(kLineBox);
    ReloadFormatCtls(arrays, false);
    EXPECT_EQ(TagOf(arrays.GetCtlByIndex(1)), "2");
    EXPECT_EQ(TagOf(arrays.GetCtlByIndex(2)), "4");
    EXPECT_EQ(TagOf(arrays.GetCtlByIndex(4001)), "3");
    EXPECT_EQ(TagOf(arrays.GetCtlByIndex(3001)), "6");
    EXPECT_EQ(arrays.BoxCounts(kTextBox), 2);
    EXPECT_EQ(static_cast<TextBox*>(arrays.GetCtlByIndex(2))->Left(), 1000) << "shown as its row says";
    EXPECT_NE(arrays.LL(2), nullptr);
}

// IDs 100 to 105 start in rows 2 to 7. Deleting rows 5 and 6 removes 103 and 104, and the row of
// 105 moves up from 7 to 5. The rebuild has to renumber its box: index 4, Tag "5", still found by
// its ID.
TEST_F(Reload, AfterRowsAreDeletedTheTagsAreTheRowsAgain) {
    for (int i = 0; i < 6; ++i)
        AddRow(kTextBox, {{kColID, platform::NumText(100 + i)}});
    ReloadFormatCtls(arrays, false);
    DeleteRows(grid, 5, 6);
    ReloadFormatCtls(arrays, false);
    EXPECT_EQ(arrays.BoxCounts(kTextBox), 4);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(TagOf(arrays.GetCtlByIndex(k)), platform::NumText(k + 1)) << k;
    EXPECT_EQ(arrays.GetCtlByID(105), arrays.GetCtlByIndex(4)) << "the box of the former row 7";
}

TEST_F(Reload, RebuildingTwiceGivesTheSameBoxes) {
    AddRow(kPictureBox);
    AddRow(kCheckBox);
    AddRow(kTextBox);
    AddRow(kCheckBox);
    // Lists the boxes as "index:Tag", kind after kind. That pins both numbers at once, so a box
    // that kept its index but was tied to another row would show up.
    const auto layout = [this] {
        QStringList tags;
        // For a kind without boxes the last index must lie below the first, so that the inner loop
        // adds nothing. The expected list has no entry for lines or labels.
        for (int kind = 0; kind < kBoxKindCount; ++kind)
            for (int index = FirstCtlIndex(kind); index <= arrays.LastCtlIndex(kind); ++index)
                tags << QStringLiteral("%1:%2").arg(index).arg(TagOf(arrays.GetCtlByIndex(index)));
        return tags;
    };
    ReloadFormatCtls(arrays, false);
    const QStringList first = layout();
    ReloadFormatCtls(arrays, false);
    EXPECT_EQ(layout(), first);
    // The rows are picture 2, check 3, text 4 and check 5. The list is ordered by kind, so the
    // text box comes first with Tag "4" and the picture last with Tag "2".
    EXPECT_EQ(first, QStringList({"1:4", "1001:3", "1002:5", "2001:2"}));
}

// Contents set on the canvas are not in the grid, so a rebuild must carry them over itself. It
// does so while the rows are the same ones, including the row with ID -1, and drops them once a
// row has been deleted.
TEST_F(Reload, OverTheSameRowsTheBoxesKeepWhatTheyHeld) {
    AddRow(kTextBox, {{kColID, "11"}, {kColLBL, "甲"}});
    AddRow(kTextBox, {{kColID, "12"}, {kColLBL, "乙"}});
    AddRow(kCheckBox, {{kColID, "13"}});
    AddRow(kPictureBox, {{kColID, "14"}, {kColW, "20"}, {kColH, "20"}});
    AddRow(kTextBox, {{kColID, "-1"}, {kColLBL, "新"}});  // never saved
    ReloadFormatCtls(arrays, false);
    arrays.TT(1)->SetText("第一行\r\n第二行");
    arrays.TT(2)->SetText("乙的");
    arrays.TT(3)->SetText("新的");
    arrays.CC(1001)->SetValue(1);
    SetPicBoxContent(*arrays.II(2001), "HELLO-QR");

    Zoom(0.1);  // a rebuild over an unchanged grid
    ReloadFormatCtls(arrays, false);
    EXPECT_EQ(arrays.TT(1)->Text(), "第一行\r\n第二行");
    EXPECT_EQ(arrays.TT(3)->Text(), "新的");
    EXPECT_EQ(arrays.CC(1001)->Value(), 1);
    EXPECT_EQ(arrays.II(2001)->LinkItem(), "HELLO-QR");
    EXPECT_TRUE(messages.isEmpty());

    // Rows deleted: the boxes no longer know their rows, and the callers
    // refill them from the remembered contents.
    DeleteRows(grid, 6, 6);
    ReloadFormatCtls(arrays, false);
    EXPECT_EQ(arrays.TT(1)->Text(), "");
    EXPECT_EQ(arrays.CC(1001)->Value(), 0);
}

// LayOut starts the rows afresh, as when another format is loaded. Equal ID, label and kind are
// not enough to hand the old text on; otherwise one format's entries would appear in another.
TEST_F(Reload, AnotherFormatsRowsGetNothingOfTheBoxes) {
    AddRow(kTextBox, {{kColID, "11"}, {kColLBL, "甲"}});
    ReloadFormatCtls(arrays, false);
    arrays.TT(1)->SetText("甲的");
    grid.LayOut();
    AddRow(kTextBox, {{kColID, "11"}, {kColLBL, "甲"}});  // even with the same ID
    ReloadFormatCtls(arrays, false);
    EXPECT_EQ(arrays.TT(1)->Text(), "");
}

// A picture box made anew shows the picture its predecessor read, with the
// same hint; the file is not read again.
TEST_F(Reload, ANewPictureBoxShowsThePictureReadBefore) {
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("seal.jpg"));
    QImage seal(40, 40, QImage::Format_RGB32);
    seal.fill(Qt::red);
    ASSERT_TRUE(seal.save(path, "JPG"));
    AddRow(kPictureBox, {{kColID, "21"}, {kColW, "20"}, {kColH, "20"}});
    ReloadFormatCtls(arrays, false);
    SetPicBoxContent(*arrays.II(2001), path);
    // The QPointer turns null when the old box is destroyed. A plain pointer would keep its
    // address, which a new box might be given, and the comparison below could then fail by chance.
    QPointer<PictureBox> before = arrays.II(2001);
    // The file now holds blue while the old box has read red. The colour of the new box therefore
    // tells whether the picture was handed over or the file was read again.
    seal.fill(Qt::blue);
    ASSERT_TRUE(seal.save(path, "JPG"));

    AddRow(kLabelBox);  // a row without its box: every box is made anew
    ReloadFormatCtls(arrays, false);
    PictureBox* after = arrays.II(2001);
    ASSERT_NE(after, before.data());
    EXPECT_EQ(after->LinkItem(), path);
    EXPECT_EQ(after->toolTip(), QStringLiteral("当前图片：") + path);
    const QColor middle = after->Surface().pixelColor(after->Surface().rect().center());
    // JPG is lossy, so the red is tested against limits and not for an exact value.
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.blue(), 60);
}

TEST_F(Reload, ABoxAddedSinceTheLastRebuildKeepsItsContent) {
    AddRow(kTextBox, {{kColID, "11"}, {kColLBL, "甲"}});
    ReloadFormatCtls(arrays, false);
    qint32 row = 0;
    // The row number 0 asks for a new row, so grid and canvas grow together and the later rebuild
    // finds a row for this box too.
    auto* added = static_cast<TextBox*>(arrays.LoadNewCtl(kTextBox, row));  // with a row of its own
    added->SetText("新框的内容");
    arrays.TT(1)->SetText("甲的");
    ReloadFormatCtls(arrays, false);
    EXPECT_EQ(arrays.TT(1)->Text(), "甲的");
    EXPECT_EQ(arrays.TT(2)->Text(), "新框的内容");
}

// The ID changes from -1 to 60 between the two rebuilds while the row stays where it is. Contents
// matched by ID alone would be lost here.
TEST_F(Reload, ABoxSavedSinceTheLastRebuildKeepsItsContent) {
    AddRow(kTextBox, {{kColID, "-1"}, {kColLBL, "新"}});
    ReloadFormatCtls(arrays, false);
    arrays.TT(1)->SetText("未保存时输入");
    grid.SetTextMatrix(2, kColID, "60");  // the save gave it its ID
    ReloadFormatCtls(arrays, false);
    EXPECT_EQ(arrays.TT(1)->Text(), "未保存时输入");
}

// With an empty label the text comes from the kColMem cell at the first rebuild. Later rebuilds
// over the same rows must prefer what the box holds, or each zoom would undo the user's edits.
TEST_F(Reload, AFixedTextBoxGetsItsWorkingCopyBack) {
    AddRow(kTextBox, {{kColID, "31"}, {kColLBL, ""}, {kColMem, "存储的文字"}});
    ReloadFormatCtls(arrays, false);
    EXPECT_EQ(arrays.TT(1)->Text(), "存储的文字");
    arrays.TT(1)->SetText("改过的文字");
    // The zoom and the page size rebuild the same rows.
    ReloadFormatCtls(arrays, false);
    EXPECT_EQ(arrays.TT(1)->Text(), "改过的文字");
}

// The rebuild replaces the very box whose signal is being delivered. Deleting it at once would
// return into a destroyed object, so its deletion has to wait until the handler is done.
TEST_F(Reload, ABoxMayRebuildTheCanvasFromItsOwnEvent) {
    AddRow(kTextBox, {{kColLBL, "甲"}});
    ReloadFormatCtls(arrays, false);
    QPointer<TextBox> box = arrays.TT(1);
    // A row without its box: the canvas is made again, the box with it.
    QObject::connect(box, &TextBox::TextChanged, box, [this] {
        // The connection belongs to the old box alone. Text put into its successor does not run
        // this handler again, so the rebuild cannot call itself without end.
        AddRow(kLabelBox);
        ReloadFormatCtls(arrays, false);
    });
    box->SetText("x");  // the handler runs inside the box's own signal
    EXPECT_FALSE(box.isNull()) << "not deleted while its event runs";
    EXPECT_NE(arrays.TT(1), box.data());
    // No event loop runs in the test, so the pending deletion is delivered by hand. Only then does
    // the QPointer become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

TEST_F(Reload, WithProgressTheWindowRunsOverTheRebuildAndCloses) {
    AddRow(kTextBox);
    AddRow(kLabelBox);
    ReloadFormatCtls(arrays, true);
    EXPECT_FALSE(store::ProgressShown());
    EXPECT_EQ(arrays.BoxCounts(kTextBox) + arrays.BoxCounts(kLabelBox), 2);
}

}  // namespace
