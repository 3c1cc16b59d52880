// The bill the main window files and prints, read once from its boxes, and
// the batch record counter: the scroll bar `HS` shows the record of its
// value. The sqlite3 shell reads back what was filed.
#include "open_format_fixture.h"

#include "store/db_test_support.h"

#include "mainwin/batch/batch_navigation.h"
#include "boxes/check_box.h"
#include "boxes/picture_box.h"
#include "boxes/text_box.h"
#include "mainwin/printing/mf_history_snapshot.h"
#include "platform/grid/flex_grid.h"
#include "platform/tell/message_box.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

using namespace openfmt;

const QString kFormat = QStringLiteral("O'Neil_单%");

using dbtest::Shell;

class BillSnapshotTest : public OpenFormatTest {
protected:
    template <class Box>
    Box* Ctl(int index) const {
        return qobject_cast<Box*>(mf->Boxes.GetCtlByIndex(index));
    }
};

// Filled text, check and picture boxes by kind, then index; blanks are
// content, an empty text or an unticked box is none; lines and labels hold
// nothing to file.
TEST_F(BillSnapshotTest, FilledBoxesByKindThenIndexAreFiledAsOneBill) {
    const std::vector<qint64> ids = WriteFormat(
        kFormat, {{0, QStringLiteral("甲")}, {0, QStringLiteral("乙")}, {0, QStringLiteral("丙")},
                  {1, QStringLiteral("勾")}, {1, QStringLiteral("灰")}, {1, QStringLiteral("空")},
                  {2, QStringLiteral("图")}, {3, QStringLiteral("线")}, {4, QStringLiteral("标签")}});
    Start();
    mainwin::OpenFmt(QString(kFormat), false);
    ASSERT_EQ(OpenFormat(), kFormat);
    Ctl<boxes::TextBox>(1)->SetText(QStringLiteral("第一行\r\n第二行"));
    Ctl<boxes::TextBox>(2)->SetText(QStringLiteral("  "));
    Ctl<boxes::TextBox>(3)->SetText(QString());
    Ctl<boxes::CheckBox>(1001)->SetValue(1);
    Ctl<boxes::CheckBox>(1002)->SetValue(2);
    Ctl<boxes::CheckBox>(1003)->SetValue(0);
    Ctl<boxes::PictureBox>(2001)->SetLinkItem(QStringLiteral("12345"));

    const history::BillRows rows = mainwin::BillSnapshot();
    QStringList got;
    for (const history::BillRow& row : rows)
        got << QStringLiteral("%1=%2").arg(row.cid).arg(row.con);
    const QStringList expected = {
        QStringLiteral("%1=第一行\r\n第二行").arg(ids[0]), QStringLiteral("%1=  ").arg(ids[1]),
        QStringLiteral("%1=1").arg(ids[3]), QStringLiteral("%1=2").arg(ids[4]), QStringLiteral("%1=12345").arg(ids[6])};
    EXPECT_EQ(got, expected);

    EXPECT_EQ(history::SaveHistory(kFormat, rows), 1);
    EXPECT_EQ(Shell(QStringLiteral("SELECT Fmt || '#' || ID || '#' || CID FROM 历史 ORDER BY rowid")),
              QStringLiteral("%2#1#%1\n%2#1#%3\n%2#1#%4\n%2#1#%5\n%2#1#%6")
                  .arg(ids[0])
                  .arg(kFormat)
                  .arg(ids[1])
                  .arg(ids[3])
                  .arg(ids[4])
                  .arg(ids[6]));
}

