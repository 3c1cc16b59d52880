// The grid operations on table-layout grids held in a model: deleting
// rows, fitting columns, sorting by a header press, colours, the largest
// value of a block and tick columns.
#include "platform/tell/message_box.h"
#include "store/grid_autofit.h"
#include "store/grid_operations.h"
#include "store/progress.h"
#include "store/table_grid.h"

#include <gtest/gtest.h>

namespace {

using platform::GridModel;

// Data rows start at row 2; column 0 is the hidden key, column 1 the
// serial column. Column c of data row i holds "<key>-c" unless given.
void MakeGrid(GridModel& grid, int dataRows, int cols = 12) {
    QStringList fields{"ID", ""}, captions{"ID", "序号"};
    for (int c = 2; c < cols; ++c) {
        fields << QStringLiteral("F%1").arg(c);
        captions << QStringLiteral("列%1").arg(c);
    }
    store::SetGridHeader(grid, fields, captions);
    platform::GridBatch batch(grid);
    grid.SetRows(2 + dataRows);
    for (int r = 2; r < grid.Rows(); ++r) {
        grid.SetTextMatrix(r, 0, QString::number(r - 1));
        grid.SetTextMatrix(r, 1, QString::number(r - 1));
        for (int c = 2; c < cols; ++c)
            grid.SetTextMatrix(r, c, QStringLiteral("%1-%2").arg(r - 1).arg(c));
    }
    for (int c = 0; c < cols; ++c)
        grid.SetColWidth(c, c == 0 ? 0 : 1000);
}

QStringList ColumnTexts(const GridModel& grid, int col) {
    QStringList texts;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, col);
    return texts;
}

// Answers the Yes/No questions and keeps them.
struct Questions {
    QStringList asked;
    bool answer = true;
    Questions() {
        platform::SetAskYesNoHandler([this](const QString& text) {
            asked << text;
            return answer;
        });
    }
    ~Questions() { platform::SetAskYesNoHandler({}); }
};

// Text widths of 100 twips a character, and whether the progress window
// was open while measuring.
struct FakeMeter : store::GridTextMeter {
    mutable bool sawProgress = false;
    double TextWidth(const QString& text) const override {
        sawProgress = sawProgress || store::ProgressShown();
        return 100.0 * text.size();
    }
};

TEST(DeleteGridRows, AsksRemovesAndOrdersTheCallersRange) {
    struct Case {
        int from, to;
        bool ask, answer;
        QString question;
        QStringList keys;  // column 0 afterwards
        int fromAfter, toAfter;
    };
    const QStringList all{"1", "2", "3", "4", "5", "6", "7", "8"};
    const Case cases[] = {
        {7, 4, true, true, "您确定要删除第3至第6行？", {"1", "2", "7", "8"}, 4, 7},
        {7, 4, true, false, "您确定要删除第3至第6行？", all, 4, 7},
        {8, 30, false, true, "", {"1", "2", "3", "4", "5", "6"}, 8, 9},
        {0, 2, false, true, "", {"2", "3", "4", "5", "6", "7", "8"}, 2, 2},
        {20, 30, true, true, "", all, 20, 9},
    };
    for (const Case& c : cases) {
        GridModel grid;
        MakeGrid(grid, 8);
        Questions questions;
        questions.answer = c.answer;
        int from = c.from, to = c.to;
        store::DeleteGridRows(grid, from, to, c.ask);
        const std::string label = std::to_string(c.from) + ".." + std::to_string(c.to);
        EXPECT_EQ(questions.asked, c.question.isEmpty() ? QStringList() : QStringList{c.question}) << label;
        EXPECT_EQ(ColumnTexts(grid, 0), c.keys) << label;
        EXPECT_EQ(from, c.fromAfter) << label;
        EXPECT_EQ(to, c.toAfter) << label;
        // The serial column is not moved: it still counts 1..n.
        EXPECT_EQ(ColumnTexts(grid, 1), all.mid(0, c.keys.size())) << label;
    }
}

TEST(DeleteGridRows, ColumnTenColourMovesWithItsRowOthersStay) {
    GridModel grid;
    MakeGrid(grid, 6);
    grid.SetCellBackColor(5, 10, 255);
    grid.SetCellBackColor(5, 5, 0xFF00);
    grid.SetCellForeColor(5, 10, 0xFF0000);
    int from = 3, to = 3;
    store::DeleteGridRows(grid, from, to, false);
    EXPECT_EQ(grid.TextMatrix(4, 10), QStringLiteral("4-10"));
    EXPECT_EQ(store::GetGridCellColor(grid, 4, 10, false), 255);
    EXPECT_EQ(grid.CellBackColor(5, 5), 0xFF00);
    EXPECT_EQ(grid.CellForeColor(5, 10), 0xFF0000);
}

