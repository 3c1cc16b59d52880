// A CSV file into the batch grid: which lines make which records, the
// values the mappings assemble, and files that fail before the grid is
// touched.
#include "batch/csv_reader.h"

#include "batch_io_support.h"
#include "platform/grid/grid_model.h"
#include "platform/text/text_codec.h"
#include "platform/tell/message_box.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace batchtest;

// Gives each test an empty batch grid and collects message box texts in a list, so that a test can
// check what the user would be told. Import turns lines into a file and reads it into the grid,
// and the tests then compare the grid's rows as joined texts.
class CsvReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        ShapeBatchGrid(grid);
        context.caption = [](int index) { return QStringLiteral("框%1").arg(index); };
        context.showProgress = false;
    }
    // The handler set in SetUp captures this fixture, so it must be taken out before the fixture
    // is destroyed; a later message would otherwise write into a dead object.
    void TearDown() override { platform::SetMsgBoxHandler({}); }

    // Writes lines (joined by CR LF) in code page 936 and imports them.
    int Import(const QStringList& lines, batch::ImportRequest& request) {
        const QString path = TempPath(QStringLiteral("in.csv"));
        WriteBytes(path, platform::EncodeCp936(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).bytes);
        // Zero means success. The request is passed on by reference because the reader writes the
        // end row it really used back into it.
        return batch::ReadCsvToGrid(grid, path, request, context);
    }

    platform::GridModel grid;
    batch::FillContext context;
    QStringList messages;
};

QStringList TenRecords() {
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral("r%1,%2").arg(i).arg(i * 10);
    return lines;
}

TEST_F(CsvReaderTest, RecordsFromStartToTheFilesEnd) {
    struct Case {
        int interval;
        QStringList records;
    };
    const Case cases[] = {
        {1, {"r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10"}},
        {2, {"r2r3", "r4r5", "r6r7", "r8r9", "r10"}},
    };
    for (const Case& c : cases) {
        batch::ImportRequest request;
        request.startRow = 2;
        request.endRow = 100;
        request.interval = c.interval;
        // With interval 1 the piece A+1 lies outside the record's single line, so the same mapping
        // yields one cell there and two cells with interval 2.
        request.maps = TextMaps({QStringLiteral("A,A+1")});
        ASSERT_EQ(Import(TenRecords(), request), 0);
        EXPECT_EQ(request.endRow, 10);
        EXPECT_EQ(RecordTexts(grid), c.records) << c.interval;
        // The fixed column numbers the records from 1: the first data row is row 2, hence r - 1.
        // RecordTexts leaves that column out, so it is checked here.
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            EXPECT_EQ(grid.TextMatrix(r, 0), QString::number(r - 1));
    }
    EXPECT_TRUE(messages.isEmpty());
}

// A change of value in the flag column ends a record before its interval is used up. The first
// record therefore has two lines instead of three, and A+2 does not pull "c" into it.
TEST_F(CsvReaderTest, FlagColumnCutsRecords) {
    // Records 2..4 carry x, x, y in B: records start at 2 (two lines) and 4.
    const QStringList lines{"h,flag", "a,x", "b,x", "c,y"};
    batch::ImportRequest request;
    request.startRow = 2;
    request.endRow = 4;
    request.interval = 3;
    request.flagCol = 2;
    request.maps = TextMaps({QStringLiteral("A,A+1,A+2"), QStringLiteral("B")});
    ASSERT_EQ(Import(lines, request), 0);
    EXPECT_EQ(RecordTexts(grid), (QStringList{"ab|x", "c|y"}));

    batch::CsvError error;
    const auto records = batch::ParseCsvText(QStringLiteral("a\r\nb,x\r\nc,x\r\nd,y"), &error);
    ASSERT_TRUE(records.has_value());
    struct Span {
        int line, interval, flagCol, span;
    };
    for (const Span& s : {Span{1, 3, 2, 3},   // the first line lacks the flag field: no cutting
                          Span{2, 3, 2, 2}, Span{4, 3, 2, 1}, Span{2, 3, 0, 3}, Span{3, 5, 0, 5},
                          Span{5, 3, 2, 0}}) {
        EXPECT_EQ(batch::CsvRecordSpan(*records, s.line, s.interval, s.flagCol), s.span)
            << s.line << "/" << s.interval << "/" << s.flagCol;
    }
}

// The tab is taken off the assembled value, not off the cells it is made of: A and B joined by
// "//" are "x", tab, "//", "x" and two tabs, and only the very last tab goes.
TEST_F(CsvReaderTest, ValuesLoseOneTabAndLineBreaksBecomeTheMarker) {
    const QStringList lines{"h", "x\t,x\t\t,\"line1\r\nline2\",\"\t\"", "甲,乙"};
    batch::ImportRequest request;
    request.startRow = 2;
    request.endRow = 3;
    request.maps = TextMaps({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                             QStringLiteral("A,“//”,B")});
    ASSERT_EQ(Import(lines, request), 0);
    // The second line has just two fields, so the boxes mapped to C and D come out empty rather
    // than failing the import.
    EXPECT_EQ(RecordTexts(grid), (QStringList{"x|x\t|line1//line2||x\t//x\t", "甲|乙|||甲//乙"}));
    // Row 0 holds the box number and row 1 the caption from the context; row 0 is given height 0,
    // which keeps it out of sight.
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(1, 5), QStringLiteral("框5"));
    EXPECT_EQ(grid.RowHeight(0), 0);
}

// The whole file has to be parsed before the grid is reshaped or cleared, since a bad line may
// come after good ones.
TEST_F(CsvReaderTest, AFailingFileLeavesTheGridAsItWas) {
    batch::ImportRequest request;
    request.maps = TextMaps({QStringLiteral("A"), QStringLiteral("B")});
    request.startRow = 1;
    ASSERT_EQ(Import({"old,one", "old,two"}, request), 0);
    const QStringList before = RecordTexts(grid);
    const int cols = grid.Cols();

    struct Case {
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {QByteArray("a,b\r\n\"open,\r\nc\r\n"), QStringLiteral("CSV文件导入错误！\n文件：bad.csv\n第2行开始的引号到文件末尾仍未闭合。")},
        {QByteArray("a\r\n\xFF\xFF\r\n"), QStringLiteral("CSV文件导入错误！\n文件：bad.csv\n第2行含有无法识别的字符。")},
        {QByteArray(), QStringLiteral("CSV文件导入错误！\n文件：bad.csv\n文件中没有数据。")},
    };
    batch::ImportRequest other;
    // One box instead of two, so a grid reshaped before the failure would show in the column count
    // as well as in the texts.
    other.maps = TextMaps({QStringLiteral("A")});
    for (const Case& c : cases) {
        // Cleared for each case so that the comparison proves exactly one message per failing
        // file.
        messages.clear();
        const QString path = TempPath(QStringLiteral("bad.csv"));
        WriteBytes(path, c.bytes);
        EXPECT_NE(batch::ReadCsvToGrid(grid, path, other, context), 0);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(RecordTexts(grid), before);
        EXPECT_EQ(grid.Cols(), cols);
    }
}

}  // namespace
