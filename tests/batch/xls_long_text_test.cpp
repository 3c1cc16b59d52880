// Long texts in .xls workbooks: a text of 8,000 to 32,767 characters runs
// over two or more CONTINUE records of the shared strings. xlwt writes the
// workbooks, and python writes down the texts it put in; every text
// arrives whole, on the first and on a later sheet, the same on every
// read; a text the workbook itself lost is named by sheet and cell.
#include "batch/xls_reader.h"

#include "batch_io_support.h"
#include "platform/tell/message_box.h"
#include "platform/workbooks/spreadsheet_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace batchtest;

// Workbooks into argv[1] and, beside them, expected.json: for each
// workbook its cells as [sheet, row, column, text] (from 0). "mixed.xls"
// is written as Excel writes a long text: each CONTINUE piece in the
// narrowest characters it can take, so one text switches between 8-bit
// and 16-bit pieces; the others as xlwt writes them (one width a text).
// "damaged.xls" has a last shared string that claims 5,000 characters more
// than the workbook holds; its cell's text is null.
const char kBooks[] = R"(
import json, os, sys, xlwt
import xlwt.BIFFRecords as records
from struct import pack

folder = sys.argv[1]
plain_add = records.SharedStringTable._add_to_sst
damaged = set()

def add_switching(self, s):
    i, first = 0, True
    while True:
        free = 0x2020 - len(self._current_piece)
        if first and free < 5:
            self._new_piece()
            free = 0x2020
        free -= 3 if first else 1
        rest = s[i:]
        k = min(free, len(rest))
        wide = any(ord(ch) > 0xFF for ch in rest[:k])
        if wide:
            k = min(free // 2, len(rest))
        data = rest[:k].encode('utf_16_le' if wide else 'latin1')
        declared = len(s) + (5000 if s in damaged else 0)
        self._current_piece += (pack('<H', declared) if first else b'') + (b'\x01' if wide else b'\x00') + data
        i += k
        first = False
        if i >= len(s):
            break
        self._new_piece()

def text(kind, n, seed):
    # characters that change along the text, so a lost or repeated piece shows
    if kind == 'ascii':
        return ''.join(chr(0x21 + (seed + i * 7) % 94) for i in range(n))
    if kind == 'cjk':
        return ''.join(chr(0x4E00 + (seed + i * 13) % 20000) for i in range(n))
    out, i = [], 0
    while len(out) < n:
        out.extend(text('ascii' if i % 2 == 0 else 'cjk', 3000 + (seed + i) * 977 % 6000, seed + i))
        i += 1
    return ''.join(out[:n])

books = {
    'ascii.xls': {'首': [(0, 0, 'before'), (1, 0, text('ascii', 20000, 1)), (2, 0, text('ascii', 8000, 2)),
                        (1, 1, text('ascii', 32767, 3)), (3, 0, 'after')],
                  '次': [(0, 0, text('ascii', 32767, 4)), (2, 2, text('ascii', 12345, 5)), (3, 3, 'end')]},
    'cjk.xls': {'甲': [(0, 0, text('cjk', 10000, 1)), (1, 0, '短'), (0, 1, text('cjk', 32767, 2))],
                '乙': [(1, 1, text('cjk', 8000, 3)), (0, 0, text('cjk', 32767, 4)), (0, 2, 'x')]},
    'mixed.xls': {'混': [(0, 0, text('mixed', 30000, 1)), (1, 0, text('mixed', 9000, 2)), (2, 0, 'tail')],
                  '二': [(0, 0, text('mixed', 32767, 3)), (1, 1, text('mixed', 20000, 4))]},
    'damaged.xls': {'甲': [(0, 0, 'ok'), (1, 0, text('cjk', 9000, 7))],
                    '乙': [(0, 0, 'fine'), (2, 1, text('ascii', 20000, 8))]},
}
damaged.add(books['damaged.xls']['乙'][1][2])
expected = {}
for name, sheets in books.items():
    switching = name in ('mixed.xls', 'damaged.xls')
    records.SharedStringTable._add_to_sst = add_switching if switching else plain_add
    book = xlwt.Workbook(encoding='utf-8')
    cells = []
    for sheet_name, sheet_cells in sheets.items():
        sheet = book.add_sheet(sheet_name)
        for r, c, s in sheet_cells:
            sheet.write(r, c, s)
            cells.append([sheet_name, r, c, None if s in damaged else s])
        if name == 'mixed.xls' and sheet_name == '二':
            # a text in runs of two fonts: its runs follow it over the records
            bold = xlwt.Font()
            bold.bold = True
            rich = [(text('ascii', 9000, 5), bold), (text('cjk', 9000, 6), xlwt.Font())]
            sheet.write_rich_text(2, 0, rich)
            cells.append([sheet_name, 2, 0, rich[0][0] + rich[1][0]])
    book.save(os.path.join(folder, name))
    expected[name] = cells
with open(os.path.join(folder, 'expected.json'), 'w') as out:
    json.dump(expected, out)
)";

