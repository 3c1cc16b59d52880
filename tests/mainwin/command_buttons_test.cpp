// The batch tab's buttons at work on a filled batch grid: "打印当前记录"
// (`COM`(4)) shows the grid's current record on the bill tab, "删除"
// (`COM`(11)) and "清除" (`COM`(12)) take records away after their question
// and start the record counter over; an index without an action leaves the
// database (dumped by the sqlite3 shell), the grids and the boxes alone.
#include "open_format_fixture.h"

#include "mainwin/batch/batch_navigation.h"
#include "platform/grid/flex_grid.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

namespace {

using namespace openfmt;
using enum mainwin::Command;

const QString kFormat = QStringLiteral("批量");
const QStringList kRecords = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁"),
                              QStringLiteral("戊")};

QString SqliteDump() {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), store::DatabasePath(), QStringLiteral(".dump")});
    shell.waitForFinished(60000);
    return QString::fromUtf8(shell.readAllStandardOutput());
}

QStringList GridCells(const platform::GridModel& grid) {
    QStringList cells;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
    return cells;
}

class CommandButtonsTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        WriteFormat(kFormat, TextBoxes(2));
        Start();
        mainwin::OpenFmt(QString(kFormat), true);
        ASSERT_EQ(OpenFormat(), kFormat);
        platform::SetAskYesNoHandler([this](const QString& question) {
            questions << question;
            return answer;
        });
    }
    void TearDown() override {
        platform::SetAskYesNoHandler({});
        OpenFormatTest::TearDown();
    }

    platform::GridModel& Batch() { return mf->MSF.at(1)->Model(); }

    // records for the first box, the navigation started over as an import does.
    void FillBatch(const QStringList& records) {
        platform::GridModel& grid = Batch();
        grid.SetCols(2);
        grid.SetRows(2 + int(records.size()));
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        grid.SetTextMatrix(0, 1, QStringLiteral("1"));
        grid.SetTextMatrix(1, 1, QStringLiteral("项目1"));
        for (int r = 0; r < records.size(); ++r)
            grid.SetTextMatrix(r + 2, 1, records[r]);
        grid.SetColWidth(1, 900);
        batch::ResetBatchNav(grid, mf->BatchNavControls());
    }
    QString Counter() const { return mf->R_Num.at(1)->text() + '/' + mf->R_Num.at(0)->text(); }
    QStringList Records() const {
        QStringList records;
        const platform::GridModel& grid = mf->MSF.at(1)->Model();
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            records << grid.TextMatrix(r, 1);
        return records;
    }

    QStringList questions;
    bool answer = true;
};

TEST_F(CommandButtonsTest, PrintCurrentRecordShowsItOnTheBillTab) {
    const struct {
        const char* name;
        int records;
        int gridRow;  // the current row of the batch grid; -1 as the grid has it
        int hs;       // `HS`.Value after
        const char* box;
        const char* counter;
    } rows[] = {
        {"row 4 of 5 records is record 3", 5, 4, 3, "丙", "3/5"},
        {"the last record", 5, 6, 5, "戊", "5/5"},
        {"the first record again", 5, 2, 1, "甲", "1/5"},
        {"one record: nothing to step", 1, 2, 1, "甲", "1/1"},
        // Without records the grid's row names no record: the bill tab alone.
        {"no records", 0, -1, 1, "", "1/1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mf->TT.at(1)->SetText(QString());
        FillBatch(kRecords.mid(0, row.records));
        mf->HS->setValue(row.records > 1 ? 2 : 1);  // somewhere else first
        mf->SST->setCurrentIndex(1);
        if (row.gridRow >= 0)
            Batch().SetRow(row.gridRow);

        mf->COM.at(kShowBatchRecord)->click();

        EXPECT_EQ(mf->HS->value(), row.hs);
        EXPECT_EQ(mf->SST->currentIndex(), 0);
        EXPECT_EQ(mf->TT.at(1)->Text(), QString::fromUtf8(row.box));
        EXPECT_EQ(Counter(), QString::fromUtf8(row.counter));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

TEST_F(CommandButtonsTest, DeleteAndClearAskThenStartTheCounterOver) {
    const struct {
        const char* name;
        mainwin::Command button;
        int fromRow, toRow;  // the grid's selection
        bool yes;
        const char* question;
        QStringList left;
        const char* counter;
        bool stepping;  // `HS` and "全部打印" enabled
        const char* box;
    } rows[] = {
        {"two rows deleted", kDeleteBatchRows, 4, 5, true, "您确定要删除第3至第4行？",
         {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("戊")}, "1/3", true, "甲"},
        {"a selection made upwards", kDeleteBatchRows, 6, 3, true, "您确定要删除第2至第5行？", {QStringLiteral("甲")},
         "1/1", false, "甲"},
        {"deleting declined", kDeleteBatchRows, 4, 5, false, "您确定要删除第3至第4行？", kRecords, "2/5", true, "乙"},
        {"all cleared", kClearBatch, 3, 3, true, "您确定要清除所有记录？", {}, "1/1", false, "乙"},
        {"clearing declined", kClearBatch, 3, 3, false, "您确定要清除所有记录？", kRecords, "2/5", true, "乙"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FillBatch(kRecords);
        mf->HS->setValue(2);
        ASSERT_EQ(mf->TT.at(1)->Text(), QStringLiteral("乙"));
        Batch().SetRow(row.fromRow);
        Batch().SetRowSel(row.toRow);
        questions.clear();
        answer = row.yes;

        mf->COM.at(row.button)->click();

        EXPECT_EQ(questions, QStringList{QString::fromUtf8(row.question)});
        EXPECT_EQ(Records(), row.left);
        EXPECT_EQ(Counter(), QString::fromUtf8(row.counter));
        EXPECT_EQ(mf->HS->isEnabled(), row.stepping);
        EXPECT_EQ(mf->COM.at(kPrintAllRecords)->isEnabled(), row.stepping);
        EXPECT_EQ(mf->TT.at(1)->Text(), QString::fromUtf8(row.box));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

// Buttons that have no action change nothing anywhere: not the stored
// formats, history and settings, not the grids, not the bill.
TEST_F(CommandButtonsTest, AnIndexWithoutActionChangesNothing) {
    FillBatch(kRecords);
    mf->HS->setValue(3);
    mf->TT.at(2)->SetText(QStringLiteral("手写"));
    const QString dump = SqliteDump();
    ASSERT_FALSE(dump.isEmpty());
    const QStringList batch = GridCells(Batch());
    const QStringList history = GridCells(mf->MSF.at(2)->Model());
    const int tab = mf->SST->currentIndex();
    for (qint16 index : {6, 7, 30, 35, 37}) {
        SCOPED_TRACE(index);
        mf->COM_Click(index);
        EXPECT_EQ(SqliteDump(), dump);
        EXPECT_EQ(GridCells(Batch()), batch);
        EXPECT_EQ(GridCells(mf->MSF.at(2)->Model()), history);
        EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("丙"));
        EXPECT_EQ(mf->TT.at(2)->Text(), QStringLiteral("手写"));
        EXPECT_EQ(Counter(), QStringLiteral("3/5"));
        EXPECT_EQ(mf->SST->currentIndex(), tab);
    }
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
