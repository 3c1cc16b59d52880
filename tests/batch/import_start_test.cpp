// OK of the mapping dialog without the dialog: each refused entry and each
// source that cannot be read gives its message and leaves the batch grid
// exactly as it was; good entries fill it from a CSV file and from a
// workbook made by xlwt.
#include "batch_io_support.h"

#include "batch/import_start.h"
#include "platform/text/text_codec.h"
#include "platform/tell/message_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using batch::ImportOutcome;

// Cases compare these texts with the start of the message, so a box caption or other detail may
// follow them.
const QString kTooMany = QStringLiteral("一次性导入数据不得超过3万条记录，请重新设置！");
const QString kBadInterval = QStringLiteral("行间隔必须在1至30000之间，请重新设置！");
const QString kBadColumn = QStringLiteral("输入表格列号超界，请重新输入！");

// Header line, then three records of three fields.
const QString kCsvText = QStringLiteral("名称,数量,备注\r\n甲,1,x\r\n乙,2,y\r\n丙,3,z\r\n");
// Holds the CSV's records except for the last quantity, 3.5 instead of 3, so a fractional number
// cell is covered too: the good cases expect 3件 from the CSV and 3.5件 from the workbook.
const QString kSheetJson = QStringLiteral(R"({"数据": [["名称","数量","备注"],["甲",1,"x"],["乙",2,"y"],["丙",3.5,"z"]]})");

QString Fixture(const QString& name) { return batchtest::TempPath(name); }

// The fixtures, made once per process.
void MakeFixtures() {
    static bool made = false;
    if (made)
        return;
    made = true;
    batchtest::WriteBytes(Fixture("good.csv"), platform::EncodeCp936(kCsvText).bytes);
    batchtest::WriteBytes(Fixture("bad_bytes.csv"), QByteArray("a,b\r\nc,\xff\xff\r\n"));
    batchtest::WriteBytes(Fixture("empty.csv"), QByteArray());
    batchtest::MakeXls(Fixture("good.xls"), kSheetJson);
    const QByteArray book = batchtest::ReadBytes(Fixture("good.xls"));
    // The first third keeps the start of a real workbook and loses the rest, while foreign.xls
    // below is plain text from its first byte. Both must end in the same message.
    batchtest::WriteBytes(Fixture("truncated.xls"), book.left(book.size() / 3));
    batchtest::WriteBytes(Fixture("foreign.xls"), QByteArray("名称,数量\r\n"));
}

// The grid as an earlier import left it: two records of one box.
void EarlierImport(platform::GridModel& grid) {
    batchtest::ShapeBatchGrid(grid);
    grid.SetRows(4);
    // Rows 0 and 1 are the heading, with the box number and its caption. Records start at row 2
    // with their number in column 0, so a record's number is its row less one.
    const char* cells[4][2] = {{"", "1"}, {"", "旧框"}, {"1", "旧1"}, {"2", "旧2"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            grid.SetTextMatrix(r, c, QString::fromUtf8(cells[r][c]));
}

// The sizes go first because the cells are flattened: without them a 2 by 3 grid and a 3 by 2 grid
// with the same six texts would compare equal.
QStringList Snapshot(const platform::GridModel& grid) {
    QStringList cells{QString::number(grid.Rows()), QString::number(grid.Cols())};
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
    return cells;
}

struct Refusal {
    const char* name;
    QString file;
    QString sheet;
    batch::ImportSettings entries;
    QStringList mappings;  // of text boxes 1..n
    ImportOutcome outcome;
    // An empty text matches any message, here and in detail. "start past the data" therefore asks
    // only that one message appears, whatever it says.
    QString message;       // the message begins with this
    QString detail;        // and holds this
};

class ImportStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeFixtures();
        // The handler holds this fixture's address, so TearDown must take it out before the
        // fixture is destroyed.
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        EarlierImport(grid);
        // Box 2 is captioned 框2, which is how the column cases can tell from the message which
        // mapping was refused.
        context.caption = [](int index) { return QStringLiteral("框%1").arg(index); };
    }
    void TearDown() override { platform::SetMsgBoxHandler({}); }

    ImportOutcome Run(const QString& file, const QString& sheet, const batch::ImportSettings& entries,
                      const QStringList& mappings) {
        batch::ImportChoice choice;
        choice.filePath = Fixture(file);
        choice.sheetNames = sheet;
        return batch::StartImport(grid, choice, entries, batchtest::TextMaps(mappings), context);
    }

    platform::GridModel grid;
    batch::FillContext context;
    QStringList messages;
};