TEST(DeleteGridRows, NothingAndNoQuestionWithoutDataRows) {
    GridModel grid;
    MakeGrid(grid, 0);
    Questions questions;
    int from = 2, to = 5;
    store::DeleteGridRows(grid, from, to, true);
    EXPECT_TRUE(questions.asked.isEmpty());
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 5);
}

TEST(ClearGridRecords, AsksThenEmptiesAndResetsTheNavigation) {
    struct Case {
        bool ask, answer;
        int rowsAfter, resets;
    };
    for (const Case c : {Case{false, false, 2, 1}, Case{true, false, 7, 0}, Case{true, true, 2, 1}}) {
        GridModel grid;
        MakeGrid(grid, 5);
        Questions questions;
        questions.answer = c.answer;
        int resets = 0;
        store::ClearGridRecords(grid, c.ask, [&](GridModel& g) {
            EXPECT_EQ(&g, &grid);
            ++resets;
        });
        EXPECT_EQ(grid.Rows(), c.rowsAfter);
        EXPECT_EQ(resets, c.resets);
        ASSERT_EQ(questions.asked.size(), c.ask ? 1 : 0);
        if (c.ask) {
            EXPECT_EQ(questions.asked[0], QStringLiteral("您确定要清除所有记录？"));
        }
    }
}

TEST(AutoFitGridColumns, WidthsFromTheWidestTextWithinHalfTheGrid) {
    GridModel grid;
    store::SetGridHeader(grid, {"ID", "", "A", "B", "C", "D"}, {"ID", "序号", "很长的标题文字", "短", "长", "标题比内容长"});
    grid.SetRows(4);
    grid.SetTextMatrix(2, 0, QStringLiteral("12345"));
    grid.SetTextMatrix(2, 1, QStringLiteral("1"));
    grid.SetTextMatrix(3, 1, QStringLiteral("2"));
    grid.SetTextMatrix(2, 3, QStringLiteral("abcdef"));
    grid.SetTextMatrix(3, 3, QStringLiteral("abc"));
    grid.SetTextMatrix(2, 4, QString(100, u'x'));
    grid.SetTextMatrix(3, 5, QStringLiteral("x"));
    grid.SetSize(4000, 3000);
    FakeMeter meter;
    store::AutoFitGridColumns(meter, grid, 2, true);
    const double expected[] = {
        0,     // key column, left of the serial one
        300,   // "序号" is wider than the numbers
        50,    // no text: 50, however long the caption
        700,   // the widest text
        2000,  // at most half the grid
        700,   // the caption counts once a cell has text
    };
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(grid.ColWidth(c), expected[c]) << c;
    EXPECT_FALSE(meter.sawProgress);

    // Rows above fromRow are not measured; a grid of unknown width has no
    // upper bound.
    grid.SetSize(0, 0);
    store::AutoFitGridColumns(meter, grid, 3, false);
    EXPECT_EQ(grid.ColWidth(3), 400);
    EXPECT_EQ(grid.ColWidth(4), 50);
    grid.SetTextMatrix(3, 4, QString(100, u'x'));
    store::AutoFitGridColumns(meter, grid, 3, false);
    EXPECT_EQ(grid.ColWidth(4), 10100);
}

TEST(AutoFitGridColumns, ProgressWindowAboveTwoHundredRows) {
    struct Case {
        int rows;
        bool showProgress, shown;
    };
    for (const Case c : {Case{200, true, false}, Case{201, true, true}, Case{201, false, false}}) {
        GridModel grid;
        MakeGrid(grid, c.rows - 2, 4);
        FakeMeter meter;
        store::AutoFitGridColumns(meter, grid, 2, c.showProgress);
        EXPECT_EQ(meter.sawProgress, c.shown) << c.rows;
        EXPECT_FALSE(store::ProgressShown());
    }
}

// A press at the middle of a caption, in twips, as the widget reports it.
void PressCaption(GridModel& grid, int col) {
    double x = 0, y = 0;
    store::GetGridCellPos(grid, 1, col, x, y);
    store::GridHeaderMouseDown(FakeMeter(), grid, x + grid.ColWidth(col) / 2, y + 10);
}