TEST_F(BillSnapshotTest, ScrollBarShowsTheRecordOfItsValue) {
    WriteFormat(kFormat, {{0, QStringLiteral("甲")}, {1, QStringLiteral("勾")}});
    Start();
    mainwin::OpenFmt(QString(kFormat), false);
    platform::GridModel& grid = mf->MSF.at(1)->Model();
    grid.SetCols(3);
    grid.SetRows(5);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    const QString cells[5][3] = {{"", "1", "1001"},
                                 {"", "甲", "勾"},
                                 {"1", "一", "x"},
                                 {"2", "二", ""},
                                 {"3", "三", "0"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            grid.SetTextMatrix(r, c, cells[r][c]);
    grid.SetColWidth(1, 900);
    grid.SetColWidth(2, 900);

    batch::ResetBatchNav(grid, mf->BatchNavControls());
    EXPECT_EQ(Ctl<boxes::TextBox>(1)->Text(), QStringLiteral("一"));
    EXPECT_EQ(mf->R_Num.at(0)->text(), QStringLiteral("3"));
    EXPECT_EQ(mf->R_Num.at(1)->text(), QStringLiteral("1"));
    EXPECT_TRUE(mf->HS->isEnabled());
    EXPECT_TRUE(mf->COM.at(mainwin::kPrintAllRecords)->isEnabled());

    struct Step {
        int value;
        QString text;
        int ticked;
    };
    for (const Step& step : {Step{3, QStringLiteral("三"), 1}, Step{2, QStringLiteral("二"), 0}}) {
        mf->HS->setValue(step.value);
        EXPECT_EQ(Ctl<boxes::TextBox>(1)->Text(), step.text) << step.value;
        EXPECT_EQ(Ctl<boxes::CheckBox>(1001)->Value(), step.ticked) << step.value;
        EXPECT_EQ(mf->R_Num.at(1)->text(), QString::number(step.value));
    }
}

// A record whose barcode cannot be drawn raises a message while it is
// shown; the scroll bar's repeat stands still meanwhile, and a step asked
// for then is taken once the record is in: boxes, counter and scroll bar
// agree at the end.
TEST_F(BillSnapshotTest, AStepAskedForWhileARecordShowsIsTakenAfterIt) {
    WriteFormat(kFormat, {{0, QStringLiteral("甲")}, {2, QStringLiteral("图")}});
    Start();
    mainwin::OpenFmt(QString(kFormat), false);
    platform::GridModel& grid = mf->MSF.at(1)->Model();
    grid.SetCols(3);
    grid.SetRows(7);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    const QStringList texts = {"一", "二", "三", "四", "五"};
    const QStringList codes = {"A1", "票据", "C3", "D4", "E5"};  // Code 39 has no Chinese
    grid.SetTextMatrix(0, 1, "1");
    grid.SetTextMatrix(0, 2, "2001");
    for (int r = 0; r < 5; ++r) {
        grid.SetTextMatrix(r + 2, 1, texts[r]);
        grid.SetTextMatrix(r + 2, 2, codes[r]);
    }
    grid.SetColWidth(1, 900);
    grid.SetColWidth(2, 900);
    batch::ResetBatchNav(grid, mf->BatchNavControls());
    ASSERT_EQ(Ctl<boxes::TextBox>(1)->Text(), QStringLiteral("一"));

    int shown = 0;
    bool repeating = true;
    platform::SetMsgBoxHandler([&](const QString&) {
        if (++shown > 1)
            return;
        repeating = mf->HS->isEnabled();
        // What the held arrow would have gone on asking for.
        for (int i = 0; i < 3; ++i)
            mf->HS->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    });
    mf->HS->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    platform::SetMsgBoxHandler({});

    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(repeating) << "the scroll bar took no clicks while the message was open";
    EXPECT_TRUE(mf->HS->isEnabled());
    const int value = mf->HS->value();
    EXPECT_EQ(value, 5);
    EXPECT_EQ(mf->R_Num.at(1)->text(), QString::number(value));
    EXPECT_EQ(Ctl<boxes::TextBox>(1)->Text(), texts[value - 1]);
    EXPECT_EQ(Ctl<boxes::PictureBox>(2001)->LinkItem(), codes[value - 1]);
}

}  // namespace
