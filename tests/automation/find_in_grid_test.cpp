// `FindInGrid`: each press selects the next data row holding the keyword,
// round the end of the grid; no hit shows the message and leaves the
// selection alone.
#include "automation/find_in_grid.h"

#include "platform/grid/grid_model.h"
#include "platform/tell/message_box.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::GridModel;

// Row 0 and column 0 are fixed (a header and the serial column "序号").
const std::vector<QStringList> kGrid = {
    {"序号", "名称abc", "备注"},  // 0, fixed: never searched
    {"abc", "甲", "乙"},          // 1: only the fixed column holds it
    {"2", "丙", "丁"},            // 2
    {"3", "xabc", "戊"},          // 3
    {"4", "ab c", "己"},          // 4
    {"5", "庚", "辛"},            // 5
    {"6", "壬", "癸"},            // 6
    {"7", "子", "丑abc"},         // 7: in the last column
    {"8", "ABC", "寅"},           // 8: other letter case
};

void Fill(GridModel& grid, const std::vector<QStringList>& rows, int fixedRows, int fixedCols) {
    grid.SetCols(int(rows.front().size()));
    grid.SetRows(int(rows.size()));
    grid.SetFixedRows(fixedRows);
    grid.SetFixedCols(fixedCols);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c)
            grid.SetTextMatrix(r, c, rows[r][c]);
}

struct Selection {
    int row, col, rowSel, colSel, topRow;
    friend bool operator==(const Selection&, const Selection&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Selection& s) {
        return out << "Row " << s.row << " Col " << s.col << " RowSel " << s.rowSel << " ColSel " << s.colSel
                   << " TopRow " << s.topRow;
    }
};

Selection SelectionOf(const GridModel& grid) {
    return {grid.Row(), grid.Col(), grid.RowSel(), grid.ColSel(), grid.TopRow()};
}

void Select(GridModel& grid, const Selection& s) {
    grid.SetTopRow(s.topRow);
    grid.SetSelection(s.row, s.col, s.rowSel, s.colSel);
}

// The whole data row, scrolled to the top: what a hit leaves.
Selection Hit(int row) { return {row, 1, row, 2, row}; }

class FindInGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
    }
    void TearDown() override { platform::SetMsgBoxHandler({}); }
    QStringList messages;
};

// One row per case: where the cursor stands, the keyword, and what each
// press in turn finds (0: nothing, with the message).
TEST_F(FindInGridTest, PressesInTurn) {
    const Selection cell1{1, 1, 1, 1, 1};  // current cell in row 1, not a whole row
    const struct {
        const char* name;
        Selection start;
        const char* keyword;
        std::vector<int> hits;
    } cases[] = {
        {"rows 3 and 7 in turn, round the end", cell1, "abc", {3, 7, 3, 7}},
        {"blanks around the keyword are dropped", cell1, "  abc  ", {3, 7, 3}},
        {"the current row first when it is not selected whole", {7, 2, 7, 2, 1}, "abc", {7, 3}},
        {"after a selected row", Hit(3), "abc", {7, 3}},
        {"round from the last row", Hit(8), "abc", {3}},
        {"a range of rows counts as not selected whole", {3, 1, 5, 2, 1}, "abc", {3}},
        {"letter case counts", cell1, "ABC", {8, 0, 0}},
        {"only in the header row", cell1, "名称", {0}},
        {"only in the serial column", cell1, "序号", {0}},
        {"a blank inside the keyword counts", cell1, "ab c", {4}},
        {"current cell in the header", {0, 1, 0, 1, 1}, "abc", {3, 7}},
    };
    for (const auto& c : cases) {
        GridModel grid;
        Fill(grid, kGrid, 1, 1);
        Select(grid, c.start);
        messages.clear();
        Selection before = SelectionOf(grid);
        for (size_t press = 0; press < c.hits.size(); ++press) {
            QString keyword = QString::fromUtf8(c.keyword);
            const bool found = automation::FindInGrid(grid, keyword);
            EXPECT_EQ(keyword, QString::fromUtf8(c.keyword).trimmed()) << c.name;
            const int hit = c.hits[press];
            EXPECT_EQ(found, hit != 0) << c.name << ", press " << press + 1;
            EXPECT_EQ(SelectionOf(grid), hit ? Hit(hit) : before) << c.name << ", press " << press + 1;
            EXPECT_EQ(messages, hit ? QStringList() : QStringList{automation::kNothingFoundMessage})
                << c.name << ", press " << press + 1;
            messages.clear();
            before = SelectionOf(grid);
        }
    }
}

// Nothing to search: no message, nothing moves.
TEST_F(FindInGridTest, EmptyKeywordOrNoDataRows) {
    GridModel grid;
    Fill(grid, kGrid, 1, 1);
    Select(grid, {2, 1, 2, 1, 1});
    for (const char* keyword : {"", "   "}) {
        QString text = QString::fromUtf8(keyword);
        EXPECT_FALSE(automation::FindInGrid(grid, text));
        EXPECT_EQ(text, QString());
    }
    EXPECT_EQ(SelectionOf(grid), (Selection{2, 1, 2, 1, 1}));

    GridModel headerOnly;
    Fill(headerOnly, {{"序号", "abc"}}, 1, 1);
    QString keyword = QStringLiteral("abc");
    EXPECT_FALSE(automation::FindInGrid(headerOnly, keyword));
    EXPECT_TRUE(messages.isEmpty());
}

// The one data row is searched once per press, selected or not.
TEST_F(FindInGridTest, SingleDataRow) {
    const struct {
        const char* keyword;
        bool found;
    } cases[] = {{"abc", true}, {"xyz", false}};
    for (const auto& c : cases) {
        GridModel grid;
        Fill(grid, {{"序号", "名称"}, {"1", "abc"}}, 1, 1);
        for (int press = 0; press < 2; ++press) {
            messages.clear();
            QString keyword = QString::fromUtf8(c.keyword);
            EXPECT_EQ(automation::FindInGrid(grid, keyword), c.found) << c.keyword << " press " << press + 1;
            EXPECT_EQ(messages.size(), c.found ? 0 : 1) << c.keyword;
        }
        if (c.found) {
            EXPECT_EQ(SelectionOf(grid), (Selection{1, 1, 1, 1, 1}));
        }
    }
}

// A grid without fixed columns searches every column.
TEST_F(FindInGridTest, NoFixedColumns) {
    GridModel grid;
    Fill(grid, {{"甲", "乙"}, {"abc", "1"}, {"2", "3"}}, 1, 0);
    Select(grid, {2, 0, 2, 0, 1});
    QString keyword = QStringLiteral("abc");
    EXPECT_TRUE(automation::FindInGrid(grid, keyword));
    EXPECT_EQ(SelectionOf(grid), (Selection{1, 0, 1, 1, 1}));
}

}  // namespace
