// The list of "列排序": which boxes it ticks and in which order it lists
// them, the moves, and the order OK stores (read back by the sqlite3
// shell) as the history grid then shows it.
#include "history/column_order_list.h"

#include "history/load_history_list.h"
#include "history_test_support.h"
#include "store/db_test_support.h"
#include "store/grid_text_meter.h"
#include "store/settings_table.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Takes the list both ways without a window: an order in the settings becomes rows of a GridModel
// through DispColList, and edited rows become an order again through SaveOrdList. The fixture
// gives each test a fresh database with one format of four boxes. ListCase holds a stored order
// and the rows expected from it; EditCase starts from the unordered list, applies one edit and
// names both the rows and the order expected afterwards. Rows are compared as one string, so
// position, box and tick are checked together.
const QString kFmt = QStringLiteral("收据");

// The data rows as "<running number>:<id><tick>", the tick "√" or nothing.
QString ListRows(const platform::GridModel& grid) {
    QStringList rows;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        rows << grid.TextMatrix(row, 1) + u':' + grid.TextMatrix(row, 0) + grid.TextMatrix(row, 2);
    return rows.join(u' ');
}

// The key has the text of kFmt spelled out, so a change of kFmt must be made in this query too.
QString StoredOrder() { return dbtest::Shell(QStringLiteral("SELECT Con FROM 参数 WHERE Var='收据_列顺序'")); }

class ColumnOrderListTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbtest::MakeFreshDatabase();
        // Box 20 is a line, which holds no value; it is here to show that the list leaves it out,
        // as no expected row names it.
        historytest::WriteFormat(kFmt, {{5, QStringLiteral("单位")}, {7, QStringLiteral("已付"), 1},
                                        {12, QStringLiteral("印章"), 2}, {20, QStringLiteral("横线"), 3}});
    }
    void Show(platform::GridModel& grid) { history::DispColList(grid, kFmt, store::MainFormTextMeter()); }
};

struct ListCase {
    const char* what;
    QString order;
    QString rows;
};

TEST_F(ColumnOrderListTest, ListedBoxesComeFirstTickedTheOthersFollowUnticked) {
    const std::vector<ListCase> cases = {
        {"no order: every box in ID order, ticked", QString(), QStringLiteral("1:5√ 2:7√ 3:12√")},
        {"box 12 before box 7", QStringLiteral("12;7"), QStringLiteral("1:12√ 2:7√ 3:5")},
        {"a deleted box is passed over", QStringLiteral("99;7"), QStringLiteral("1:7√ 2:5 3:12")},
        {"nothing listed exists", QStringLiteral("99"), QStringLiteral("1:5 2:7 3:12")},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        store::SetParam(kFmt + QStringLiteral("_列顺序"), c.order);
        platform::GridModel grid;
        Show(grid);
        EXPECT_EQ(ListRows(grid), c.rows);
        EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("显示"));
        EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("名称"));
        EXPECT_EQ(grid.ColWidth(0), 0);
    }
}

struct EditCase {
    const char* what;
    std::function<void(platform::GridModel&)> edit;
    QString rows;
    QString stored;
};

TEST_F(ColumnOrderListTest, MovesAndTicksDecideTheStoredOrder) {
    // The moves take no row and act on the grid's current one, so the row is set first. Data rows
    // start at grid row 2: rows 2, 3 and 4 are boxes 5, 7 and 12 before an edit.
    const auto at = [](int row, auto move) {
        return [=](platform::GridModel& g) {
            g.SetRow(row);
            move(g);
        };
    };
    const auto untick = [](int row) { return [=](platform::GridModel& g) { g.SetTextMatrix(row, 2, QString()); }; };
    const std::vector<EditCase> cases = {
        {"unchanged: every identity in ID order", [](platform::GridModel&) {}, QStringLiteral("1:5√ 2:7√ 3:12√"),
         QStringLiteral("5;7;12")},
        {"the last row up", at(4, history::MoveListRowUp), QStringLiteral("1:5√ 2:12√ 3:7√"),
         QStringLiteral("5;12;7")},
        {"the first row down", at(2, history::MoveListRowDown), QStringLiteral("1:7√ 2:5√ 3:12√"),
         QStringLiteral("7;5;12")},
        {"the first row up: nothing", at(2, history::MoveListRowUp), QStringLiteral("1:5√ 2:7√ 3:12√"),
         QStringLiteral("5;7;12")},
        {"the last row down: nothing", at(4, history::MoveListRowDown), QStringLiteral("1:5√ 2:7√ 3:12√"),
         QStringLiteral("5;7;12")},
        {"box 7 unticked", untick(3), QStringLiteral("1:5√ 2:7 3:12√"), QStringLiteral("5;12")},
        {"all unticked: the empty order",
         [&](platform::GridModel& g) {
             for (int row : {2, 3, 4})
                 untick(row)(g);
         },
         QStringLiteral("1:5 2:7 3:12"), QString()},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // SaveOrdList of the case before has stored an order that DispColList would follow.
        // Without this reset, the case after "the last row up" would start from 5;12;7 instead of
        // 5;7;12.
        store::SetParam(kFmt + QStringLiteral("_列顺序"), QString());
        platform::GridModel grid;
        Show(grid);
        c.edit(grid);
        EXPECT_EQ(ListRows(grid), c.rows);
        // Only ticked rows go into the order, from top to bottom: with box 7 unticked, the rows 5,
        // 7, 12 are stored as 5;12.
        history::SaveOrdList(grid, kFmt);
        EXPECT_EQ(StoredOrder(), c.stored);
    }
}

TEST_F(ColumnOrderListTest, AMovedRowIsTheCurrentRowSelectedWhole) {
    platform::GridModel grid;
    Show(grid);
    // Grid row 3 is box 7. After the move the current row must be 2, where the box now stands, so
    // that a second move would act on the same box.
    grid.SetRow(3);
    history::MoveListRowUp(grid);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.RowSel(), 2);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.ColSel(), grid.Cols() - 1);
}

}  // namespace
