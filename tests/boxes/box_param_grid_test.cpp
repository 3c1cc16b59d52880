/*
 * Tests the grid that holds one row of settings per box, below two heading rows. Readers are given
 * a box, take the row from its Tag and read one cell; link and data-type readers turn bad input
 * into 0, while identity and kind readers throw. Unsaved boxes get negative temporary identities,
 * numbered downwards so that they clash neither with rows in use, nor with retired numbers, nor
 * with the size of a stored identity. RowOfID goes the other way, from an identity to its row, and
 * must keep up with each edit, deletion and sort.
 */
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "platform/runtime/vb_runtime.h"
#include "store/grid_rows.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>

namespace {

using boxes::BoxParamGrid;

// Any object with a Tag stands for a box here.
std::unique_ptr<QObject> BoxOnRow(const QString& tag) {
    auto box = std::make_unique<QObject>();
    // The readers find the Tag as a Qt property by name, so a bare QObject with a dynamic property
    // will do and no widget is needed.
    box->setProperty("Tag", tag);
    return box;
}

int AddRow(BoxParamGrid& grid, const QString& id) {
    const int row = grid.AppendNewBoxRow();
    // Overwrites the temporary identity that AppendNewBoxRow has just put in column 0.
    grid.SetTextMatrix(row, boxes::kColID, id);
    return row;
}

TEST(BoxParamGrid, IsLaidOutAsTheFmtTableGrid) {
    BoxParamGrid grid;
    // The 23 columns of the format, then the hidden working copy of a
    // fixed-text box's text.
    EXPECT_EQ(grid.Cols(), 24);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.FixedCols(), 2);
    EXPECT_EQ(grid.Tag(), "Fmt");
    EXPECT_EQ(grid.RowHeight(0), 0) << "the field names are hidden";
    EXPECT_FALSE(grid.Visible());
    const QStringList names = {"ID",          "",     "LBL",   "Dir",   "X",     "Y",      "W",       "H",
                               "S",           "L",    "Color", "fName", "fSize", "fBold",  "fItalic", "fUnderline",
                               "fStrikethru", "Clas", "Cash",  "RCtl",  "SumID", "SumID1", "RCtl1"};
    const QStringList captions = {
        "ID",         "序号",       "标签内容",     "标签位置",   "横向位置(毫米)", "纵向位置(毫米)",
        "宽度(毫米)", "高度(毫米)", "字间距(毫米)", "行距(毫米)", "字体颜色",       "字体",
        "字号",       "黑体",       "斜体",         "下划线",     "删除线",         "类别",
        "数据类别",   "关联项",     "累加框",       "累加框1",    "相关项1"};
    // Stops at 23 because the working column isn't part of the format; it is checked by itself
    // below.
    for (int col = 0; col < 23; ++col) {
        EXPECT_EQ(grid.TextMatrix(0, col), names[col]) << col;
        EXPECT_EQ(grid.TextMatrix(1, col), captions[col]) << col;
    }
    EXPECT_EQ(grid.TextMatrix(0, boxes::kColMem), "Mem");
    EXPECT_EQ(grid.ColWidth(boxes::kColMem), 0);
}

TEST(BoxParamGrid, ANewRowReadsAsANewBox) {
    BoxParamGrid grid;
    const int row = grid.AppendNewBoxRow();
    EXPECT_EQ(row, 2);
    const auto box = BoxOnRow("2");
    EXPECT_EQ(grid.TextMatrix(row, boxes::kColSerial), "1");
    EXPECT_EQ(grid.TextMatrix(row, boxes::kColDir), "左边");
    EXPECT_EQ(grid.GetCtlDir(box.get()), 1);
    EXPECT_EQ(grid.TextMatrix(row, boxes::kColS), "0");
    EXPECT_EQ(grid.TextMatrix(row, boxes::kColL), "0");
    EXPECT_EQ(grid.GetCtlCash(box.get()), 0);
    EXPECT_EQ(grid.GetCtlRCtl(box.get(), false), 0);
    EXPECT_EQ(grid.GetCtlRCtl(box.get(), true), 0);
    EXPECT_EQ(grid.GetCtlSumID(box.get()), 0);
    EXPECT_EQ(grid.GetCtlSumID1(box.get()), 0);
    EXPECT_EQ(grid.GetCtlID(box.get()), -1);
    // The kind is among the cells left empty, so KindOfRow throws on a new row until the caller
    // has written one.
    for (int col : {boxes::kColLBL, boxes::kColX, boxes::kColFName, boxes::kColClas})
        EXPECT_EQ(grid.TextMatrix(row, col), "") << col;
}

