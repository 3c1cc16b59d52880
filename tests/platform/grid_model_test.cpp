// The grid model on its own: shape rules, row sorting, batches and the
// 32-bit row counts.
#include "platform/grid/grid_model.h"
#include "platform/grid/free_in_steps.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using platform::GridError;
using platform::GridModel;

// A grid with one fixed row and one fixed column, the data cells of
// column 1 filled from texts.
void FillColumn(GridModel& grid, const QStringList& texts) {
    grid.SetCols(3);
    grid.SetRows(int(texts.size()) + 1);
    for (int i = 0; i < texts.size(); ++i) {
        grid.SetTextMatrix(i + 1, 0, QString::number(i));
        grid.SetTextMatrix(i + 1, 1, texts[i]);
    }
}

QStringList Column(const GridModel& grid, int col) {
    QStringList texts;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, col);
    return texts;
}

TEST(GridModel, ShapeRulesOfTheControl) {
    GridModel grid;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);

    // Fixed rows and columns up to all of them (a grid that is all
    // header), and rows and columns not fewer than the fixed ones.
    EXPECT_THROW(grid.SetFixedRows(3), GridError);
    EXPECT_THROW(grid.SetFixedCols(3), GridError);
    grid.SetFixedRows(2);
    grid.SetFixedCols(2);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_THROW(grid.SetRows(1), GridError);
    EXPECT_THROW(grid.SetCols(1), GridError);
    grid.SetRows(5);
    EXPECT_EQ(grid.Rows(), 5);
    grid.SetRows(2);
    EXPECT_EQ(grid.Rows(), 2);

    EXPECT_THROW(grid.TextMatrix(2, 0), GridError);
    EXPECT_THROW(grid.SetTextMatrix(0, 2, QStringLiteral("x")), GridError);
    EXPECT_THROW(grid.ColWidth(-1), GridError);
}

TEST(GridModel, ChangingColumnsKeepsTextsAndColours) {
    GridModel grid;
    grid.SetRows(4);
    grid.SetCols(3);
    grid.SetTextMatrix(3, 2, QStringLiteral("角"));
    grid.SetCellBackColor(3, 2, 255);
    grid.SetColWidth(2, 1234);
    grid.SetCols(5);
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("角"));
    EXPECT_EQ(grid.CellBackColor(3, 2), 255);
    EXPECT_EQ(grid.CellBackColor(3, 4), 0);
    EXPECT_EQ(grid.ColWidth(2), 1234);
    EXPECT_EQ(grid.ColWidth(4), GridModel::kDefaultColWidth);
    grid.SetCols(2);
    grid.SetCols(3);
    EXPECT_EQ(grid.TextMatrix(3, 2), QString());
    EXPECT_EQ(grid.CellBackColor(3, 2), 0);
}

TEST(GridModel, SettingRowOrColCollapsesTheSelection) {
    GridModel grid;
    grid.SetRows(10);
    grid.SetCols(5);
    grid.SetRow(3);
    grid.SetRowSel(7);
    grid.SetCol(2);
    grid.SetColSel(4);
    EXPECT_EQ(grid.RowSel(), 7);
    grid.SetRow(5);
    EXPECT_EQ(grid.RowSel(), 5);
    EXPECT_EQ(grid.ColSel(), 4);
    grid.SetCol(1);
    EXPECT_EQ(grid.ColSel(), 1);
    // Fewer rows pull the current row and the top row back inside.
    grid.SetTopRow(8);
    grid.SetRows(4);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.TopRow(), 3);
}

