// Table grids: the header layout, loading a table's records with the
// conversions of the field-name rules, look-ups, and sorting a loaded grid
// by its header.
#include "db_test_support.h"

#include "platform/grid/flex_grid.h"
#include "store/connection.h"
#include "store/db_operate.h"
#include "store/grid_colors.h"
#include "store/grid_header_sort.h"
#include "store/grid_text_meter.h"
#include "store/table_grid.h"

#include <QDate>
#include <QHeaderView>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using platform::GridModel;
using store::FieldKind;

// Our own table beside the program's: a colour, a look-up key into
// 网站格式, a date, a yes/no value and a double.
void MakeSampleTable() {
    // This has to come first: nothing here creates 网站格式, so the insert into it below needs the
    // table from the new database.
    dbtest::MakeDatabase();
    store::ExecuteSQL(QStringLiteral(
        "CREATE TABLE 样表(ID INTEGER PRIMARY KEY AUTOINCREMENT, 名称 TEXT, Color LONG, 类别 LONG,"
        " 日期 DATETIME, 启用 BOOLEAN, 金额 DOUBLE)"));
    store::ExecuteSQL(QStringLiteral("INSERT INTO 网站格式(ID, Clas, Name) VALUES(1, '票据', '发票'), (2, '票据', '支票')"));
    const QString insert = QStringLiteral("INSERT INTO 样表(名称, Color, 类别, 日期, 启用, 金额) VALUES(?,?,?,?,?,?)");
    store::ExecuteSQL(insert, {QStringLiteral("乙"), 255, 1, QDateTime(QDate(2013, 3, 5), QTime(14, 20)), true, 2.5});
    // Colour 0 is a real value, unlike the NULL of the next row, and 21474836.48 times 100 is
    // 2147483648, one above the largest signed 32-bit integer.
    store::ExecuteSQL(insert, {QStringLiteral("甲"), 0, 2, QDate(2020, 12, 31), false, 21474836.48});
    // Key 9 has no record in 网站格式, so this row tests a look-up without a match, besides the NULL
    // colour, date and yes/no value.
    store::ExecuteSQL(insert, {QStringLiteral("丙"), QVariant(), 9, QVariant(), QVariant(), 0.125});
}

// Pairs with kCaptions by position. The empty name in column 1 makes room for the running number,
// and 网站格式:类别:Name shows the Name of the 网站格式 record whose ID equals this row's 类别.
const QStringList kFields = {"ID", "", "名称", "网站格式:类别:Name", "日期", "启用", "金额", "Color"};
const QStringList kCaptions = {"ID", "序号", "名称", "类别", "日期", "启用", "金额", "颜色"};

// The order counts: the tag names the table to read, and the loader has only the grid to take the
// fields from, so tag and header must both be set before it runs.
void LoadSample(GridModel& grid, const QString& where = {}, const QString& orderBy = {},
                const QVariantList& params = {}) {
    grid.SetTag(QStringLiteral("样表"));
    store::SetGridHeader(grid, kFields, kCaptions);
    store::LoadGridFromTable(grid, where, orderBy, params);
}

QStringList RowTexts(const GridModel& grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid.Cols(); ++c)
        texts << grid.TextMatrix(row, c);
    return texts;
}

QStringList ColumnTexts(const GridModel& grid, int col) {
    QStringList texts;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        texts << grid.TextMatrix(r, col);
    return texts;
}

