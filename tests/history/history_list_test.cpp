// The history grid: bills newest first from the newest rows only, the limit
// counting rows, "显示全部" wanted exactly when rows were left out, the Tag
// that saves a second load, and the columns the stored order gives. The
// sqlite3 shell says what each shown cell must hold.
#include "history/load_history_list.h"

#include "history_test_support.h"
#include "store/db_test_support.h"
#include "store/progress.h"
#include "store/settings_table.h"

#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using history::LoadHistoryList;
using historytest::FileBill;

const QString kFmt = QStringLiteral("收据");

class HistoryListTest : public ::testing::Test {
protected:
    void SetUp() override { dbtest::MakeFreshDatabase(); }

    // Every stored value of the format by "<bill>|<box>", as the shell reads it.
    static QHash<QString, QString> StoredValues(const QString& fmt) {
        QHash<QString, QString> values;
        const QString out =
            dbtest::Shell(QStringLiteral("SELECT ID || '|' || CID || '|' || Con FROM 历史 WHERE Fmt='%1'").arg(fmt));
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(u'|');
            values.insert(parts[0] + u'|' + parts[1], parts[2]);
        }
        return values;
    }

    // Checks the grid's fixed rows and columns, and that every cell holds
    // the value the table has for its bill and box; returns how many do.
    static int CheckCells(const platform::GridModel& grid, const QString& fmt) {
        const QHash<QString, QString> stored = StoredValues(fmt);
        EXPECT_EQ(grid.FixedRows(), 2);
        EXPECT_EQ(grid.FixedCols(), 2);
        EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("序号"));
        EXPECT_EQ(grid.ColWidth(0), 0);
        EXPECT_EQ(grid.RowHeight(0), 0);
        int filled = 0;
        qint64 previousBill = std::numeric_limits<qint64>::max();
        for (int row = 2; row < grid.Rows(); ++row) {
            const qint64 bill = grid.TextMatrix(row, 0).toLongLong();
            EXPECT_LT(bill, previousBill) << "newest first, one row a bill";
            previousBill = bill;
            EXPECT_EQ(grid.TextMatrix(row, 1), QString::number(row - 1));
            for (int col = 2; col < grid.Cols(); ++col) {
                const QString cell = grid.TextMatrix(row, col);
                if (cell.isEmpty())
                    continue;
                ++filled;
                EXPECT_EQ(cell, stored.value(grid.TextMatrix(row, 0) + u'|' + grid.TextMatrix(0, col)))
                    << "row " << row << " col " << col;
            }
        }
        return filled;
    }
};

struct LimitCase {
    const char* what;
    int fullBills;      // bills 1.. with a value in each of the three boxes
    int newestValues;   // a newest bill with this many values (0: none)
    int limit;
    int billsShown;
    int valuesShown;
    bool rowsLeftOut;
};

TEST_F(HistoryListTest, LimitCountsRowsAndShowAllIsWantedExactlyWhenRowsWereLeftOut) {
    const std::vector<LimitCase> cases = {
        {"no history: columns only", 0, 0, 300, 0, 0, false},
        {"300 rows, limit 300: all shown", 100, 0, 300, 100, 300, false},
        {"301 rows, limit 300: the oldest bill cut after two values", 100, 1, 300, 101, 300, true},
        {"301 rows, no limit", 100, 1, 0, 101, 301, false},
        {"301 rows, limit 301", 100, 1, 301, 101, 301, false},
        {"a limit cutting the newest bill", 2, 3, 2, 1, 2, true},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        dbtest::MakeFreshDatabase();
        historytest::WriteFormat(kFmt, {{5, QStringLiteral("单位")}, {7, QStringLiteral("已付"), 1},
                                        {12, QStringLiteral("印章"), 2}});
        {
            store::TransactionGroup group;
            for (int i = 0; i < c.fullBills; ++i)
                FileBill(kFmt, {5, 7, 12});
            const std::vector<qint64> boxes = {5, 7, 12};
            if (c.newestValues > 0)
                FileBill(kFmt, {boxes.begin(), boxes.begin() + c.newestValues});
            ASSERT_TRUE(group.Commit());
        }
        // Another format's bills are no part of the list.
        FileBill(QStringLiteral("其他"), {5, 7, 12});

        platform::GridModel grid;
        const history::HistoryListLoad load = LoadHistoryList(grid, kFmt, c.limit);
        EXPECT_TRUE(load.loaded);
        EXPECT_EQ(load.rowsLeftOut, c.rowsLeftOut);
        EXPECT_EQ(grid.Rows() - grid.FixedRows(), c.billsShown);
        EXPECT_EQ(CheckCells(grid, kFmt), c.valuesShown);
        EXPECT_TRUE(grid.Visible());
        EXPECT_EQ(grid.Tag(), kFmt + u'|' + QString::number(c.limit));
    }
}

