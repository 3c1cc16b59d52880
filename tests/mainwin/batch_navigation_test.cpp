// Stepping through batch records: which column feeds which box, empty
// columns left alone, the leave-box handling per text box in index order,
// and the counters and controls after the batch changed.
#include "mainwin/batch/batch_navigation.h"

#include "automation/leave_text_box.h"
#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_grid.h"
#include "boxes/check_box.h"
#include "boxes/picture_box.h"
#include "boxes/text_box.h"
#include "document/open_format.h"
#include "platform/grid/grid_model.h"
#include "platform/tell/message_box.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Columns of the batch grid: the `BoxIndex` in row 0 and the width.
struct Column {
    QString index;
    double width;
};

// Text boxes 1-4, check boxes 1001-1002, picture box 2001. Box 1 has two
// columns (the first counts), box 3 an empty one, box 4 none; column 8
// names a box the format does not have.
const std::vector<Column> kColumns = {
    {QStringLiteral("2"), 900},    {QStringLiteral("1"), 900},    {QStringLiteral("1"), 900},
    {QStringLiteral("3"), 50},     {QStringLiteral("1001"), 900}, {QStringLiteral("1002"), 900},
    {QStringLiteral("2001"), 900}, {QStringLiteral("9"), 900},
};

class BatchNavTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        grid.LayOut();
        arrays.CreateTemplates(&canvas);
        // The records go into the boxes through the document they show.
        arrays.ShowContents(&document::Open().Boxes());
        for (int kind : {0, 0, 0, 0, 1, 1, 2}) {
            qint32 row = 0;
            ASSERT_NE(arrays.LoadNewCtl(kind, row), nullptr);
        }
        // What the handler sees when it runs: every text box as it is then.
        automation::SetLeaveTextBox([this](int index) {
            QStringList texts;
            for (int i = 1; i <= 4; ++i)
                texts << TT(i)->Text();
            leaves << QStringLiteral("%1:%2").arg(index).arg(texts.join(QLatin1Char('/')));
        });
        hs.setRange(1, 1);
        nav = {&hs, &count, &shown, &printAll};
    }
    void TearDown() override {
        arrays.ShowContents(nullptr);
        automation::SetLeaveTextBox({});
        platform::SetMsgBoxHandler({});
    }

    boxes::TextBox* TT(int i) const { return qobject_cast<boxes::TextBox*>(arrays.GetCtlByIndex(i)); }
    boxes::CheckBox* CC(int i) const { return qobject_cast<boxes::CheckBox*>(arrays.GetCtlByIndex(i)); }
    boxes::PictureBox* II(int i) const { return qobject_cast<boxes::PictureBox*>(arrays.GetCtlByIndex(i)); }

    // A batch grid laid out as the readers leave it, with these records
    // (one text per column of kColumns).
    void Load(const std::vector<QStringList>& records) {
        batchGrid.SetCols(1 + int(kColumns.size()));
        batchGrid.SetRows(2 + int(records.size()));
        batchGrid.SetFixedRows(2);
        batchGrid.SetFixedCols(1);
        for (int c = 0; c < int(kColumns.size()); ++c) {
            batchGrid.SetTextMatrix(0, c + 1, kColumns[c].index);
            batchGrid.SetColWidth(c + 1, kColumns[c].width);
        }
        for (int r = 0; r < int(records.size()); ++r) {
            batchGrid.SetTextMatrix(r + 2, 0, QString::number(r + 1));
            for (int c = 0; c < records[r].size(); ++c)
                batchGrid.SetTextMatrix(r + 2, c + 1, records[r][c]);
        }
    }

    // What the user had in the boxes before navigating.
    void Type() {
        for (int i = 1; i <= 4; ++i)
            TT(i)->SetText(QStringLiteral("用户%1").arg(i));
        CC(1001)->SetValue(1);
        CC(1002)->SetValue(1);
        II(2001)->SetLinkItem(QString());
        leaves.clear();
        shown.setText(QStringLiteral("原"));
    }

    // Boxes 1-4 / 1001 / 1002 / 2001 as one line.
    QString Boxes() const {
        return QStringLiteral("%1/%2/%3/%4|%5|%6|%7")
            .arg(TT(1)->Text(), TT(2)->Text(), TT(3)->Text(), TT(4)->Text())
            .arg(CC(1001)->Value())
            .arg(CC(1002)->Value())
            .arg(II(2001)->LinkItem());
    }

    QWidget canvas;
    boxes::BoxParamGrid grid;
    boxes::BoxArrays arrays{grid};
    platform::GridModel batchGrid;
    QScrollBar hs{Qt::Horizontal};
    QLabel count, shown;
    QPushButton printAll;
    batch::BatchNav nav;
    QStringList leaves, messages;
};

