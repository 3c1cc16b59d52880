// Saving a grid: the CSV bytes as code page 936 text (judged by iconv),
// the workbook as openpyxl reads it, the save dialog's names and questions,
// and writes that fail without touching the old file.
#include "batch/grid_export.h"

#include "batch/csv_reader.h"
#include "batch/csv_records.h"
#include "batch_io_support.h"
#include "platform/grid/grid_model.h"
#include "platform/tell/common_dialog.h"
#include "platform/tell/message_box.h"
#include "support/wait_bound.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QStringList>
#include <gtest/gtest.h>

#include <random>

namespace {

using namespace batchtest;

// Bytes of a code page 936 file as UTF-8, converted by iconv.
QByteArray Iconv(const QString& path) {
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP936"), QStringLiteral("-t"),
                                          QStringLiteral("UTF-8"), path});
    testsupport::WaitEnded(iconv, QStringLiteral("iconv"));
    EXPECT_EQ(iconv.exitCode(), 0);
    return iconv.readAllStandardOutput();
}

class GridExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        platform::SetAskYesNoHandler([this](const QString& text) {
            questions << text;
            return answerYes;
        });
        platform::SetCommonDialogChooser([this](platform::CommonDialog& dialog, platform::CommonDialogKind) {
            filter = dialog.Filter;
            if (chosen.isEmpty())
                return false;
            dialog.FileName = chosen;
            return true;
        });
        // The batch grid's shape: hidden row 0 of box indexes, captions in
        // row 1, record numbers in column 0; column 3 hidden.
        grid.SetCols(5);
        grid.SetRows(4);
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        grid.SetRowHeight(0, 0);
        grid.SetColWidth(3, 0);
        grid.SetColWidth(1, 1230);
        const QStringList cells[] = {
            {"", "1", "2", "3", "4"},
            {"", "名称", "金额", "隐藏", "备注"},
            {"1", "abc", "1,5", "x", "say \"hi\""},
            {"2", "", "a\rb", "y", "c\nd甲"},
        };
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c)
                grid.SetTextMatrix(r, c, cells[r][c]);
    }
    void TearDown() override {
        platform::SetMsgBoxHandler({});
        platform::SetAskYesNoHandler({});
        platform::SetCommonDialogChooser({});
    }

    platform::GridModel grid;
    platform::CommonDialog dialog;
    QString chosen;
    QString filter;
    bool answerYes = true;
    QStringList messages;
    QStringList questions;
};

TEST_F(GridExportTest, CsvBytes) {
    const QString path = TempPath(QStringLiteral("out.csv"));
    ASSERT_TRUE(batch::ExportGridToCsv(grid, path));
    const QByteArray expected = QStringLiteral(
                                    "\t,名称\t,金额\t,备注\t\r\n"
                                    "1\t,abc\t,\"1,5\t\",\"say \"\"hi\"\"\t\"\r\n"
                                    "2\t,\t,\"a\rb\t\",\"c\nd甲\t\"\r\n")
                                    .toUtf8();
    EXPECT_EQ(Iconv(path), expected);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(GridExportTest, CsvReadBackGivesTheSameTexts) {
    const QString path = TempPath(QStringLiteral("round.csv"));
    ASSERT_TRUE(batch::ExportGridToCsv(grid, path));
    platform::GridModel back;
    ShapeBatchGrid(back);
    batch::ImportRequest request;
    request.startRow = 1;
    request.maps = TextMaps({"A", "B", "C", "D"});
    batch::FillContext context;
    context.showProgress = false;
    context.crlfChr = QStringLiteral("\n");  // every line break comes back as one LF
    ASSERT_EQ(batch::ReadCsvToGrid(back, path, request, context), 0);
    ASSERT_EQ(back.Rows(), back.FixedRows() + 3);
    for (int line = 0; line < 3; ++line) {
        const int r = line + 1;  // grid rows 1..3 are the visible ones
        int k = 0;
        for (int c : {0, 1, 2, 4}) {
            const QString sent = grid.TextMatrix(r, c).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            EXPECT_EQ(back.TextMatrix(back.FixedRows() + line, back.FixedCols() + k++), sent) << r << "," << c;
        }
    }
}

// The characters of GB2312 (symbols and both levels of hanzi) that GB18030
// decodes to a character of their own.
QStringList Gb2312Characters() {
    QStringList characters;
    for (int lead = 0xA1; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            QStringDecoder decoder("GB18030");
            const QString c = decoder.decode(QByteArray(1, char(lead)) + char(trail));
            if (!decoder.hasError() && c.size() == 1 && c[0].category() != QChar::Other_PrivateUse &&
                c[0] != QChar::ReplacementCharacter)
                characters << c;
        }
    }
    return characters;
}

