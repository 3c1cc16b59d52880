// Texts the helper reads itself, in workbooks assembled record by record
// (xls_record_builder.h): a workbook small enough for the compound file's
// mini-stream, whose shared strings switch from 8-bit to 16-bit
// characters, hold an empty string and a U+0000; the same stream with its
// directory entry in the directory's second sector; a LABEL continued into
// CONTINUE records, RSTRING cells, and formulas with a long and a short
// text result. Every text arrives as written, the same on ten reads; a
// text its records lose is named by its sheet and cell.
#include "batch/xls_reader.h"

#include "batch_io_support.h"
#include "platform/tell/message_box.h"
#include "platform/workbooks/spreadsheet_reader.h"
#include "xls_record_builder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using namespace batchtest;

// Writes the workbooks into argv[1] and prints, for each, its cells as
// [sheet, row, column, text] (from 0).
const char kBooks[] = R"PY(
folder = sys.argv[1]
small = {'短': {(0, 0): 'p0', (1, 0): 'p1', (2, 0): 'p2', (3, 0): 'p3', (4, 1): 'p4'}}
shared = ['甲乙', 'abc中文', '', 'a\0b', '尾']
data = book(small, shared=shared, split=(1, 3))
assert len(data) < 4096
texts = [['短', r, c, shared[i]] for i, (r, c) in enumerate(small['短'])]
cells = {'张': [(0, 0, 'L' * 20000), (1, 0, '长' * 9000), (2, 1, 'x')],
         '富': [(0, 0, '富文本'), (1, 2, 'rich\0text'), (3, 0, 'A' * 3000)],
         '式': [(0, 0, 'F' * 12000), (1, 0, '短'), (2, 0, 'end')]}
makers = {'张': label, '富': rstring, '式': formula}
sheets = {name: {(r, c): makers[name](r, c, s) for r, c, s in cs} for name, cs in cells.items()}
written = [[name, r, c, s] for name, cs in cells.items() for r, c, s in cs]
out = {}
for name, blob, expected in [('mini.xls', cfb(data, mini=True)[0], texts),
                             ('second.xls', cfb(data, dir_second=True)[0], texts),
                             ('records.xls', cfb(book(sheets))[0], written)]:
    open(os.path.join(folder, name), 'wb').write(blob)
    out[name] = expected
print(json.dumps(out))
)PY";

class XlsCellRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        ShapeBatchGrid(grid);
        context.showProgress = false;
    }
    void TearDown() override { platform::SetMsgBoxHandler({}); }

    platform::GridModel grid;
    batch::FillContext context;
    QStringList messages;
};

TEST_F(XlsCellRecordsTest, TextsArriveAsWrittenOnEveryRead) {
    const QString folder = QDir::tempPath();
    const QJsonObject books =
        QJsonDocument::fromJson(RunPython(QString::fromUtf8(kXlsRecordBuilder) + QString::fromUtf8(kBooks), {folder}))
            .object();
    ASSERT_EQ(books.size(), 3);
    for (auto it = books.begin(); it != books.end(); ++it) {
        const QString path = QDir(folder).filePath(it.key());
        for (int read = 0; read < 10; ++read) {
            std::unique_ptr<platform::XlsWorkbook> book;
            try {
                book = platform::XlsWorkbook::Open(path);
            } catch (const platform::SpreadsheetError& error) {
                ADD_FAILURE() << it.key().toStdString() << " read " << read << ": refused with " << error.Number();
                break;
            }
            for (const QJsonValue& value : it.value().toArray()) {
                const QJsonArray cell = value.toArray();
                const platform::XlsSheet sheet = book->Sheet(cell[0].toString());
                const QString text = sheet.CellText(cell[1].toInt() + 1, cell[2].toInt() + 1);
                EXPECT_TRUE(text == cell[3].toString())
                    << it.key().toStdString() << " read " << read << " " << cell[0].toString().toStdString() << " "
                    << cell[1].toInt() << "," << cell[2].toInt() << ": " << text.size() << " characters, written "
                    << cell[3].toString().size();
                EXPECT_EQ(sheet.FirstCutCell(), (std::pair{0, 0}));
            }
        }
    }
}

// A LABEL that claims more characters than its records hold, and a
// formula whose STRING never comes: the import names the first such cell,
// and the sheet's whole texts still read.
TEST_F(XlsCellRecordsTest, TextLostFromItsRecordsIsNamedByItsCell) {
    const QString path = TempPath(QStringLiteral("lost.xls"));
    RunPython(QString::fromUtf8(kXlsRecordBuilder) + QStringLiteral(R"PY(
sheets = {'损': {(0, 0): 'whole', (1, 1): label(1, 1, 'L' * 9000, extra=100), (2, 0): formula(2, 0, '', string=False),
                 (3, 0): label(3, 0, 'fine')}}
open(sys.argv[1], 'wb').write(cfb(book(sheets))[0])
)PY"),
              {path});
    const auto book = platform::XlsWorkbook::Open(path);
    const platform::XlsSheet sheet = book->Sheet(QStringLiteral("损"));
    EXPECT_EQ(sheet.FirstCutCell(), (std::pair{2, 2}));
    EXPECT_EQ(sheet.CellText(1, 1), QStringLiteral("whole"));
    EXPECT_EQ(sheet.CellText(4, 1), QStringLiteral("fine"));
    EXPECT_EQ(sheet.CellText(3, 1), QString());
    batch::ImportRequest request;
    request.startRow = 1;
    request.endRow = 4;
    request.interval = 1;
    request.maps = TextMaps({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(batch::ReadXlsToGrid(grid, *book, QStringLiteral("损"), request, context),
              platform::xlerr::kTextNotWhole);
    EXPECT_EQ(messages, QStringList{QStringLiteral("工作表“损”的单元格B2的文字已损坏，无法完整读取，未导入任何数据！")});
    EXPECT_EQ(grid.Rows(), 2);
}

}  // namespace
