// An .xls worksheet into the batch grid, against workbooks made by xlwt:
// sheet names, cell texts, records cut by the flag column, the end row
// held to the data, and files that fail before the grid is touched.
#include "batch/xls_reader.h"

#include "batch_io_support.h"
#include "platform/grid/grid_model.h"
#include "platform/tell/message_box.h"
#include "platform/workbooks/spreadsheet_reader.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace batchtest;

// Sheet "甲表": a header, then A the record lines, B a flag x,x,y,y,y,z,
// C a flag that never changes, D the same cut by numbers (the last cell
// empty). Sheet "数": values of every kind.
const QString kBookJson = QStringLiteral(R"({
 "甲表": [["h","flag","same",0],["a","x","k",1],["b","x","k",1],["c","y","k",2.5],["d","y","k",2.5],["e","y","k",2.5],["f","z","k",null]],
 "数": [[0.30000000000000004, 1.2345678901234567e19, 42, {"date":"2024-05-06"}, "文字", -2.5]]
})");

// One workbook file serves the whole suite, while googletest builds a new fixture object, and so a
// new grid, context and message list, for each test. The tests only read the shared file; the
// broken inputs are written to paths of their own, so test order doesn't matter.
class XlsReaderTest : public ::testing::Test {
protected:
    // The path is held by pointer so that it is set and the workbook written just before the first
    // test runs, not during static initialisation.
    static void SetUpTestSuite() {
        path = new QString(TempPath(QStringLiteral("book.xls")));
        MakeXls(*path, kBookJson);
    }
    static void TearDownTestSuite() { delete path; }

    void SetUp() override {
        // The handler captures this fixture, so TearDown has to replace it before the object goes,
        // or a later message would write into a dead list.
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        ShapeBatchGrid(grid);
        context.showProgress = false;
    }
    void TearDown() override { platform::SetMsgBoxHandler({}); }

    static QString* path;
    platform::GridModel grid;
    batch::FillContext context;
    QStringList messages;
};
QString* XlsReaderTest::path = nullptr;

// Numbers come out as text with at most 15 significant digits: 1.2345678901234567e19 rounds to
// 1.23456789012346E+19, and 0.30000000000000004 to 0.3. Positions past the data but within 65536
// rows by 256 columns give an empty text.
TEST_F(XlsReaderTest, SheetNamesAndCellTexts) {
    const auto book = platform::XlsWorkbook::Open(*path);
    EXPECT_EQ(book->SheetNames(), (QStringList{QStringLiteral("甲表"), QStringLiteral("数")}));
    const platform::XlsSheet sheet = book->Sheet(QStringLiteral("数"));
    struct Case {
        int row, col;
        QString text;
    };
    const Case cases[] = {
        {1, 1, QStringLiteral("0.3")},        {1, 2, QStringLiteral("1.23456789012346E+19")},
        {1, 3, QStringLiteral("42")},         {1, 4, QStringLiteral("2024-05-06")},
        {1, 5, QStringLiteral("文字")},       {1, 6, QStringLiteral("-2.5")},
        {1, 7, QString()},                    {2, 1, QString()},
        {65536, 256, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheet.CellText(c.row, c.col), c.text) << c.row << "," << c.col;
    // Rows and columns count from 1, so each pair lies one step outside the sheet on one side.
    // Such a position throws 1004 instead of reading as empty.
    for (auto [row, col] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 257}, std::pair{65537, 1}}) {
        try {
            sheet.CellText(row, col);
            ADD_FAILURE() << row << "," << col;
        } catch (const platform::SpreadsheetError& error) {
            EXPECT_EQ(error.Number(), 1004);
        }
    }
}