// Short exports are the ones whose GBK bytes are often valid UTF-8 as well
// (元 is D4 AA, a two-byte UTF-8 sequence): each grid written by the export
// comes back from the import as it was.
TEST_F(GridExportTest, ChineseCellsReadBackIdentical) {
    const QString path = TempPath(QStringLiteral("chinese.csv"));
    const auto roundTrip = [&](const std::vector<QStringList>& rows) {
        platform::GridModel sent;
        sent.SetFixedRows(0);
        sent.SetFixedCols(0);
        sent.SetRows(int(rows.size()));
        sent.SetCols(int(rows[0].size()));
        for (int r = 0; r < sent.Rows(); ++r)
            for (int c = 0; c < sent.Cols(); ++c)
                sent.SetTextMatrix(r, c, rows[r][c]);
        ASSERT_TRUE(batch::ExportGridToCsv(sent, path)) << messages.join(" / ").toStdString();
        batch::CsvError error;
        const std::optional<batch::CsvRecords> back = batch::ReadCsvRecords(path, &error);
        ASSERT_TRUE(back.has_value()) << error.Message().toStdString();
        QStringList got;
        QStringList expected;
        for (int r = 0; r < sent.Rows(); ++r) {
            for (int c = 0; c < sent.Cols(); ++c) {
                got << back->Field(r + 1, c + 1).toString();
                expected << rows[r][c] + u'\t';
            }
        }
        EXPECT_EQ(got, expected);
    };
    roundTrip({{QStringLiteral("100元"), QStringLiteral("25元"), QStringLiteral("3元")}});
    roundTrip({{QStringLiteral("一"), QStringLiteral("十"), QStringLiteral("元")}});
    roundTrip({{QStringLiteral("元")}});
    roundTrip({{QStringLiteral("金额"), QStringLiteral("大写")},
               {QStringLiteral("￥1,250.00"), QStringLiteral("壹仟贰佰伍拾元整")},
               {QStringLiteral("3元5角"), QStringLiteral("叁元伍角")}});
    // Hanzi whose GBK bytes are the UTF-8 of Latin-1 letters beside ASCII
    // letters (Që, ïB), and of symbols beside nothing (¥, ·).
    roundTrip({{QStringLiteral("Q毛")}});
    roundTrip({{QStringLiteral("茂B")}});
    roundTrip({{QStringLiteral("楼"), QStringLiteral("路")}});

    const QStringList characters = Gb2312Characters();
    ASSERT_GT(characters.size(), 7000);
    std::mt19937 random(20261213);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int trial = 0; trial < 1000 && !HasFailure(); ++trial) {
        std::vector<QStringList> rows(std::size_t(pick(1, 2)));
        const int cols = pick(1, 3);
        for (QStringList& row : rows) {
            for (int c = 0; c < cols; ++c) {
                QString cell;
                for (int n = pick(1, 3); n > 0; --n)
                    cell += characters[pick(0, int(characters.size()) - 1)];
                row << cell;
            }
        }
        roundTrip(rows);
    }
}

// 设置 in UTF-8 misread as GBK gives 璁剧疆, José gives Jos茅, ¥ beside
// digits gives 楼 and μ 渭: a grid holding such a text would be written as
// the UTF-8 of the other and read back so; it is refused, naming the first
// cell that would come back changed and what it would read as. A NUL
// character's zero byte would make the file one the reader refuses.
TEST_F(GridExportTest, CsvRefusesTextsThatWouldReadBackAsOthers) {
    const QString path = TempPath(QStringLiteral("mojibake.csv"));
    struct Case {
        QStringList row;
        QString message;
    };
    const Case cases[] = {
        {{QStringLiteral("璁剧疆")},
         QStringLiteral("文件保存出错！：第1行A列的“璁剧疆”保存后会被当作UTF-8编码读成“设置”，本程序无法原样读回，文件未保存。")},
        {{QStringLiteral("1"), QStringLiteral("Jos茅")},
         QStringLiteral("文件保存出错！：第1行B列的“Jos茅”保存后会被当作UTF-8编码读成“José”，本程序无法原样读回，文件未保存。")},
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("楼961.13"), QStringLiteral("3楼")},
         QStringLiteral("文件保存出错！：第1行C列的“楼961.13”保存后会被当作UTF-8编码读成“¥961.13”，本程序无法原样读回，文件未保存。")},
        {{QStringLiteral("22渭F")},
         QStringLiteral("文件保存出错！：第1行A列的“22渭F”保存后会被当作UTF-8编码读成“22μF”，本程序无法原样读回，文件未保存。")},
        {{QStringLiteral("a"), QStringLiteral("b") + QChar(0)},
         QStringLiteral("文件保存出错！：第1行B列含有空字符，保存后本程序无法读回，文件未保存。")},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        messages.clear();
        platform::GridModel sent;
        sent.SetFixedRows(0);
        sent.SetFixedCols(0);
        sent.SetRows(1);
        sent.SetCols(int(c.row.size()));
        for (int col = 0; col < sent.Cols(); ++col)
            sent.SetTextMatrix(0, col, c.row[col]);
        EXPECT_FALSE(batch::ExportGridToCsv(sent, path)) << c.row.join(u',').toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(messages, QStringList{c.message});
    }
}