// One step on the grid and whether it loaded.
struct TagStep {
    const char* what;
    std::function<void(platform::GridModel&)> before;
    QString fmt;
    int limit;
    bool loads;
    int billsShown;
};

TEST_F(HistoryListTest, TheTagSavesASecondLoadOfTheSameList) {
    historytest::WriteFormat(kFmt, {{5, QStringLiteral("单位")}});
    historytest::WriteFormat(QStringLiteral("其他"), {{8, QStringLiteral("单位")}});
    FileBill(kFmt, {5});
    const auto nothing = [](platform::GridModel&) {};
    const auto fileBill = [](platform::GridModel&) { FileBill(kFmt, {5}); };
    const std::vector<TagStep> steps = {
        {"first entry", nothing, kFmt, 300, true, 1},
        {"a bill filed behind the grid's back: the same list is not read again", fileBill, kFmt, 300, false, 1},
        {"show all", nothing, kFmt, 0, true, 2},
        {"show all again", nothing, kFmt, 0, false, 2},
        {"entering the tab after show all loads with the limit", nothing, kFmt, 300, true, 2},
        {"a Tag emptied by a print loads again", [](platform::GridModel& g) { g.SetTag({}); }, kFmt, 300, true, 2},
        {"another format", nothing, QStringLiteral("其他"), 300, true, 0},
    };
    platform::GridModel grid;
    for (const TagStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.before(grid);
        EXPECT_EQ(LoadHistoryList(grid, step.fmt, step.limit).loaded, step.loads);
        EXPECT_EQ(grid.Tag(), step.fmt + u'|' + QString::number(step.limit));
        EXPECT_EQ(grid.Rows() - grid.FixedRows(), step.billsShown);
    }
}

struct OrderCase {
    const char* what;
    QString order;
    QStringList columns;  // box identities left to right
};