struct Cell {
    QString sheet;
    int row;
    int col;
    QString text;
    bool damaged;
};

using Books = std::map<QString, std::vector<Cell>>;

Books MakeBooks() {
    const QString folder = QDir::tempPath();
    RunPython(QString::fromUtf8(kBooks), {folder});
    const QJsonObject expected = QJsonDocument::fromJson(ReadBytes(QDir(folder).filePath("expected.json"))).object();
    Books books;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        std::vector<Cell>& cells = books[QDir(folder).filePath(it.key())];
        for (const QJsonValue& cell : it.value().toArray()) {
            const QJsonArray c = cell.toArray();
            cells.push_back({c[0].toString(), c[1].toInt(), c[2].toInt(), c[3].toString(), c[3].isNull()});
        }
    }
    return books;
}

// Every written cell of the workbook at path as python wrote it down; the
// failures name the cell (the texts are too long to print).
void ExpectWhole(const QString& path, const std::vector<Cell>& cells, const char* when) {
    std::unique_ptr<platform::XlsWorkbook> book;
    try {
        book = platform::XlsWorkbook::Open(path);
    } catch (const platform::SpreadsheetError& error) {
        ADD_FAILURE() << path.toStdString() << " " << when << ": refused with " << error.Number();
        return;
    }
    for (const Cell& cell : cells) {
        if (cell.damaged)
            continue;
        const QString read = book->Sheet(cell.sheet).CellText(cell.row + 1, cell.col + 1);
        EXPECT_EQ(read.size(), cell.text.size()) << path.toStdString() << " " << when << " " << cell.sheet.toStdString()
                                                 << " " << cell.row << "," << cell.col;
        EXPECT_TRUE(read == cell.text) << path.toStdString() << " " << when << " " << cell.sheet.toStdString() << " "
                                       << cell.row << "," << cell.col;
    }
}

class XlsLongTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { books = new Books(MakeBooks()); }
    static void TearDownTestSuite() { delete books; }
    void SetUp() override {
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        ShapeBatchGrid(grid);
        context.showProgress = false;
    }
    void TearDown() override { platform::SetMsgBoxHandler({}); }

    static Books* books;
    platform::GridModel grid;
    batch::FillContext context;
    QStringList messages;
};
Books* XlsLongTextTest::books = nullptr;

TEST_F(XlsLongTextTest, LongTextsArriveWhole) {
    ASSERT_EQ(books->size(), 4u);
    for (const auto& [path, cells] : *books)
        ExpectWhole(path, cells, "read");
}