TEST_F(GridExportTest, CsvRefusesACharacterWithoutACodeAndKeepsTheOldFile) {
    const QString path = TempPath(QStringLiteral("old.csv"));
    WriteBytes(path, QByteArray("old\r\n"));
    grid.SetTextMatrix(3, 2, QStringLiteral("笑😀"));
    EXPECT_FALSE(batch::ExportGridToCsv(grid, path));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("文件保存出错！")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("第3行C列"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("😀")));
    EXPECT_EQ(ReadBytes(path), QByteArray("old\r\n"));
}

TEST_F(GridExportTest, FailedWritesSayWhy) {
    const QString noFolder = TempPath(QStringLiteral("no/such/folder/out"));
    EXPECT_FALSE(batch::ExportGridToCsv(grid, noFolder + QStringLiteral(".csv")));
    EXPECT_FALSE(batch::ExportGridToExcel(grid, noFolder + QStringLiteral(".xlsx"), QStringLiteral("表")));
    // A workbook that cannot be written (a sheet name the format refuses)
    // leaves the old file as it was.
    const QString old = TempPath(QStringLiteral("old.xlsx"));
    WriteBytes(old, QByteArray("old"));
    EXPECT_FALSE(batch::ExportGridToExcel(grid, old, QStringLiteral("a/b")));
    EXPECT_EQ(ReadBytes(old), QByteArray("old"));
    EXPECT_EQ(messages, QStringList(3, QStringLiteral("文件保存出错！")));
}