TEST(GridHeaderMouseDown, ClicksSortAscendingAndDescendingInTurn) {
    GridModel grid;
    MakeGrid(grid, 4, 4);
    const QStringList values{"9", "10", "abc", "-1"};
    for (int i = 0; i < 4; ++i)
        grid.SetTextMatrix(2 + i, 2, values[i]);
    struct Step {
        int col;
        QString caption2, caption3;
        QStringList column2;
    };
    const Step steps[] = {
        {2, "列2△", "列3", {"-1", "9", "10", "abc"}},
        {2, "列2▽", "列3", {"abc", "10", "9", "-1"}},
        {2, "列2△", "列3", {"-1", "9", "10", "abc"}},
        {3, "列2", "列3△", {"9", "10", "abc", "-1"}},  // rows back in key order
    };
    for (const Step& s : steps) {
        PressCaption(grid, s.col);
        EXPECT_EQ(grid.TextMatrix(1, 2), s.caption2);
        EXPECT_EQ(grid.TextMatrix(1, 3), s.caption3);
        EXPECT_EQ(ColumnTexts(grid, 2), s.column2);
        EXPECT_EQ(ColumnTexts(grid, 1), QStringList({"1", "2", "3", "4"}));
        EXPECT_EQ(grid.Col(), s.col);
    }
}

// A column fitted to its caption widens when the sort mark joins the
// caption, so the mark shows whole; a wider column keeps its width.
TEST(GridHeaderMouseDown, TheSortMarkShowsWhole) {
    GridModel grid;
    MakeGrid(grid, 3, 4);
    const FakeMeter meter;
    const double fitted = meter.TextWidth(QStringLiteral("列2")) + store::kGridTextMargin;
    grid.SetColWidth(2, fitted);
    PressCaption(grid, 2);
    ASSERT_EQ(grid.TextMatrix(1, 2), QStringLiteral("列2△"));
    EXPECT_GE(grid.ColWidth(2), meter.TextWidth(QStringLiteral("列2△")) + store::kGridTextMargin);
    EXPECT_GT(grid.ColWidth(2), fitted);
    PressCaption(grid, 3);  // column 3 is 1000 twips, wide enough
    EXPECT_EQ(grid.ColWidth(3), 1000);
}

TEST(GridHeaderMouseDown, FixedHeaderFitsAndOtherPressesDoNothing) {
    GridModel grid;
    MakeGrid(grid, 3, 4);
    const QStringList before = ColumnTexts(grid, 2);
    // Below the header, right of the last column: nothing at all.
    store::GridHeaderMouseDown(FakeMeter(), grid, 1500, GridModel::kDefaultRowHeight + 1);
    store::GridHeaderMouseDown(FakeMeter(), grid, 1000 + 1000 * 2 + 1, 10);
    EXPECT_EQ(grid.ColWidth(2), 1000);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("列2"));
    // On the serial column's caption: the columns are fitted, nothing sorted.
    store::GridHeaderMouseDown(FakeMeter(), grid, 500, 10);
    EXPECT_EQ(grid.ColWidth(2), 400);  // "1-2" and 100 beside it
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("列2"));
    EXPECT_EQ(ColumnTexts(grid, 2), before);
}

TEST(GridColors, BlackIsStoredAsAlmostBlack) {
    GridModel grid;
    MakeGrid(grid, 2, 4);
    for (const bool fore : {false, true}) {
        qint32 color = 0;
        store::SetGridCellColor(grid, 2, 3, color, fore);
        EXPECT_EQ(color, store::kGridBlack);
        EXPECT_EQ(fore ? grid.CellForeColor(2, 3) : grid.CellBackColor(2, 3), store::kGridBlack);
        EXPECT_EQ(store::GetGridCellColor(grid, 2, 3, fore), 0);
        color = 255;
        store::SetGridCellColor(grid, 2, 3, color, fore);
        EXPECT_EQ(store::GetGridCellColor(grid, 2, 3, fore), 255);
    }
    store::SetGridRowForeColor(grid, 3, 255);
    EXPECT_EQ(grid.CellForeColor(3, 0), 255);
    EXPECT_EQ(grid.CellForeColor(3, 3), 255);
    store::SetGridForeColor(grid, 0);
    EXPECT_EQ(grid.CellForeColor(3, 0), 0);
    EXPECT_EQ(grid.CellForeColor(2, 3), 0);
    store::SetGridForeColor(grid, 0xFF);
    EXPECT_EQ(grid.CellForeColor(1, 2), 0);  // the captions keep theirs
}