TEST_F(BatchNavTest, RecordGoesIntoTheBoxesItsColumnsName) {
    Load({
        {QStringLiteral("乙1"), QStringLiteral("甲1"), QStringLiteral("重复"), QString(), QStringLiteral("0"),
         QString(), QStringLiteral("12345"), QStringLiteral("无框")},
        {QString(), QStringLiteral("甲2"), QString(), QString(), QStringLiteral(" "), QStringLiteral("是"),
         QString(), QString()},
    });
    struct Case {
        const char* what;
        qint32 row;
        QString boxes;
        QStringList leaves;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"record 1: first column of a box counts; a zero ticks; blank unticks; the empty column keeps "
         "the typed text; a box without column gets no leave handling",
         2, QStringLiteral("甲1/乙1/用户3/用户4|1|0|12345"),
         // Each text box is left before the next one is written.
         {QStringLiteral("1:甲1/用户2/用户3/用户4"), QStringLiteral("2:甲1/乙1/用户3/用户4"),
          QStringLiteral("3:甲1/乙1/用户3/用户4")},
         QStringLiteral("1")},
        {"record 2: empty cells of filled columns clear their boxes", 3,
         QStringLiteral("甲2//用户3/用户4|0|1|"),
         {QStringLiteral("1:甲2/用户2/用户3/用户4"), QStringLiteral("2:甲2//用户3/用户4"),
          QStringLiteral("3:甲2//用户3/用户4")},
         QStringLiteral("2")},
        {"a header row is no record", 1, QStringLiteral("用户1/用户2/用户3/用户4|1|1|"), {}, QStringLiteral("原")},
        {"nor a row past the last", 4, QStringLiteral("用户1/用户2/用户3/用户4|1|1|"), {}, QStringLiteral("原")},
    };
    for (const Case& c : cases) {
        Type();
        batch::ShowBatchRow(batchGrid, c.row, nav);
        EXPECT_EQ(Boxes(), c.boxes) << c.what;
        EXPECT_EQ(leaves, c.leaves) << c.what;
        EXPECT_EQ(shown.text(), c.shown) << c.what;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// The scroll bar's change handler as the main window has it, counting its
// runs.
TEST_F(BatchNavTest, ResetShowsTheFirstRecordAndSetsCountersAndControls) {
    int handlerRuns = 0;
    QObject::connect(&hs, &QScrollBar::valueChanged, [&] {
        ++handlerRuns;
        if (hs.maximum() > 1)
            batch::ShowBatchRow(batchGrid, hs.value() + 1, nav);
    });
    struct Case {
        const char* what;
        int records;
        QString firstText;  // TT(1) afterwards
        QString count;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"empty batch: the boxes keep their contents", 0, QStringLiteral("用户1"), QStringLiteral("1"), false},
        {"one record", 1, QStringLiteral("第1条"), QStringLiteral("1"), false},
        {"two records", 2, QStringLiteral("第1条"), QStringLiteral("2"), true},
        {"more records than 16 bits count", 70000, QStringLiteral("第1条"), QStringLiteral("70000"), true},
    };
    for (const Case& c : cases) {
        Load({});
        batchGrid.SetRows(2 + c.records);
        for (int r = 0; r < c.records; ++r)
            batchGrid.SetTextMatrix(2 + r, 2, QStringLiteral("第%1条").arg(r + 1));
        Type();
        // The user was at record 5 of an earlier, larger batch.
        hs.setRange(1, 9);
        hs.setValue(5);
        hs.setEnabled(true);
        printAll.setEnabled(true);

        batch::ResetBatchNav(batchGrid, nav);
        EXPECT_EQ(TT(1)->Text(), c.firstText) << c.what;
        EXPECT_EQ(count.text(), c.count) << c.what;
        EXPECT_EQ(shown.text(), QStringLiteral("1")) << c.what;
        EXPECT_EQ(hs.value(), 1) << c.what;
        EXPECT_EQ(hs.minimum(), 1) << c.what;
        EXPECT_EQ(hs.maximum(), c.count.toInt()) << c.what;
        EXPECT_EQ(hs.isEnabled(), c.enabled) << c.what;
        EXPECT_EQ(printAll.isEnabled(), c.enabled) << c.what;
    }
    if (HasFailure())
        return;
    // Moving the bar to v shows record v, also beyond 32767.
    hs.setValue(69999);
    EXPECT_EQ(TT(1)->Text(), QStringLiteral("第69999条"));
    EXPECT_EQ(shown.text(), QStringLiteral("69999"));
    EXPECT_GT(handlerRuns, 0);
}

}  // namespace