TEST_F(GridExportTest, WorkbookAsOpenpyxlReadsIt) {
    const QString path = TempPath(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(batch::ExportGridToExcel(grid, path, QStringLiteral("Velmora统计数据")));
    const QByteArray json = RunPython(QStringLiteral(R"(
import json, sys, openpyxl
from openpyxl.utils.escape import unescape
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = []
for row in sheet.iter_rows():
    for c in row:
        cells.append({'at': c.coordinate, 'value': unescape(c.value) if isinstance(c.value, str) else c.value, 'bold': bool(c.font.b),
                      'fill': c.fill.fgColor.rgb if c.fill.fill_type == 'solid' else '',
                      'border': all(s.style == 'thin' for s in (c.border.left, c.border.right, c.border.top, c.border.bottom))})
print(json.dumps({'names': book.sheetnames, 'cells': cells,
                  'widthA': sheet.column_dimensions['A'].width, 'widthB': sheet.column_dimensions['B'].width,
                  'rows': sheet.max_row, 'cols': sheet.max_column}))
)"),
                                      {path});
    const QJsonObject result = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(result[QStringLiteral("names")].toArray().first().toString(), QStringLiteral("Velmora统计数据"));
    EXPECT_EQ(result[QStringLiteral("rows")].toInt(), 3);  // row 0 is not written
    EXPECT_EQ(result[QStringLiteral("cols")].toInt(), 4);  // nor the hidden column
    EXPECT_DOUBLE_EQ(result[QStringLiteral("widthB")].toDouble(), 10.7109375);  // 1230 twips: width 10
    QStringList seen;
    for (const QJsonValue& v : result[QStringLiteral("cells")].toArray()) {
        const QJsonObject cell = v.toObject();
        const bool header = cell[QStringLiteral("at")].toString().endsWith(u'1');
        EXPECT_EQ(cell[QStringLiteral("bold")].toBool(), header) << cell[QStringLiteral("at")].toString().toStdString();
        EXPECT_EQ(cell[QStringLiteral("fill")].toString(), header ? QStringLiteral("FFFFC080") : QString());
        EXPECT_TRUE(cell[QStringLiteral("border")].toBool());
        seen << cell[QStringLiteral("at")].toString() + u'=' + cell[QStringLiteral("value")].toString();
    }
    EXPECT_EQ(seen, (QStringList{"A1=", "B1=名称\t", "C1=金额\t", "D1=备注\t", "A2=1\t", "B2=abc\t", "C2=1,5\t",
                                 "D2=say \"hi\"\t", "A3=2\t", "B3=", "C3=a\rb\t", "D3=c\nd甲\t"}));
}

TEST_F(GridExportTest, SaveDialogNamesAndQuestions) {
    struct Case {
        const char* chosen;
        const char* written;
        bool existsBefore;
        bool answerYes;
        bool result;
        bool asked;
    };
    const Case cases[] = {
        {"data.CSV", "data.CSV", false, true, true, false},
        {"book", "book.xlsx", false, true, true, false},
        {"old.xls", "old.xlsx", true, true, true, true},
        {"keep.csv", "keep.csv", true, false, false, true},
    };
    for (const Case& c : cases) {
        messages.clear();
        questions.clear();
        const QString written = TempPath(QString::fromUtf8(c.written));
        if (c.existsBefore)
            WriteBytes(written, QByteArray("before"));
        chosen = TempPath(QString::fromUtf8(c.chosen));
        answerYes = c.answerYes;
        EXPECT_EQ(batch::ExportGrid(grid, dialog, QStringLiteral("表")), c.result) << c.chosen;
        EXPECT_EQ(filter, QStringLiteral("CSV (逗号分隔)(*.csv)|*.csv|MS Excel文件  (*.xlsx)|*.xlsx"));
        EXPECT_EQ(questions.size(), c.asked ? 1 : 0) << c.chosen;
        if (c.asked) {
            EXPECT_TRUE(questions[0].contains(QStringLiteral("该文件已存在，是否覆盖？")) &&
                        questions[0].contains(QString::fromUtf8(c.written)));
        }
        EXPECT_EQ(ReadBytes(written) == QByteArray("before"), c.existsBefore && !c.answerYes) << c.chosen;
        EXPECT_TRUE(QFileInfo::exists(written)) << c.chosen;
        EXPECT_TRUE(messages.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("old.xls"))));

    chosen.clear();  // the user cancels
    EXPECT_TRUE(batch::ExportGrid(grid, dialog, QStringLiteral("表")));
    EXPECT_TRUE(messages.isEmpty());

    platform::GridModel empty;
    empty.SetFixedRows(0);
    empty.SetRows(0);
    EXPECT_FALSE(batch::ExportGrid(empty, dialog, QStringLiteral("表")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("表格中没有数据！")});
}

TEST_F(GridExportTest, LargeGridsHaveNoRowLimit) {
    platform::GridModel big;
    big.SetFixedRows(0);
    big.SetFixedCols(0);
    big.SetCols(1);
    big.SetRows(40000);
    big.SetTextMatrix(39999, 0, QStringLiteral("last"));
    const QString path = TempPath(QStringLiteral("big.csv"));
    ASSERT_TRUE(batch::ExportGridToCsv(big, path));
    const QByteArray bytes = ReadBytes(path);
    EXPECT_EQ(bytes.count("\r\n"), 40000);
    EXPECT_TRUE(bytes.endsWith("last\t\r\n"));
}