TEST(BoxParamGrid, TempIdsNeverRepeatOneInUse) {
    BoxParamGrid grid;
    AddRow(grid, "15");  // a saved box does not count
    EXPECT_EQ(grid.NewTempID(), -1);
    const int first = grid.AppendNewBoxRow();
    const int second = grid.AppendNewBoxRow();
    const int third = grid.AppendNewBoxRow();
    EXPECT_EQ(grid.TextMatrix(first, 0), "-1");
    EXPECT_EQ(grid.TextMatrix(second, 0), "-2");
    EXPECT_EQ(grid.TextMatrix(third, 0), "-3");

    // DeleteGridRows takes its bounds by reference, so they have to be variables. Deleting -2
    // leaves -1 and -3; the next number is one below the lowest, -4, and the gap at -2 isn't
    // filled.
    int from = second, to = second;
    store::DeleteGridRows(grid, from, to, false);
    EXPECT_EQ(grid.NewTempID(), -4) << "below every one still in use";

    // Removes -1 and -3 and leaves only the stored 15. Neither number was retired, so counting
    // starts again at -1.
    from = first;
    to = grid.Rows() - 1;
    store::DeleteGridRows(grid, from, to, false);
    EXPECT_EQ(grid.NewTempID(), -1) << "no unsaved box is left";
}

// A link left to a deleted new box must not find a newcomer: a retired
// number is not given again until the grid is laid out afresh.
TEST(BoxParamGrid, RetiredTempIdsAreNotGivenAgain) {
    BoxParamGrid grid;
    const int first = grid.AppendNewBoxRow();
    grid.AppendNewBoxRow();
    const int third = grid.AppendNewBoxRow();
    // Takes row numbers, not identities, and must run before the deletion while those rows still
    // hold their numbers.
    grid.RetireTempIDs({third});
    int from = third, to = third;
    store::DeleteGridRows(grid, from, to, false);
    // The rows left hold -1 and -2, which alone would give -3; the retired -3 pushes it on to -4.
    EXPECT_EQ(grid.NewTempID(), -4);
    grid.RetireTempIDs({first, first + 1});
    from = first;
    to = first + 1;
    store::DeleteGridRows(grid, from, to, false);
    EXPECT_EQ(grid.NewTempID(), -4) << "no unsaved box is left, but -3 was given";
    grid.LayOut();
    EXPECT_EQ(grid.NewTempID(), -1) << "a format opened afresh";
}

// A link "|T|" names stored box |T|; a temporary ID whose size is a stored
// box's ID would make it read as the related link of the new box too.
TEST(BoxParamGrid, TempIdsPassOverTheSizesOfStoredIds) {
    struct Case {
        QStringList ids;  // column 0 of the rows, in order
        int expected;
    };
    // The search starts one below the lowest temporary identity, or at -1, and steps down while
    // the size is a stored identity. With "2" and "-1" it tries -2, finds 2 stored and settles on
    // -3; with "5" and "-3" it takes -4 at once, as no 4 is stored.
    const Case cases[] = {
        {{"1"}, -2},
        {{"1", "2", "3"}, -4},
        {{"2", "-1"}, -3},
        {{"5", "-4"}, -6},
        {{"5", "-3"}, -4},
        {{"-1", "3", "2"}, -4},
        {{"7", "8"}, -1},
    };
    for (const Case& c : cases) {
        BoxParamGrid grid;
        for (const QString& id : c.ids)
            AddRow(grid, id);
        EXPECT_EQ(grid.NewTempID(), c.expected) << c.ids.join(',').toStdString();
    }
}

// Link and data-type readers never fail: a bad cell, a missing row or box
// reads as 0.
TEST(BoxParamGrid, WholeNumberCellsOfABox) {
    struct Row {
        QString cell;
        qint32 value;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 40000 shows that the
    // result is wider than 16 bits. The whole cell must be a number: "12abc" gives 0, not 12.
    const Row rows[] = {
        {"123.1", 123}, {"-45.1", -45}, {"", 0}, {"40000", 40000}, {"2.5", 2}, {"3.5", 4}, {"abc", 0}, {"12abc", 0},
    };
    BoxParamGrid grid;
    const int row = grid.AppendNewBoxRow();
    const auto box = BoxOnRow(QString::number(row));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cell.toStdString());
        grid.SetTextMatrix(row, boxes::kColSumID, r.cell);
        EXPECT_EQ(grid.GetCtlSumID(box.get()), r.value);
    }
    EXPECT_EQ(grid.GetCtlSumID(nullptr), 0);
    // An empty Tag reads as row 0, so the cell found is the text "SumID", which is no number. The
    // temporary box lives until the end of the full expression, long enough for the call.
    EXPECT_EQ(grid.GetCtlSumID(BoxOnRow("").get()), 0) << "row 0 holds the field name";
    EXPECT_EQ(grid.GetCtlSumID(BoxOnRow("99").get()), 0) << "beyond the grid";
}