// A record ends when the flag value changes or when it holds interval rows, whichever comes first;
// flag column 0 leaves the interval alone to cut. With column B and interval 3, rows a and b share
// x and the change to y closes "ab" after two rows, so A+2 adds nothing from the next record.
TEST_F(XlsReaderTest, RecordsCutByTheFlagColumn) {
    struct Case {
        int flagCol;
        int interval;
        QStringList records;
    };
    const Case cases[] = {
        {2, 3, {"ab", "cde", "f"}},  // x,x | y,y,y | z
        {4, 3, {"ab", "cde", "f"}},  // 1,1 | 2.5,2.5,2.5 | empty
        {3, 3, {"abc", "def"}},      // the flag never changes
        {0, 1, {"a", "b", "c", "d", "e", "f"}},
    };
    for (const Case& c : cases) {
        // The import writes the end row it really used back into the request, so each case starts
        // from a new one.
        batch::ImportRequest request;
        request.startRow = 2;
        request.endRow = 100;
        request.interval = c.interval;
        request.flagCol = c.flagCol;
        request.maps = TextMaps({QStringLiteral("A,A+1,A+2")});
        ASSERT_EQ(batch::ReadXlsToGrid(grid, *path, QStringLiteral("甲表"), request, context), 0);
        EXPECT_EQ(RecordTexts(grid), c.records) << c.flagCol;
        EXPECT_EQ(request.endRow, 7);  // the sheet's last row, not 100
    }
    EXPECT_TRUE(messages.isEmpty());
}

// The grid is first filled from column A and the failing imports ask for column B, so even a
// partial write would show up against the saved records.
TEST_F(XlsReaderTest, FailuresLeaveTheGridAsItWas) {
    batch::ImportRequest first;
    first.maps = TextMaps({QStringLiteral("A")});
    ASSERT_EQ(batch::ReadXlsToGrid(grid, *path, QStringLiteral("甲表"), first, context), 0);
    const QStringList before = RecordTexts(grid);

    const QByteArray whole = ReadBytes(*path);
    const QString truncated = TempPath(QStringLiteral("truncated.xls"));
    WriteBytes(truncated, whole.left(whole.size() / 3));
    const QString foreign = TempPath(QStringLiteral("foreign.xls"));
    WriteBytes(foreign, QByteArray("name,amount\r\na,1\r\n"));
    const QString xlsx = TempPath(QStringLiteral("book.xlsx"));
    // These are the good workbook's own bytes, so only the file name can cause the refusal.
    WriteBytes(xlsx, whole);

    struct Case {
        QString path;
        QString sheet;
        int interval;
        int number;
    };
    const Case cases[] = {
        {*path, QStringLiteral("乙表"), 1, 9},
        {truncated, QStringLiteral("甲表"), 1, 438},
        {foreign, QStringLiteral("甲表"), 1, 438},
        {xlsx, QStringLiteral("甲表"), 1, 438},
        {TempPath(QStringLiteral("missing.xls")), QStringLiteral("甲表"), 1, 5},
        {*path, QStringLiteral("甲表"), 0, 11},
    };
    for (const Case& c : cases) {
        // Emptied each round, so the comparison below demands exactly one message per failure.
        messages.clear();
        batch::ImportRequest request;
        request.interval = c.interval;
        request.maps = TextMaps({QStringLiteral("B")});
        EXPECT_EQ(batch::ReadXlsToGrid(grid, c.path, c.sheet, request, context), c.number) << c.path.toStdString();
        EXPECT_EQ(messages, QStringList{batch::XlsErrorMessage(c.number)});
        EXPECT_EQ(RecordTexts(grid), before);
    }
    // The loop takes its expected text from XlsErrorMessage itself, so two numbers are checked
    // against literal wording: 11 gets the general text with its number, 9 a text of its own.
    EXPECT_EQ(batch::XlsErrorMessage(11), QStringLiteral("未知错误，错误号：11　请检查输入值！"));
    EXPECT_EQ(batch::XlsErrorMessage(9), QStringLiteral("输入表格名称有误，无法打开表格，请重新输入！"));
}

TEST_F(XlsReaderTest, PreviewShowsTheSheetFromItsFirstRow) {
    const auto book = platform::XlsWorkbook::Open(*path);
    platform::GridModel preview;
    preview.SetRows(4);
    preview.SetCols(3);
    ASSERT_EQ(batch::PreviewXls(preview, *book, QStringLiteral("甲表")), 0);
    // Row 0 and column 0 of the preview are not sheet data: sheet cell A1 lands at 1,1, and 3,2
    // shows B3, the flag of line b.
    EXPECT_EQ(preview.TextMatrix(1, 1), QStringLiteral("h"));
    EXPECT_EQ(preview.TextMatrix(3, 2), QStringLiteral("x"));
    EXPECT_EQ(batch::PreviewXls(preview, *book, QStringLiteral("无")), 9);
}

}  // namespace