// The largest CSV file the export writes is read back whole by the CSV
// reader; a grid one byte, one column or one cell's character beyond it
// is refused with the bound, and nothing is written.
TEST_F(GridExportTest, TheLargestCsvExportIsReadBack) {
    // Rows of 16 cells of 8,191 characters up to the byte bound, then a
    // last row whose cells take exactly the bytes left: each cell is its
    // text and a TAB, cells part by commas, rows end in CR LF.
    constexpr int kCols = 16;
    const QString cell(8191, u'x');
    const qint64 rowBytes = kCols * (cell.size() + 1) + (kCols - 1) + 2;
    const int fullRows = int(batch::kMostCsvBytes / rowBytes);
    const qint64 lastRowChars = batch::kMostCsvBytes - fullRows * rowBytes - (2 * kCols + 1);
    ASSERT_LT(lastRowChars / kCols, batch::kMostCsvFieldLength);
    platform::GridModel big;
    big.SetFixedRows(0);
    big.SetFixedCols(0);
    big.SetCols(kCols);
    big.SetRows(fullRows + 1);
    for (int r = 0; r < fullRows; ++r)
        for (int c = 0; c < kCols; ++c)
            big.SetTextMatrix(r, c, cell);  // shared, not copied
    for (int c = 0; c < kCols; ++c)
        big.SetTextMatrix(fullRows, c, QString(int(lastRowChars / kCols + (c < lastRowChars % kCols ? 1 : 0)), u'y'));

    const QString path = TempPath(QStringLiteral("largest.csv"));
    ASSERT_TRUE(batch::ExportGridToCsv(big, path));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
    EXPECT_EQ(QFileInfo(path).size(), batch::kMostCsvBytes);
    batch::CsvError error;
    const std::optional<batch::CsvRecords> back = batch::ReadCsvRecords(path, &error);
    ASSERT_TRUE(back.has_value()) << error.Message().toStdString();
    ASSERT_EQ(back->Count(), fullRows + 1);
    for (const int line : {1, fullRows + 1}) {
        ASSERT_EQ(back->FieldCount(line), kCols);
        for (int c = 0; c < kCols; ++c)
            EXPECT_EQ(back->Field(line, c + 1), big.TextMatrix(line - 1, c) + u'\t') << line << "," << c;
    }
    QFile::remove(path);

    // One byte more.
    big.SetTextMatrix(fullRows, 0, big.TextMatrix(fullRows, 0) + u'y');
    EXPECT_FALSE(batch::ExportGridToCsv(big, path));
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("文件保存出错！"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("%1MB").arg(batch::kMostCsvBytes >> 20))) << messages[0].toStdString();
}

TEST_F(GridExportTest, CsvShapesAtTheReadersBounds) {
    struct Case {
        const char* what;
        int cols;
        int cellChars;      // of cell (1, 1)
        const char* bound;  // in the refusal; nullptr: written and read back
    };
    const Case cases[] = {
        {"the longest cell", 1, batch::kMostCsvFieldLength - 1, nullptr},
        {"one character more", 1, batch::kMostCsvFieldLength, "第1行A列有32767个字符"},
        {"the most columns", batch::kMostCsvFields, 1, nullptr},
        {"one column more", batch::kMostCsvFields + 1, 1, "16385列"},
    };
    for (const Case& c : cases) {
        platform::GridModel shape;
        shape.SetFixedRows(0);
        shape.SetFixedCols(0);
        shape.SetCols(c.cols);
        shape.SetRows(2);
        shape.SetTextMatrix(0, 0, QString(c.cellChars, u'长'));
        shape.SetTextMatrix(1, c.cols - 1, QStringLiteral("末"));
        messages.clear();
        const QString path = TempPath(QStringLiteral("shape.csv"));
        QFile::remove(path);
        const bool written = batch::ExportGridToCsv(shape, path);
        EXPECT_EQ(written, c.bound == nullptr) << c.what;
        if (!written) {
            EXPECT_FALSE(QFileInfo::exists(path)) << c.what;
            ASSERT_EQ(messages.size(), 1) << c.what;
            EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.bound))) << c.what << ": " << messages[0].toStdString();
            continue;
        }
        batch::CsvError error;
        const std::optional<batch::CsvRecords> back = batch::ReadCsvRecords(path, &error);
        ASSERT_TRUE(back.has_value()) << c.what << ": " << error.Message().toStdString();
        EXPECT_EQ(back->Field(1, 1).size(), c.cellChars + 1) << c.what;
        EXPECT_EQ(back->Field(2, c.cols), QStringLiteral("末\t")) << c.what;
    }
}

}  // namespace

// After an import the dialog names the clerk's own data file: the export
// offers a new name beside it, so that Enter overwrites nothing.
TEST_F(GridExportTest, OffersANewNameInTheFolderUsedLast) {
    const QString imported = TempPath(QStringLiteral("导入.csv"));
    WriteBytes(imported, QByteArray("data"));
    WriteBytes(TempPath(QStringLiteral("表.csv")), QByteArray("earlier export"));
    dialog.FileName = imported;
    QString offered;
    platform::SetCommonDialogChooser([&](platform::CommonDialog& d, platform::CommonDialogKind) {
        offered = d.FileName;
        return true;  // Enter on the offered name
    });
    EXPECT_TRUE(batch::ExportGrid(grid, dialog, QStringLiteral("表")));
    EXPECT_EQ(offered, TempPath(QStringLiteral("表(2).csv")));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(ReadBytes(imported), QByteArray("data"));
    EXPECT_TRUE(QFileInfo::exists(offered));
}
