// Deleting bills from the history grid: the question names the data rows,
// whole bills leave table and grid together, and a deletion that fails
// half way leaves both as they were. The sqlite3 shell reads the table.
#include "history/delete_history_rows.h"

#include "history/load_history_list.h"
#include "history_test_support.h"
#include "platform/tell/message_box.h"
#include "store/db_test_support.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using historytest::FileBill;

// Runs the deletions on a real table and a GridModel filled by LoadHistoryList, then compares what
// is left on both sides. The fixture stands in for the user: its handlers record the question and
// message texts and give the answer the test has set. Bills are filed first, then loaded, then
// selected by Row and RowSel, since the deletion works on the rows the grid shows. TableBills and
// GridBills turn the two sides into short strings, newest bill first.
const QString kFmt = QStringLiteral("收据");

// Bills left in the table, newest first, and how many rows they have.
QString TableBills() {
    return dbtest::Shell(QStringLiteral("SELECT group_concat(ID || ':' || n, ' ') FROM "
                                        "(SELECT ID, COUNT(*) AS n FROM 历史 WHERE Fmt='收据' GROUP BY ID ORDER BY ID DESC)"));
}

// Columns 0 (bill numbers) and 1 (running numbers) of the data rows.
QString GridBills(const platform::GridModel& grid) {
    QStringList rows;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        rows << grid.TextMatrix(row, 1) + u'=' + grid.TextMatrix(row, 0);
    return rows.join(u' ');
}

class DeleteHistoryRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbtest::MakeFreshDatabase();
        historytest::WriteFormat(kFmt, {{5, QStringLiteral("单位")}, {7, QStringLiteral("已付"), 1}});
        platform::SetAskYesNoHandler([this](const QString& text) {
            questions << text;
            return answer;
        });
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
    }
    // The handlers capture the fixture by its this pointer, so they must be gone before it is
    // destroyed; a later call would reach a dead object.
    void TearDown() override {
        platform::SetAskYesNoHandler({});
        platform::SetMsgBoxHandler({});
    }
    // Numbers run from 1 within a format, so on a fresh database the bills are 1 to count, with
    // two table rows apiece. A failed ASSERT here leaves only this helper, and the calling test
    // goes on.
    void FileBills(int count) {
        store::TransactionGroup group;
        for (int i = 0; i < count; ++i)
            FileBill(kFmt, {5, 7});
        ASSERT_TRUE(group.Commit());
    }

    QStringList questions;
    QStringList messages;
    // Tests that don't set it answer Yes; gtest builds a new fixture for each test, so a No
    // doesn't carry over.
    bool answer = true;
};

struct DeleteCase {
    const char* what;
    int row, rowSel;  // grid rows; data rows start at 2
    bool answer;
    QString question;
    QString tableAfter;
    QString gridAfter;
};