TEST_F(ImportStartTest, RefusalsSayWhyAndLeaveTheGridAlone) {
    // Rows 2 to 4 are exactly the three records under the header, so a case using them is refused
    // for its mapping or its source, not for its rows.
    const batch::ImportSettings rows = {"2", "4", "1", ""};
    // Both ends count: 2 to 30002 is 30002 - 2 + 1 = 30001 rows, one over the limit, and the same
    // holds with the ends swapped. The records have fields A to C, so D is the first column none
    // of them has.
    const std::vector<Refusal> cases = {
        {"30,001 rows", "good.csv", "", {"2", "30002", "1", ""}, {"A"}, ImportOutcome::kStayOpen, kTooMany, ""},
        {"30,001 rows swapped", "good.xls", "数据", {"30002", "2", "1", ""}, {"A"}, ImportOutcome::kStayOpen, kTooMany, ""},
        {"interval 0", "good.csv", "", {"2", "4", "0", ""}, {"A"}, ImportOutcome::kStayOpen, kBadInterval, ""},
        {"interval 30001", "good.xls", "数据", {"2", "4", "30001", ""}, {"A"}, ImportOutcome::kStayOpen, kBadInterval, ""},
        {"three letters", "good.csv", "", rows, {"A", "ABC"}, ImportOutcome::kStayOpen, kBadColumn, "框2"},
        {"no letters", "good.xls", "数据", rows, {"+2,A"}, ImportOutcome::kStayOpen, kBadColumn, "框1"},
        {"column no csv line has", "good.csv", "", rows, {"A", "B", "D"}, ImportOutcome::kStayOpen, kBadColumn, "框3"},
        {"column no sheet row has", "good.xls", "数据", rows, {"C,\"-\",D"}, ImportOutcome::kStayOpen, kBadColumn, "框1"},
        {"start past the data", "good.csv", "", {"9", "20", "1", ""}, {"A"}, ImportOutcome::kStayOpen, "", ""},
        {"invalid bytes", "bad_bytes.csv", "", rows, {"A"}, ImportOutcome::kFailed, "CSV文件导入错误！", "第2行"},
        {"empty csv", "empty.csv", "", rows, {"A"}, ImportOutcome::kFailed, "CSV文件导入错误！", ""},
        {"missing csv", "missing.csv", "", rows, {"A"}, ImportOutcome::kFailed, "CSV文件导入错误！", ""},
        {"truncated xls", "truncated.xls", "数据", rows, {"A"}, ImportOutcome::kFailed, "文件类型不对，请选择Excel文档！", ""},
        {"foreign xls", "foreign.xls", "数据", rows, {"A"}, ImportOutcome::kFailed, "文件类型不对，请选择Excel文档！", ""},
        {"missing sheet", "good.xls", "其他", rows, {"A"}, ImportOutcome::kFailed,
         "输入表格名称有误，无法打开表格，请重新输入！", ""},
        {"no sheet chosen", "good.xls", "", rows, {"A"}, ImportOutcome::kNoSource, "", ""},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const QStringList before = Snapshot(grid);
        EXPECT_EQ(Run(c.file, c.sheet, c.entries, c.mappings), c.outcome);
        EXPECT_EQ(Snapshot(grid), before);
        // With no sheet chosen the import ends silently, so there is no message to index below.
        if (c.outcome == ImportOutcome::kNoSource) {
            EXPECT_TRUE(messages.isEmpty());
            continue;
        }
        // Must be an ASSERT, since messages[0] is read next. It ends the whole test, so later
        // cases do not run after a failure here.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(c.detail)) << messages[0].toStdString();
    }
}

// The same records from both kinds of file: rows 2 to 100 lowered to the
// last line, values joined by the mappings, the interval and the boundary
// of 30,000 rows accepted.
TEST_F(ImportStartTest, GoodEntriesFillTheGridFromEitherFile) {
    struct Good {
        const char* name;
        QString file;
        QString sheet;
        batch::ImportSettings entries;
        QStringList mappings;
        QStringList records;  // box cells of each record, joined by "|"
    };
    // C+1 reads one row down, which at interval 1 lies outside the record, so box 4 stays empty
    // although the next row has a value. At interval 2 B+1 gives 甲 the 2 of the row below, and 丙,
    // on the last row, gets nothing. Rows 30001 to 2 are exactly 30,000.
    const std::vector<Good> cases = {
        {"csv", "good.csv", "", {"2", "100", "1", ""}, {"A", "B,\"件\"", "", "C+1"},
         {"甲|1件||", "乙|2件||", "丙|3件||"}},
        {"xls", "good.xls", "数据", {"2", "100", "1", ""}, {"A", "B,\"件\"", "", "C+1"},
         {"甲|1件||", "乙|2件||", "丙|3.5件||"}},
        {"csv in pairs, 30,000 rows", "good.csv", "", {"30001", "2", "2", ""}, {"A", "B+1"},
         {"甲|2", "丙|"}},
        {"xls from 100 down to 3", "good.xls", "数据", {"100", "3", " 1 ", ""}, {"A,C"}, {"乙y", "丙z"}},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        EXPECT_EQ(Run(c.file, c.sheet, c.entries, c.mappings), ImportOutcome::kRead);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        // The grid is not reset between cases, so records left from the case before, such as a
        // third one when only two are expected, would show here.
        EXPECT_EQ(batchtest::RecordTexts(grid), c.records);
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            EXPECT_EQ(grid.TextMatrix(r, 0), QString::number(r - 1));
    }
}

TEST(EntryNumber, LeadingNumberRoundedHalvesToEven) {
    // 2.5 goes down to 2 and 3.5 up to 4, each to the even neighbour. Text without a leading
    // number counts as 0, whereas 1e10 does not fit 32 bits and gives no value at all, which the
    // optional keeps apart from 0.
    const std::vector<std::pair<QString, std::optional<qint32>>> cases = {
        {"2", 2}, {" 12行", 12}, {"", 0}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"-7", -7}, {"1e10", std::nullopt},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(batch::EntryNumber(text), number) << text.toStdString();
}

}  // namespace