TEST(TableGrid, CellTextsFollowTheFieldKind) {
    struct Case {
        QVariant value;
        FieldKind kind;
        QString text;
    };
    // 0.125 and 0.375 are exact in binary and so true ties at two decimals: the first goes down to
    // 0.12, the second up to 0.38. Text that is no number, or a day that does not exist such as 30
    // February, gives an empty cell rather than an error.
    const Case cases[] = {
        {2.5, FieldKind::Double, "2.5"},
        {7.0, FieldKind::Double, "7"},
        {qlonglong(7), FieldKind::Double, "7"},
        {0.125, FieldKind::Double, "0.12"},  // half to the even neighbour
        {0.375, FieldKind::Double, "0.38"},
        {3.14159, FieldKind::Double, "3.14"},
        {1234.567, FieldKind::Double, "1234.57"},
        {-2.5, FieldKind::Double, "-2.5"},
        // Beyond what a 32-bit hundredfold holds: still shown.
        {21474836.47, FieldKind::Double, "21474836.47"},
        {21474836.48, FieldKind::Double, "21474836.48"},
        {-21474836.49, FieldKind::Double, "-21474836.49"},
        {123456789012.25, FieldKind::Double, "123456789012.25"},
        {1e300, FieldKind::Double, "1E+300"},
        {QStringLiteral("abc"), FieldKind::Double, ""},
        {QString("2013-03-05 14:20:00"), FieldKind::Date, "2013.03.05"},
        {QString("2013-03-05"), FieldKind::Date, "2013.03.05"},
        {QDate(1999, 1, 2), FieldKind::Date, "1999.01.02"},
        {QString("2013-02-30"), FieldKind::Date, ""},
        {QString("昨天"), FieldKind::Date, ""},
        {qlonglong(1), FieldKind::YesNo, "√"},
        {qlonglong(0), FieldKind::YesNo, ""},
        {qlonglong(42), FieldKind::Int32, "42"},
        {1.5, FieldKind::Number, "1.5"},
        {QString("文字"), FieldKind::Text, "文字"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::TableGridCellText(c.value, c.kind), c.text) << c.value.toString().toStdString();
    for (const FieldKind kind : {FieldKind::Double, FieldKind::Date, FieldKind::YesNo, FieldKind::Text})
        EXPECT_EQ(store::TableGridCellText(QVariant(), kind), QString());
}

TEST(TableGrid, SetGridHeaderLaysOutTwoHeaderRowsAndNoDataRows) {
    GridModel grid;
    grid.SetTag(QStringLiteral("Fmt"));
    store::SetGridHeader(grid, kFields, kCaptions);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.Cols(), 8);
    EXPECT_EQ(grid.FixedCols(), 2);
    // Row 0 carries the field names for the program and has no height, so the user sees only the
    // captions of row 1.
    EXPECT_EQ(grid.RowHeight(0), 0);
    EXPECT_GT(grid.RowHeight(1), 0);
    EXPECT_EQ(RowTexts(grid, 0), kFields);
    EXPECT_EQ(RowTexts(grid, 1), kCaptions);
    EXPECT_EQ(grid.ColAlignment(0), platform::kAlignLeftTop);
    EXPECT_EQ(grid.ColAlignment(1), platform::kAlignLeftBottom);
    EXPECT_EQ(grid.ColAlignment(7), platform::kAlignLeftTop);
    EXPECT_EQ(grid.Tag(), QStringLiteral("Fmt"));

    // Lists of different length change nothing.
    store::SetGridHeader(grid, {"a", "b", "c"}, {"A", "B"});
    EXPECT_EQ(grid.Cols(), 8);
    EXPECT_EQ(RowTexts(grid, 1), kCaptions);
    // Too few columns for the two fixed ones: the caller hears of it.
    GridModel fresh;
    EXPECT_THROW(store::SetGridHeader(fresh, {"ID"}, {"序号"}), platform::GridError);
}