TEST_F(DeleteHistoryRowsTest, TheSelectedBillsLeaveTableAndGridAfterTheQuestion) {
    // "6:2" is bill 6 with two table rows, "1=6" is running number 1 showing bill 6. Grid row r is
    // data row r - 1, so rows 3 to 5 are data rows 2 to 4, which are bills 5, 4 and 3. The
    // remaining bills 6, 2 and 1 are then numbered anew from 1.
    const QString all = QStringLiteral("6:2 5:2 4:2 3:2 2:2 1:2");
    const QString allRows = QStringLiteral("1=6 2=5 3=4 4=3 5=2 6=1");
    const std::vector<DeleteCase> cases = {
        {"data rows 2 to 4", 3, 5, true, QStringLiteral("您确定要删除第2至第4行？"), QStringLiteral("6:2 2:2 1:2"),
         QStringLiteral("1=6 2=2 3=1")},
        {"selected from the bottom up", 5, 3, true, QStringLiteral("您确定要删除第2至第4行？"),
         QStringLiteral("6:2 2:2 1:2"), QStringLiteral("1=6 2=2 3=1")},
        {"answered No", 3, 5, false, QStringLiteral("您确定要删除第2至第4行？"), all, allRows},
        {"the last row alone", 7, 7, true, QStringLiteral("您确定要删除第6至第6行？"),
         QStringLiteral("6:2 5:2 4:2 3:2 2:2"), QStringLiteral("1=6 2=5 3=4 4=3 5=2")},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have deleted bills, and new ones are numbered after the highest
        // left. A fresh database makes them 1 to 6 again, as the expected strings need.
        dbtest::MakeFreshDatabase();
        historytest::WriteFormat(kFmt, {{5, QStringLiteral("单位")}, {7, QStringLiteral("已付"), 1}});
        FileBills(6);
        platform::GridModel grid;
        history::LoadHistoryList(grid, kFmt, 300);
        ASSERT_EQ(GridBills(grid), allRows);
        questions.clear();
        answer = c.answer;
        grid.SetRow(c.row);
        grid.SetRowSel(c.rowSel);
        history::DeleteHistoryRows(grid, kFmt);
        EXPECT_EQ(questions, QStringList{c.question});
        EXPECT_EQ(TableBills(), c.tableAfter);
        EXPECT_EQ(GridBills(grid), c.gridAfter);
        // LoadHistoryList doesn't read again while the Tag names the same list, so a Tag kept
        // after a deletion is right only if the grid already matches the table.
        EXPECT_EQ(grid.Tag(), kFmt + QStringLiteral("|300")) << "grid and table still agree";
        EXPECT_TRUE(messages.isEmpty());
    }
}

// RAISE(ABORT) undoes just the statement that met the trigger. Bills removed by earlier statements
// come back only if the whole deletion is rolled back, and the grid may lose no row before that is
// settled.
TEST_F(DeleteHistoryRowsTest, ADeletionThatFailsHalfWayChangesNeitherTableNorGrid) {
    FileBills(6);
    platform::GridModel grid;
    history::LoadHistoryList(grid, kFmt, 300);
    // Bills 5 and 4 go before bill 3 is refused.
    dbtest::Shell(QStringLiteral("CREATE TRIGGER keep3 BEFORE DELETE ON 历史 WHEN old.ID=3 "
                                 "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    // The rowid is read too, so rows that were deleted and inserted again under other rowids would
    // not pass as unchanged.
    const QString tableBefore = dbtest::Shell(QStringLiteral("SELECT rowid, Fmt, ID, CID, Con FROM 历史 ORDER BY rowid"));
    const QString gridBefore = GridBills(grid);
    grid.SetRow(3);
    grid.SetRowSel(5);
    history::DeleteHistoryRows(grid, kFmt);
    EXPECT_EQ(messages, QStringList{history::kDeleteFailedMessage});
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT rowid, Fmt, ID, CID, Con FROM 历史 ORDER BY rowid")), tableBefore);
    EXPECT_EQ(GridBills(grid), gridBefore);
}

TEST_F(DeleteHistoryRowsTest, DeletingAllTakesOnlyTheListedBills) {
    // 180 bills of two values: the newest 300 rows are bills 180 to 31.
    FileBills(180);
    // Numbering is per format, so this bill is number 1 as well; it must outlive a deletion of
    // everything listed for the other format.
    FileBill(QStringLiteral("其他"), {5});
    platform::GridModel grid;
    history::LoadHistoryList(grid, kFmt, 300);
    history::DeleteAllHistory(grid, kFmt);
    EXPECT_EQ(questions, QStringList{QStringLiteral("您确定要删除第1至第150行？")});
    EXPECT_EQ(grid.Rows(), grid.FixedRows());
    // 180 bills less the 150 listed leaves 30, numbered 1 to 30: the rows the limit kept out of
    // the grid stay in the table.
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Fmt, COUNT(DISTINCT ID), MIN(ID), MAX(ID) FROM 历史 GROUP BY Fmt ORDER BY Fmt")),
              QStringLiteral("其他|1|1|1\n收据|30|1|30"));

    // Clears the question asked above, so that an empty list speaks for the two calls below alone.
    questions.clear();
    history::DeleteAllHistory(grid, kFmt);
    history::DeleteHistoryRows(grid, kFmt);
    EXPECT_TRUE(questions.isEmpty()) << "a grid without data rows asks nothing";
}

}  // namespace