TEST_F(HistoryListTest, TheStoredOrderChoosesAndOrdersTheBoxColumns) {
    // Lines (3) and labels (4) hold no value and get no column.
    historytest::WriteFormat(kFmt, {{5, QStringLiteral("单位")}, {7, QStringLiteral("已付"), 1},
                                    {12, QStringLiteral("印章"), 2}, {20, QStringLiteral("横线"), 3},
                                    {30, QStringLiteral("标题"), 4}});
    // Box 99 was deleted after the bill was filed.
    FileBill(kFmt, {5, 7, 12, 99});
    const std::vector<OrderCase> cases = {
        {"no order: every box in ID order", QString(), {"5", "7", "12"}},
        {"box 12 before box 7, box 5 not listed", QStringLiteral("12;7"), {"12", "7"}},
        {"empty, unreadable and repeated items passed over", QStringLiteral("12;;x;7;12"), {"12", "7"}},
        {"a deleted box in between", QStringLiteral("7;99;5"), {"7", "5"}},
        {"only deleted boxes: no box column", QStringLiteral("99;20"), {}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        store::SetParam(kFmt + QStringLiteral("_列顺序"), c.order);
        platform::GridModel grid;
        LoadHistoryList(grid, kFmt, 300);
        QStringList columns;
        for (int col = 2; col < grid.Cols(); ++col)
            columns << grid.TextMatrix(0, col);
        EXPECT_EQ(columns, c.columns);
        ASSERT_EQ(grid.Rows(), 3);
        EXPECT_EQ(CheckCells(grid, kFmt), c.columns.size()) << "each shown box's value, no other";
    }
}

// The whole history is read in pages of rows; a page boundary falls inside
// a bill of three values (20,000 rows of 7,000 bills), and every bill is
// still shown once, whole, in order.
TEST_F(HistoryListTest, TheWholeHistoryReadInPagesShowsEveryBillOnceAndWhole) {
    historytest::WriteFormat(kFmt, {{5, QStringLiteral("单位")}, {7, QStringLiteral("已付"), 1},
                                    {12, QStringLiteral("印章"), 2}});
    constexpr int kBills = 7000;
    {
        store::TransactionGroup group;
        for (int i = 0; i < kBills; ++i)
            FileBill(kFmt, {5, 7, 12});
        ASSERT_TRUE(group.Commit());
    }
    int steps = 0;
    store::SetProgressWatcher([&](int, int) { ++steps; });
    platform::GridModel grid;
    const history::HistoryListLoad load = LoadHistoryList(grid, kFmt, 0);
    store::SetProgressWatcher({});
    EXPECT_FALSE(load.rowsLeftOut);
    EXPECT_EQ(grid.Rows() - grid.FixedRows(), kBills);
    EXPECT_EQ(CheckCells(grid, kFmt), 3 * kBills);
    EXPECT_GE(steps, 2) << "the progress window moved on page by page";
}

// Closing the progress window stops the load with the bills read so far:
// "显示全部" is still wanted and a second press reads the list again.
TEST_F(HistoryListTest, ClosingTheProgressWindowStopsTheWholeHistoryAndLeavesShowAllWanted) {
    historytest::WriteFormat(kFmt, {{5, QStringLiteral("单位")}, {7, QStringLiteral("已付"), 1},
                                    {12, QStringLiteral("印章"), 2}});
    {
        store::TransactionGroup group;
        for (int i = 0; i < 7000; ++i)
            FileBill(kFmt, {5, 7, 12});
        ASSERT_TRUE(group.Commit());
    }
    store::SetProgressWatcher([](int pos, int) {
        if (pos > 0)
            store::CloseProgress();
    });
    platform::GridModel grid;
    const history::HistoryListLoad stopped = LoadHistoryList(grid, kFmt, 0);
    store::SetProgressWatcher({});
    EXPECT_TRUE(stopped.rowsLeftOut);
    EXPECT_GT(grid.Rows() - grid.FixedRows(), 0);
    EXPECT_LT(grid.Rows() - grid.FixedRows(), 7000);
    CheckCells(grid, kFmt);
    EXPECT_TRUE(grid.Tag().isEmpty()) << "the stopped list is read again";
    const history::HistoryListLoad whole = LoadHistoryList(grid, kFmt, 0);
    EXPECT_FALSE(whole.rowsLeftOut);
    EXPECT_EQ(grid.Rows() - grid.FixedRows(), 7000);
}

TEST_F(HistoryListTest, TheNewestRowsAreReadThroughTheFormatIndexWithoutASort) {
    for (const QString& sql : {history::kLimitedHistoryRowsSql, history::kHistoryPageSql, history::kHistorySpanSql}) {
        SCOPED_TRACE(sql.toStdString());
        QVariantList params{kFmt};
        if (sql == history::kHistoryPageSql)
            params << 1000;
        params << (sql == history::kHistorySpanSql ? QVariant(kFmt) : QVariant(301));
        store::Recordset plan = store::OpenRs(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
        QString details;
        for (; !plan.Eof(); plan.MoveNext())
            details += plan.Field(QStringLiteral("detail")).toString() + u'\n';
        EXPECT_TRUE(details.contains(QStringLiteral("INDEX 历史_Fmt_ID (Fmt=?"))) << details.toStdString();
        EXPECT_FALSE(details.contains(QStringLiteral("TEMP B-TREE"))) << details.toStdString();
    }
}

}  // namespace