// The batch import takes the long texts into its grid as they stand.
TEST_F(XlsLongTextTest, ImportFillsTheGridWithTheWholeText) {
    const QString path = QDir::temp().filePath(QStringLiteral("mixed.xls"));
    const std::vector<Cell>& cells = books->at(path);
    batch::ImportRequest request;
    request.startRow = 1;
    request.endRow = 3;
    request.interval = 1;
    request.maps = TextMaps({QStringLiteral("A")});
    ASSERT_EQ(batch::ReadXlsToGrid(grid, path, QStringLiteral("二"), request, context), 0);
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(grid.Rows() - grid.FixedRows(), 3);
    for (int r = 0; r < 3; ++r) {
        QString written;  // row 2 of column A is empty
        for (const Cell& cell : cells)
            if (cell.sheet == QStringLiteral("二") && cell.row == r && cell.col == 0)
                written = cell.text;
        const QString got = grid.TextMatrix(grid.FixedRows() + r, grid.FixedCols());
        EXPECT_EQ(got.size(), written.size()) << r;
        EXPECT_TRUE(got == written) << r;
    }
}

// One run reads the same workbooks again and again, with refused files in
// between: each read is the first read.
TEST_F(XlsLongTextTest, EveryReadGivesTheSame) {
    const QString refused = TempPath(QStringLiteral("not_a_book.xls"));
    WriteBytes(refused, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\x7F'));
    for (int round = 0; round < 3; ++round) {
        for (const auto& [path, cells] : *books) {
            EXPECT_THROW(platform::XlsWorkbook::Open(refused), platform::SpreadsheetError);
            ExpectWhole(path, cells, "again");
        }
    }
}

// xlwt keeps the text of a cell written over as an empty shared string:
// no damage, the workbook opens with the texts its cells hold.
TEST_F(XlsLongTextTest, EmptySharedStringIsNoDamage) {
    const QString path = TempPath(QStringLiteral("written_over.xls"));
    RunPython(QStringLiteral(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('改', cell_overwrite_ok=True)
sheet.write(0, 0, '旧')
sheet.write(0, 0, '新')
sheet.write(1, 0, '下')
book.save(sys.argv[1])
)"),
              {path});
    const auto book = platform::XlsWorkbook::Open(path);
    const platform::XlsSheet sheet = book->Sheet(QStringLiteral("改"));
    EXPECT_EQ(sheet.CellText(1, 1), QStringLiteral("新"));
    EXPECT_EQ(sheet.CellText(2, 1), QStringLiteral("下"));
}

// A text the workbook lost in part is named where the import would take
// it: the sheet and the cell; nothing of that sheet is imported, and the
// workbook's other sheet and texts are read as they stand.
TEST_F(XlsLongTextTest, TextLostInPartIsNamedByItsCell) {
    const QString path = QDir::temp().filePath(QStringLiteral("damaged.xls"));
    ExpectWhole(path, books->at(path), "damaged");
    const auto book = platform::XlsWorkbook::Open(path);
    EXPECT_EQ(book->Sheet(QStringLiteral("乙")).FirstCutCell(), (std::pair{3, 2}));
    EXPECT_EQ(book->Sheet(QStringLiteral("甲")).FirstCutCell(), (std::pair{0, 0}));
    batch::ImportRequest request;
    request.startRow = 1;
    request.endRow = 3;
    request.interval = 1;
    request.maps = TextMaps({QStringLiteral("A"), QStringLiteral("B")});
    grid.SetTextMatrix(1, 1, QStringLiteral("不动"));
    EXPECT_EQ(batch::ReadXlsToGrid(grid, *book, QStringLiteral("乙"), request, context), platform::xlerr::kTextNotWhole);
    EXPECT_EQ(messages, QStringList{QStringLiteral("工作表“乙”的单元格B3的文字已损坏，无法完整读取，未导入任何数据！")});
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("不动"));
    messages.clear();
    ASSERT_EQ(batch::ReadXlsToGrid(grid, *book, QStringLiteral("甲"), request, context), 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(grid.Rows() - grid.FixedRows(), 2);
}

}  // namespace