TEST(BoxParamGrid, EachReaderReadsItsOwnColumn) {
    BoxParamGrid grid;
    const int row = grid.AppendNewBoxRow();
    const auto box = BoxOnRow(QString::number(row) + "x");  // the Tag's leading number counts
    grid.SetTextMatrix(row, boxes::kColRCtl, "19");
    grid.SetTextMatrix(row, boxes::kColSumID, "20");
    grid.SetTextMatrix(row, boxes::kColSumID1, "21");
    grid.SetTextMatrix(row, boxes::kColRCtl1, "22");
    grid.SetTextMatrix(row, boxes::kColDir, "下方");
    grid.SetTextMatrix(row, boxes::kColCash, "114.08");
    // The flag picks between two columns: false reads RCtl, true reads RCtl1.
    EXPECT_EQ(grid.GetCtlRCtl(box.get(), false), 19);
    EXPECT_EQ(grid.GetCtlRCtl(box.get(), true), 22);
    EXPECT_EQ(grid.GetCtlSumID(box.get()), 20);
    EXPECT_EQ(grid.GetCtlSumID1(box.get()), 21);
    EXPECT_EQ(grid.GetCtlDir(box.get()), 3);
    EXPECT_DOUBLE_EQ(grid.GetCtlCash(box.get()), 114.08);
    // Unlike the Tag, a cell gets no credit for its leading number: "1x" is 0.
    grid.SetTextMatrix(row, boxes::kColCash, "1x");
    EXPECT_EQ(grid.GetCtlCash(box.get()), 0);
}

TEST(BoxParamGrid, IdentityFailuresReachTheCaller) {
    BoxParamGrid grid;
    const int row = AddRow(grid, "abc");
    // Here a bad cell throws instead of reading as 0, so a caller can't take a broken identity for
    // a real one.
    EXPECT_THROW(grid.GetCtlID(BoxOnRow(QString::number(row)).get()), platform::ConversionError);
    EXPECT_THROW(grid.GetCtlID(nullptr), std::invalid_argument);
    EXPECT_THROW(grid.KindOfRow(row), platform::ConversionError) << "an empty kind";
    EXPECT_THROW(grid.KindOfRow(grid.Rows()), platform::GridError);
}

TEST(BoxParamGrid, RowOfAnIdentityIsTheFirstOfItsRows) {
    BoxParamGrid grid;
    AddRow(grid, "7");
    AddRow(grid, "12");
    AddRow(grid, "12");
    AddRow(grid, "-3");
    AddRow(grid, "40000");
    // The first row below the headings is 2, so the two rows with 12 are 3 and 4, and the upper
    // one wins.
    EXPECT_EQ(grid.RowOfID(12), 3);
    EXPECT_EQ(grid.RowOfID(-3), 5);
    EXPECT_EQ(grid.RowOfID(40000), 6);
    EXPECT_EQ(grid.RowOfID(8), std::nullopt);
}

// The look-up table follows every change of the grid: edits of column 0,
// rows removed and sorted, a batch in progress.
TEST(BoxParamGrid, RowOfAnIdentityFollowsTheGrid) {
    BoxParamGrid grid;
    AddRow(grid, "7");
    AddRow(grid, "8");
    AddRow(grid, "9");
    // Looking up once before the edits matters: a table built now would give stale answers later
    // if a change failed to renew it.
    ASSERT_EQ(grid.RowOfID(8), 3);

    grid.SetTextMatrix(3, boxes::kColID, "80");
    EXPECT_EQ(grid.RowOfID(8), std::nullopt);
    EXPECT_EQ(grid.RowOfID(80), 3);

    int from = 2, to = 2;
    store::DeleteGridRows(grid, from, to, false);
    // The row above was deleted, so 80 moved up from row 3 to row 2 although its own cell was not
    // touched.
    EXPECT_EQ(grid.RowOfID(80), 2);
    EXPECT_EQ(grid.RowOfID(7), std::nullopt);

    // The order must be numeric: sorted downwards as text, "9" would come before "80".
    grid.SortRows(2, 3, boxes::kColID, platform::kSortNumericDescending);
    EXPECT_EQ(grid.RowOfID(80), 2);
    EXPECT_EQ(grid.RowOfID(9), 3);

    // The batch stays open until the end of the test, so both look-ups below run inside it.
    platform::GridBatch batch(grid);
    grid.SetTextMatrix(3, boxes::kColID, "-1");
    EXPECT_EQ(grid.RowOfID(-1), 3) << "inside a batch the grid is searched";
    EXPECT_EQ(grid.RowOfID(9), std::nullopt);
}

TEST(BoxParamGrid, AnIdentityThatIsNoNumberStopsTheSearchBelowIt) {
    BoxParamGrid grid;
    AddRow(grid, "7");
    AddRow(grid, "");
    AddRow(grid, "9");
    EXPECT_EQ(grid.RowOfID(7), 2) << "found above the bad row";
    // 9 does exist in row 4, but the empty identity in row 3 comes first and stops the search. An
    // identity found nowhere, such as 10, fails the same way instead of giving nullopt.
    EXPECT_THROW(grid.RowOfID(9), platform::ConversionError);
    EXPECT_THROW(grid.RowOfID(10), platform::ConversionError);
    platform::GridBatch batch(grid);
    EXPECT_THROW(grid.RowOfID(9), platform::ConversionError) << "the same in a batch";
}

}  // namespace