TEST(GridModel, GenericSortComparesNumbersAsNumbersAndTextsAsTexts) {
    struct Case {
        QStringList texts;
        int setting;
        QStringList sorted;
    };
    const Case cases[] = {
        {{"10", "9", "100", "-2.5"}, platform::kSortGenericAscending, {"-2.5", "9", "10", "100"}},
        {{"10", "9", "100", "-2.5"}, platform::kSortGenericDescending, {"100", "10", "9", "-2.5"}},
        // Texts in character-code order.
        {{"b", "a", "B", "甲", "乙"}, platform::kSortGenericAscending, {"B", "a", "b", "乙", "甲"}},
        // Empty cells first, then numbers, then other texts.
        {{"x", "", "3", "12"}, platform::kSortGenericAscending, {"", "3", "12", "x"}},
        {{"x", "", "3", "12"}, platform::kSortGenericDescending, {"x", "12", "3", ""}},
        {{"2abc", "10", "9"}, platform::kSortNumericAscending, {"2abc", "9", "10"}},
        {{"b", "A", "a", "B"}, platform::kSortStringNoCaseAscending, {"A", "a", "b", "B"}},
        {{"b", "A", "a", "B"}, platform::kSortStringAscending, {"A", "B", "a", "b"}},
        {{"b", "A", "a", "B"}, platform::kSortStringDescending, {"b", "a", "B", "A"}},
    };
    for (const Case& c : cases) {
        GridModel grid;
        FillColumn(grid, c.texts);
        grid.SortRows(1, grid.Rows() - 1, 1, c.setting);
        EXPECT_EQ(Column(grid, 1), c.sorted) << c.texts.join(u',').toStdString() << " setting " << c.setting;
    }
}

TEST(GridModel, SortMovesWholeRowsAndKeepsEqualRowsInOrder) {
    GridModel grid;
    FillColumn(grid, {"2", "1", "2", "1"});
    grid.SetCellForeColor(1, 2, 255);
    grid.SetRowHeight(1, 600);
    grid.SortRows(1, 4, 1, platform::kSortGenericAscending);
    EXPECT_EQ(Column(grid, 0), QStringList({"1", "3", "0", "2"}));
    EXPECT_EQ(grid.CellForeColor(3, 2), 255);
    EXPECT_EQ(grid.RowHeight(3), 600);
    EXPECT_EQ(grid.CellForeColor(1, 2), 0);
}

TEST(GridModel, SortPropertySortsTheSelectedRowsOrAllOfThem) {
    GridModel grid;
    FillColumn(grid, {"4", "3", "2", "1"});
    grid.SetRow(2);
    grid.SetRowSel(3);
    grid.SetCol(1);
    grid.Sort(platform::kSortGenericAscending);
    EXPECT_EQ(Column(grid, 1), QStringList({"4", "2", "3", "1"}));
    grid.SetRow(2);
    grid.Sort(platform::kSortGenericAscending);
    EXPECT_EQ(Column(grid, 1), QStringList({"1", "2", "3", "4"}));
}

// Row counts are 32-bit: far more than 65,536 rows hold, sort and stay
// addressable.
TEST(GridModel, HoldsMoreRowsThanSixteenBits) {
    GridModel grid;
    const int rows = 70001;
    grid.SetRows(rows);
    EXPECT_EQ(grid.Rows(), rows);
    for (int r = 1; r < rows; ++r)
        grid.SetTextMatrix(r, 1, QString::number(rows - r));
    grid.SortRows(1, rows - 1, 1, platform::kSortGenericAscending);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(rows - 1, 1), QString::number(rows - 1));
    grid.SetRow(rows - 1);
    grid.SetTopRow(66000);
    EXPECT_EQ(grid.Row(), rows - 1);
    EXPECT_EQ(grid.TopRow(), 66000);
}