// The sample table: texts, colours and look-ups as the rules give them, in
// a shown grid; two presses on a caption sort ascending, then descending.
TEST(TableGrid, LoadsTextsColoursAndLookupsAndSortsByHeader) {
    MakeSampleTable();
    platform::FlexGrid widget;
    widget.resize(900, 400);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    GridModel& grid = widget.Model();
    dbtest::MessageLog messages;
    LoadSample(grid, {}, QStringLiteral("ID"));

    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.FixedCols(), 2);
    EXPECT_TRUE(grid.Visible());
    // Key 1 became 发票, the time of day was dropped from the date, and the last text is empty
    // because the colour goes to the cell's background.
    EXPECT_EQ(RowTexts(grid, 2), QStringList({"1", "1", "乙", "发票", "2013.03.05", "√", "2.5", ""}));
    EXPECT_EQ(RowTexts(grid, 3), QStringList({"2", "2", "甲", "支票", "2020.12.31", "", "21474836.48", ""}));
    EXPECT_EQ(RowTexts(grid, 4), QStringList({"3", "3", "丙", "", "", "", "0.12", ""}));
    EXPECT_EQ(grid.CellBackColor(2, 7), 255);
    // CellBackColor reads 0 for a cell without a colour, as in row 4, so a stored black is kept as
    // kGridBlack and GetGridCellColor turns it back into 0.
    EXPECT_EQ(grid.CellBackColor(3, 7), store::kGridBlack);
    EXPECT_EQ(store::GetGridCellColor(grid, 3, 7, false), 0);
    EXPECT_EQ(grid.CellBackColor(4, 7), 0);
    EXPECT_EQ(grid.ColWidth(0), 0);
    EXPECT_TRUE(messages.Texts().isEmpty());

    // The owner hands the widget's presses to the header logic.
    QObject::connect(&widget, &platform::FlexGrid::MouseDown, [&](int, int, double x, double y) {
        store::GridHeaderMouseDown(store::MainFormTextMeter(), grid, x, y);
    });
    QHeaderView* header = widget.horizontalHeader();
    // Section 0 of this header is grid column 2, 名称, as the two fixed columns are not counted in
    // it. Five pixels in keeps the press inside the section.
    const QPoint onName(header->sectionViewportPosition(0) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onName);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("名称△"));
    // Ascending follows the character codes 4E19, 4E59, 7532 here; by pinyin it would be 丙, 甲, 乙.
    EXPECT_EQ(ColumnTexts(grid, 2), QStringList({"丙", "乙", "甲"}));
    // The running numbers stay in place; had they moved with their rows, this would read 3, 1, 2.
    EXPECT_EQ(ColumnTexts(grid, 1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(grid.CellBackColor(3, 7), 255);  // the colour went with its row
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onName);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("名称▽"));
    EXPECT_EQ(ColumnTexts(grid, 2), QStringList({"甲", "乙", "丙"}));
    EXPECT_EQ(ColumnTexts(grid, 1), QStringList({"1", "2", "3"}));
    // Row 0 and column 0 of the widget's model are the first record and the first column that is
    // not fixed, so the sort reached the view as well.
    EXPECT_EQ(widget.model()->index(0, 0).data().toString(), QStringLiteral("甲"));
}

TEST(TableGrid, WhereValuesAreBoundNotPasted) {
    MakeSampleTable();
    store::ExecuteSQL(QStringLiteral("INSERT INTO 样表(名称) VALUES(?)"), {QStringLiteral("O'Brien")});
    GridModel grid;
    // The apostrophe would end a literal pasted into the SQL. By descending ID, O'Brien, the
    // fourth record, comes before 乙, the first, while the running numbers still count 1, 2.
    LoadSample(grid, QStringLiteral("名称=? OR 名称=?"), QStringLiteral("ID DESC"),
               {QStringLiteral("O'Brien"), QStringLiteral("乙")});
    EXPECT_EQ(ColumnTexts(grid, 2), QStringList({"O'Brien", "乙"}));
    EXPECT_EQ(ColumnTexts(grid, 1), QStringList({"1", "2"}));
}

TEST(TableGrid, SerialColumnMayStandFurtherRight) {
    MakeSampleTable();
    GridModel grid;
    grid.SetTag(QStringLiteral("样表"));
    // Columns 2 and 3 both have an empty field name, yet the running number goes to column 3,
    // captioned 序号, so an empty name alone does not settle which column it is.
    store::SetGridHeader(grid, {"ID", "名称", "", "", "网站格式:类别", "无此字段", "类别"},
                         {"ID", "名称", "备注", "序号", "类别", "缺", "键"});
    store::LoadGridFromTable(grid, QString(), QStringLiteral("ID"));
    // The fixed columns reach up to and including the running number: index 3 gives 4, as index 1
    // gives 2 in the usual layout.
    EXPECT_EQ(grid.FixedCols(), 4);
    EXPECT_EQ(ColumnTexts(grid, 3), QStringList({"1", "2", "3"}));
    // Another empty field name, a two-part look-up and a missing field
    // leave their cells empty; the row loads all the same.
    for (const int col : {2, 4, 5})
        EXPECT_EQ(ColumnTexts(grid, col), QStringList({"", "", ""})) << col;
    EXPECT_EQ(ColumnTexts(grid, 6), QStringList({"1", "2", "9"}));
    // Columns left of the serial one are hidden.
    EXPECT_EQ(grid.ColWidth(0), 0);
    EXPECT_EQ(grid.ColWidth(2), 0);
    EXPECT_GT(grid.ColWidth(3), 0);
}