TEST(GetGridMaxValue, LargestFromZeroSmallestFromTheTop) {
    struct Case {
        QStringList cells;
        double max, min;
    };
    const Case cases[] = {
        {{"12", "abc", "-5"}, 12, -5},
        {{"-3", "-7.5", "-1"}, 0, -7.5},
        {{"1e3元", " 2 5", "&H10"}, 1000, 16},
    };
    for (const Case& c : cases) {
        GridModel grid;
        MakeGrid(grid, 3, 4);
        for (int i = 0; i < 3; ++i)
            grid.SetTextMatrix(2 + i, 3, c.cells[i]);
        int col1 = 3, col2 = 3, row1 = 4, row2 = 2;
        double min = 0;
        EXPECT_EQ(store::GetGridMaxValue(grid, col1, col2, row1, row2, min), c.max);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(row1, 2);
        EXPECT_EQ(row2, 4);
    }
}

TEST(GetGridCellPos, CountsFixedThenScrolledCells) {
    GridModel grid;
    MakeGrid(grid, 20, 8);
    grid.SetLeftCol(4);
    grid.SetTopRow(10);
    double x = 0, y = 0;
    store::GetGridCellPos(grid, 12, 6, x, y);
    EXPECT_EQ(x, 1000 + 2000);
    EXPECT_EQ(y, GridModel::kDefaultRowHeight * 3);
    // Scrolled out of view: just beside the fixed area.
    store::GetGridCellPos(grid, 5, 3, x, y);
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, GridModel::kDefaultRowHeight);
}

TEST(GridCheckColumnMouseDown, TicksWhereTheColumnIsShown) {
    constexpr int tick = 5;
    const double header = GridModel::kDefaultRowHeight;
    const double body = header * 2;
    struct Case {
        const char* what;
        int leftCol;
        int row, rowSel;
        double x, y;
        QStringList ticked;  // the tick column afterwards, rows 1..6
    };
    const QStringList none{"", "", "", "", "", ""};
    const Case cases[] = {
        // Tick column 5 shown at 1000 + 1000 (columns 4, 5 from LeftCol 4).
        {"cell of the tick column, scrolled", 4, 2, 2, 2500, body, {"√", "", "", "", "", ""}},
        {"where it would stand unscrolled", 4, 3, 3, 4500, body, none},
        {"three rows selected from the bottom up", 2, 6, 4, 1500, body, {"", "", "√", "√", "√", ""}},
        {"its caption flips every row", 2, 2, 2, 4500, 10, {"√", "√", "√", "√", "√", "√"}},
    };
    for (const Case& c : cases) {
        GridModel grid;
        MakeGrid(grid, 6, 8);
        for (int r = 2; r < 8; ++r)
            grid.SetTextMatrix(r, tick, QString());
        grid.SetLeftCol(c.leftCol);
        grid.SetRow(c.row);
        grid.SetRowSel(c.rowSel);
        store::GridCheckColumnMouseDown(grid, tick, 0, c.x, c.y, true);
        EXPECT_EQ(ColumnTexts(grid, tick), c.ticked) << c.what;
        // Pressed again, the same rows flip back by their first row.
        store::GridCheckColumnMouseDown(grid, tick, 0, c.x, c.y, true);
        EXPECT_EQ(ColumnTexts(grid, tick), none) << c.what;
    }
}

TEST(GridCheckColumnMouseDown, OtherCaptionsSortAndEmptyGridsDoNothing) {
    GridModel grid;
    MakeGrid(grid, 3, 8);
    grid.SetTextMatrix(2, 3, QStringLiteral("z"));
    store::GridCheckColumnMouseDown(grid, 5, 0, 1000 + 1500, 10, true);
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("列3△"));
    EXPECT_EQ(grid.TextMatrix(4, 3), QStringLiteral("z"));

    GridModel empty;
    MakeGrid(empty, 0, 8);
    store::GridCheckColumnMouseDown(empty, 5, 0, 4500, 10, true);
    EXPECT_EQ(empty.TextMatrix(1, 5), QStringLiteral("列5"));
}

// Row counts are 32-bit throughout: sorting renumbers past 65,535 and the
// question names rows beyond 32,767.
TEST(GridOperations, GridsOfMoreThanSixteenBitRows) {
    GridModel grid;
    const int rows = 70000;
    MakeGrid(grid, rows, 3);
    store::SortGridByColumn(grid, 0);  // the key column: numbers, descending after two clicks
    store::SortGridByColumn(grid, 0);
    EXPECT_EQ(grid.TextMatrix(2, 0), QString::number(rows));
    EXPECT_EQ(grid.TextMatrix(rows + 1, 1), QString::number(rows));
    Questions questions;
    int from = 40001, to = 40002;
    store::DeleteGridRows(grid, from, to, true);
    EXPECT_EQ(questions.asked, QStringList{QStringLiteral("您确定要删除第40000至第40001行？")});
    EXPECT_EQ(grid.Rows(), rows);
    EXPECT_EQ(grid.TextMatrix(rows - 1, 1), QString::number(rows - 2));
}

}  // namespace