// A grid filled a column at a time has its texts put in row order once
// the window gets its turn: every cell keeps its text, and texts written,
// shared and sorted afterwards stay right.
TEST(GridModel, TextsPutInRowOrderBetweenEventsKeepEveryCell) {
    constexpr int kRows = 3000, kCols = 8;
    const auto text = [](int r, int c) { return QStringLiteral("记录%1/%2").arg(r, 5, 10, QChar(u'0')).arg(c); };
    GridModel grid;
    grid.SetCols(kCols);
    grid.SetRows(kRows);
    grid.SetFixedRows(0);
    for (int c = 0; c < kCols; ++c)
        for (int r = 0; r < kRows; ++r)
            grid.SetTextMatrix(r, c, text(r, c));
    for (int r = 0; r < kRows; r += 2)
        grid.SetTextMatrix(r, 0, QStringLiteral("共用"));
    QCoreApplication::processEvents();
    for (int r = 0; r < kRows; r += 3)
        grid.SetTextMatrix(r, 1, QStringLiteral("共用"));
    grid.SortRows(0, kRows - 1, 2, platform::kSortStringDescending);
    for (int r = 0; r < kRows; ++r) {
        const int was = kRows - 1 - r;  // column 2 sorts as the row number, backwards
        ASSERT_EQ(grid.TextMatrix(r, 0), was % 2 == 0 ? QStringLiteral("共用") : text(was, 0)) << r;
        ASSERT_EQ(grid.TextMatrix(r, 1), was % 3 == 0 ? QStringLiteral("共用") : text(was, 1)) << r;
        for (int c = 2; c < kCols; ++c)
            ASSERT_EQ(grid.TextMatrix(r, c), text(was, c)) << r << "," << c;
    }
}

// A long list dropped at once keeps the cells it keeps, whether rows or
// columns shrink; the texts dropped are freed between events, and a grid
// grown again (room taken ahead or not) starts from empty cells.
TEST(GridModel, DroppingALongListKeepsWhatStaysAndFreesTheRestBetweenEvents) {
    struct Case {
        const char* what;
        int rows, cols;  // after the drop
        bool reserve;    // room for the long list taken ahead
    };
    const Case cases[] = {{"rows dropped", 5, 2, false}, {"columns dropped", 5, 1, true}, {"all rows", 1, 2, false}};
    constexpr int kLong = 700000;  // 1.4 million cells
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridModel grid;
        grid.SetCols(2);
        if (c.reserve)
            grid.ReserveRows(kLong);
        grid.SetRows(kLong);
        EXPECT_EQ(grid.Rows(), kLong);
        for (int r = 0; r < kLong; ++r)
            for (int col = 0; col < 2; ++col)
                grid.SetTextMatrix(r, col, QStringLiteral("%1/%2").arg(r).arg(col));
        grid.SetRows(c.rows);
        grid.SetCols(c.cols);
        QCoreApplication::processEvents();
        platform::WaitUntilFreed();
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col)
                EXPECT_EQ(grid.TextMatrix(r, col), QStringLiteral("%1/%2").arg(r).arg(col));
        grid.SetRows(c.rows + 3);
        EXPECT_TRUE(grid.TextMatrix(c.rows + 2, 0).isEmpty());
    }
}

TEST(GridModel, ABatchIsAnnouncedOnceWhenItEnds) {
    GridModel grid;
    QSignalSpy resets(&grid, &GridModel::didReset);
    QSignalSpy rowCounts(&grid, &GridModel::rowCountChanged);
    QSignalSpy cells(&grid, &GridModel::cellsChanged);
    {
        platform::GridBatch batch(grid);
        for (int r = 2; r < 1002; ++r) {
            grid.SetRows(r + 1);
            grid.SetTextMatrix(r, 1, QString::number(r));
        }
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(cells.count(), 0);
    }
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(rowCounts.count(), 0);
    EXPECT_EQ(cells.count(), 0);

    // Outside a batch each change is announced for itself.
    grid.SetRows(grid.Rows() + 1);
    grid.SetTextMatrix(5, 0, QStringLiteral("x"));
    EXPECT_EQ(rowCounts.count(), 1);
    EXPECT_EQ(cells.count(), 1);
    EXPECT_EQ(resets.count(), 1);

    // A batch that changed cells only is announced as one change of cells.
    {
        platform::GridBatch batch(grid);
        grid.SetCellForeColor(3, 1, 255);
        grid.SetCellForeColor(4, 1, 255);
    }
    EXPECT_EQ(cells.count(), 2);
    EXPECT_EQ(resets.count(), 1);
}

}  // namespace