TEST(TableGrid, AFailingOrEmptyQueryKeepsTheHeader) {
    MakeSampleTable();
    // The first tag makes the query fail; the second names a real table in which ID<0 matches no
    // record, since its IDs start at 1.
    for (const QString& tag : {QStringLiteral("没有此表"), QStringLiteral("样表")}) {
        GridModel grid;
        grid.SetTag(tag);
        store::SetGridHeader(grid, kFields, kCaptions);
        // Hidden beforehand, so that a visible grid afterwards proves that the load showed it.
        grid.SetVisible(false);
        dbtest::MessageLog messages;
        testing::internal::CaptureStderr();
        store::LoadGridFromTable(grid, QStringLiteral("ID<0"), QString());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(grid.Rows(), 2) << tag.toStdString();
        EXPECT_EQ(RowTexts(grid, 1), kCaptions);
        EXPECT_TRUE(grid.Visible());
        EXPECT_TRUE(messages.Texts().isEmpty());
        // With no data rows the header rows are measured instead.
        EXPECT_GT(grid.ColWidth(2), 50);
    }
}

// Counts the statements run on the program's connection that read table.
struct StatementCounter {
    QString table;
    int count = 0;
    explicit StatementCounter(const QString& t) : table(t) {
        // SQLite keeps this pointer until the destructor clears the callback, so the counter must
        // stay at its address and not be copied or moved meanwhile.
        sqlite3_trace_v2(store::detail::Handle(), SQLITE_TRACE_STMT, &StatementCounter::Trace, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(store::detail::Handle(), 0, nullptr, nullptr); }
    static int Trace(unsigned, void* self, void* stmt, void*) {
        auto* counter = static_cast<StatementCounter*>(self);
        // For SQLITE_TRACE_STMT the third argument is the statement. Its SQL text comes with each
        // ? unexpanded, so a bound value that contains the table's name is not counted.
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
        if (sql.contains(counter->table))
            ++counter->count;
        return 0;
    }
};

TEST(TableGrid, EachLookedUpTableIsReadOnce) {
    MakeSampleTable();
    // Many distinct keys read the table whole, few are asked for by name:
    // one query either way, also for two look-up columns on one table.
    for (const int records : {3, 700}) {
        store::ExecuteSQL(QStringLiteral("DELETE FROM 样表"));
        store::ExecuteSQL(QStringLiteral("DELETE FROM 网站格式"));
        store::RunInTransaction([&] {
            for (int i = 1; i <= records; ++i) {
                store::ExecuteSQL(QStringLiteral("INSERT INTO 网站格式(ID, Name, Clas) VALUES(?,?,?)"),
                                  {i, QStringLiteral("名%1").arg(i), QStringLiteral("类%1").arg(i)});
                // The keys run against the IDs: with 700 records, row 1 points to 700 and row 700
                // to 1, so a look-up that merely went by position would be caught.
                store::ExecuteSQL(QStringLiteral("INSERT INTO 样表(ID, 类别) VALUES(?,?)"), {i, records + 1 - i});
            }
        });
        GridModel grid;
        grid.SetTag(QStringLiteral("样表"));
        store::SetGridHeader(grid, {"ID", "", "网站格式:类别:Name", "网站格式:类别:Clas"},
                             {"ID", "序号", "名", "类"});
        // Set up only now because the inserts above name 网站格式 too; the end of the loop body
        // removes it before the next round's DELETE.
        StatementCounter counter(QStringLiteral("网站格式"));
        store::LoadGridFromTable(grid, QString(), QStringLiteral("ID"));
        EXPECT_EQ(counter.count, 1) << records;
        ASSERT_EQ(grid.Rows(), records + 2);
        EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("名%1").arg(records));
        EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("类%1").arg(records));
        EXPECT_EQ(grid.TextMatrix(records + 1, 2), QStringLiteral("名1"));
    }
}

}  // namespace
