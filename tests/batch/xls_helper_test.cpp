// Workbooks are parsed by velmora-xls-reader in a process of its own: a
// good workbook's cells arrive exactly as xlwt wrote them; a damaged one,
// or a helper that hangs, spins, grows or crashes, costs a message and
// leaves the program running and the grid as it was.
#include "batch/xls_reader.h"

#include "batch_io_support.h"
#include "platform/tell/message_box.h"
#include "platform/workbooks/spreadsheet_reader.h"
#include "platform/workbooks/xls_reader_process.h"
#include "support/case_name.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace batchtest;

// Sheets keyed by name; each row a list of cells, null for none. Values at
// the edges of what a cell holds: a long text (texts over several
// CONTINUE records: xls_long_text_test.cpp), line breaks,
// an empty text, extreme and signed numbers; an empty sheet, a sparse one.
QJsonObject GoodBook() {
    QJsonArray numbers{0.1, -0.0, 1e-300, 1.7976931348623157e308, -2147483648.0, 4294967296.5, 7};
    QJsonArray texts{QStringLiteral("文字，含逗号"), QString(QStringLiteral("长").repeated(3000)),
                     QStringLiteral("行一\r\n行二\t制表"), QString(), QStringLiteral("\"引号\"")};
    QJsonArray sparse;
    sparse.append(QJsonArray{QJsonValue(), QStringLiteral("B1")});
    sparse.append(QJsonArray{});
    sparse.append(QJsonArray{QJsonValue(), QJsonValue(), 3.5});
    QJsonObject book;
    book.insert(QStringLiteral("数"), QJsonArray{numbers});
    book.insert(QStringLiteral("Texts 文"), QJsonArray{texts});
    book.insert(QStringLiteral("空"), QJsonArray{});
    book.insert(QStringLiteral("稀疏"), sparse);
    return book;
}

// The sheets in workbook order (a QJsonObject sorts its keys).
const QStringList kSheetOrder{QStringLiteral("数"), QStringLiteral("Texts 文"), QStringLiteral("空"),
                              QStringLiteral("稀疏")};

QString BookJson(const QJsonObject& book) {
    QStringList parts;
    for (const QString& name : kSheetOrder)
        parts << QString::fromUtf8(QJsonDocument(QJsonObject{{name, book.value(name)}}).toJson(QJsonDocument::Compact))
                     .mid(1)
                     .chopped(1);
    return u'{' + parts.join(u',') + u'}';
}

// A script standing in for the helper; python3, so it can write frames.
QString FakeHelper(const QString& name, const QString& body) {
    const QString path = TempPath(name);
    WriteBytes(path, (QStringLiteral("#!/usr/bin/python3\nimport os, struct, sys, time\n"
                                     "def frame(kind, payload):\n"
                                     "    sys.stdout.buffer.write(kind + struct.pack('<I', len(payload)) + payload)\n"
                                     "def good_book():\n"
                                     "    frame(b'S', struct.pack('<IHBH', 1, 1, 0, 0) + 'Sheet1'.encode())\n"
                                     "    frame(b'T', struct.pack('<IH', 0, 0) + '好'.encode())\n"
                                     "    frame(b'E', b'')\n"
                                     "    sys.stdout.flush()\n") +
                       body + u'\n')
                          .toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

class XlsHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        ShapeBatchGrid(grid);
        context.showProgress = false;
        helper = qgetenv("VELMORA_XLS_READER");
        limits = platform::CurrentXlsReaderLimits();
    }
    void TearDown() override {
        platform::SetMsgBoxHandler({});
        qputenv("VELMORA_XLS_READER", helper);
        platform::SetXlsReaderLimits(limits);
    }

    // The error number of opening path; 0 when it opened.
    static int OpenError(const QString& path) {
        try {
            platform::XlsWorkbook::Open(path);
        } catch (const platform::SpreadsheetError& error) {
            return error.Number();
        }
        return 0;
    }

    platform::GridModel grid;
    batch::FillContext context;
    QStringList messages;
    QByteArray helper;
    platform::XlsReaderLimits limits;
};

TEST_F(XlsHelperTest, GoodWorkbookArrivesExactly) {
    const QString path = TempPath(QStringLiteral("good.xls"));
    const QJsonObject written = GoodBook();
    MakeXls(path, BookJson(written));
    const auto book = platform::XlsWorkbook::Open(path);
    ASSERT_EQ(book->SheetNames(), kSheetOrder);
    for (const QString& name : kSheetOrder) {
        const platform::XlsSheet sheet = book->Sheet(name);
        const QJsonArray rows = written.value(name).toArray();
        int lastRow = 0, lastCol = 0;
        for (int r = 0; r < rows.size(); ++r) {
            const QJsonArray row = rows[r].toArray();
            for (int c = 0; c < row.size(); ++c) {
                if (row[c].isNull())
                    continue;
                lastRow = std::max(lastRow, r + 1);
                lastCol = std::max(lastCol, c + 1);
                const platform::XlsValue value = sheet.Cell(r + 1, c + 1);
                if (row[c].toString() == QString() && !row[c].isDouble()) {
                    // xlwt writes an empty text as a blank cell
                    EXPECT_EQ(value.kind, platform::XlsValue::Empty) << name.toStdString() << r << c;
                } else if (row[c].isDouble()) {
                    ASSERT_EQ(value.kind, platform::XlsValue::Number) << name.toStdString() << r << c;
                    EXPECT_EQ(value.number, row[c].toDouble()) << name.toStdString() << r << c;
                    EXPECT_EQ(std::signbit(value.number), std::signbit(row[c].toDouble()));
                } else {
                    ASSERT_EQ(value.kind, platform::XlsValue::Text) << name.toStdString() << r << c;
                    EXPECT_EQ(value.text, row[c].toString()) << name.toStdString() << r << c;
                }
            }
        }
        EXPECT_EQ(sheet.LastRow(), lastRow) << name.toStdString();
        EXPECT_EQ(sheet.LastCol(), lastCol) << name.toStdString();
        // Cells no one wrote are empty, inside the used range and past it.
        for (auto [r, c] : {std::pair{1, lastCol + 1}, std::pair{lastRow + 1, 1}, std::pair{65536, 256}})
            EXPECT_EQ(sheet.Cell(r, c).kind, platform::XlsValue::Empty) << name.toStdString();
    }
    const platform::XlsSheet sparse = book->Sheet(QStringLiteral("稀疏"));
    EXPECT_EQ(sparse.Cell(1, 1).kind, platform::XlsValue::Empty);
    EXPECT_EQ(sparse.Cell(2, 2).kind, platform::XlsValue::Empty);
}

TEST_F(XlsHelperTest, FullSheetReachesItsLastCell) {
    const QString path = TempPath(QStringLiteral("corner.xls"));
    RunPython(QStringLiteral(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('角')
sheet.write(0, 0, '首')
sheet.write(65535, 255, '末')
book.save(sys.argv[1])
)"),
              {path});
    const auto book = platform::XlsWorkbook::Open(path);
    const platform::XlsSheet sheet = book->Sheet(QStringLiteral("角"));
    EXPECT_EQ(sheet.LastRow(), 65536);
    EXPECT_EQ(sheet.LastCol(), 256);
    EXPECT_EQ(sheet.CellText(1, 1), QStringLiteral("首"));
    EXPECT_EQ(sheet.CellText(65536, 256), QStringLiteral("末"));
    EXPECT_EQ(sheet.CellText(65536, 255), QString());
}

// A workbook of several megabytes, whose shared strings lie after the
// cells that name them, arrives exactly, every cell where xlwt wrote it.
TEST_F(XlsHelperTest, WorkbookOfManyReadWindowsArrivesExactly) {
    const QString path = TempPath(QStringLiteral("large.xls"));
    constexpr int kRows = 12000, kCols = 8;
    RunPython(QStringLiteral(R"(
import sys, xlwt
rows, cols = int(sys.argv[2]), int(sys.argv[3])
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('大')
for r in range(rows):
    for c in range(cols):
        sheet.write(r, c, '格%d_%d' % (r, c) if c % 2 else r * 8 + c + 0.25)
book.save(sys.argv[1])
)"),
              {path, QString::number(kRows), QString::number(kCols)});
    ASSERT_GT(QFileInfo(path).size(), 2 << 20);  // the helper's window is 1 MiB
    const auto book = platform::XlsWorkbook::Open(path);
    const platform::XlsSheet sheet = book->Sheet(QStringLiteral("大"));
    ASSERT_EQ(sheet.LastRow(), kRows);
    ASSERT_EQ(sheet.LastCol(), kCols);
    int wrong = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const platform::XlsValue value = sheet.Cell(r + 1, c + 1);
            const bool right = c % 2 ? value.kind == platform::XlsValue::Text &&
                                           value.text == QStringLiteral("格%1_%2").arg(r).arg(c)
                                     : value.kind == platform::XlsValue::Number && value.number == r * 8 + c + 0.25;
            if (!right && wrong++ < 5)
                ADD_FAILURE() << "cell " << r << "," << c;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Fifty rows of numbers and texts; xlwt writes the same bytes every time,
// so a damage at a byte offset is the same damage on every run.
QByteArray FiftyRowBook() {
    const QString path = TempPath(QStringLiteral("fifty.xls"));
    RunPython(QStringLiteral(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('数')
for r in range(50):
    for c in range(6):
        sheet.write(r, c, '值%d_%d' % (r, c) if c % 2 else r * 1.5 + c)
book.save(sys.argv[1])
)"),
              {path});
    return ReadBytes(path);
}

// Damaged copies of a good workbook through the real helper. One changed
// byte at each of these offsets breaks a record's length (an outside
// reader once read out of bounds on them); cut and garbled copies open or
// are refused as no workbook. A refusal is reported with
// the workbook message, the grid untouched.
TEST_F(XlsHelperTest, DamagedWorkbooksCostAMessage) {
    const QByteArray whole = FiftyRowBook();
    ASSERT_EQ(whole.size(), 13824);
    struct Damage {
        QByteArray bytes;
        bool refused;  // false: either way
    };
    QList<Damage> damaged;
    for (auto [at, value] : {std::pair{3465, 27}, std::pair{7887, 49}, std::pair{6867, 29}}) {
        QByteArray copy = whole;
        copy[at] = char(value);
        damaged.append({copy, true});
    }
    for (qsizetype cut : {qsizetype(0), qsizetype(8), qsizetype(512), qsizetype(1024), whole.size() / 2,
                          whole.size() - 1})
        damaged.append({whole.left(cut), true});
    for (qsizetype at = 512; at + 64 < whole.size(); at += whole.size() / 23) {
        QByteArray copy = whole;
        for (qsizetype i = at; i < at + 64; ++i)
            copy[i] = char(0xFF ^ (i * 37));
        damaged.append({copy, false});
    }
    for (qsizetype i = 0; i < damaged.size(); ++i) {
        const QString path = TempPath(QStringLiteral("damaged%1.xls").arg(i));
        WriteBytes(path, damaged[i].bytes);
        const int error = OpenError(path);
        if (damaged[i].refused)
            EXPECT_EQ(error, platform::xlerr::kNotWorkbook) << i;
        else
            EXPECT_TRUE(error == 0 || error == platform::xlerr::kNotWorkbook) << i << " gave " << error;
        if (error == 0)
            continue;
        messages.clear();
        batch::ImportRequest request;
        request.maps = TextMaps({QStringLiteral("A")});
        EXPECT_EQ(batch::ReadXlsToGrid(grid, path, QStringLiteral("数"), request, context), 438) << i;
        EXPECT_EQ(messages, QStringList{QStringLiteral("文件类型不对，请选择Excel文档！")}) << i;
        EXPECT_TRUE(RecordTexts(grid).isEmpty()) << i;
    }
}

// Stand-ins for the helper that would deliver a good workbook, were it not
// for the limit each meets: the same stand-in under roomy limits delivers
// it, so the refusal is the limit's doing.
struct StoppedByALimit {
    const char* name;
    QString body;
    platform::XlsReaderLimits tight;
};

const StoppedByALimit kLimitsMet[] = {
    {"SpinsPastItsCpuTime",
     QStringLiteral("end = time.process_time() + 3\nwhile time.process_time() < end: pass\ngood_book()"),
     {1, 600000, quint64(2) << 30}},
    {"GrowsPastItsAddressSpace",
     QStringLiteral("block = bytearray(768 << 20)\ngood_book()"), {60, 600000, quint64(512) << 20}},
    {"HangsBeforeItsEnd", QStringLiteral("good_book()\ntime.sleep(3)"), {60, 500, quint64(2) << 30}},
};

class HelperStoppedByALimit : public XlsHelperTest, public testing::WithParamInterface<StoppedByALimit> {};

TEST_P(HelperStoppedByALimit, RefusesTheWorkbookTheRoomyLimitsDeliver) {
    const StoppedByALimit& c = GetParam();
    if (!platform::XlsReaderAddressLimited() && c.tight.addressBytes < (quint64(2) << 30))
        GTEST_SKIP() << "not a case of the sanitizer builds";
    const QString path = TempPath(QStringLiteral("any.xls"));
    WriteBytes(path, QByteArray("not read by the stand-ins"));
    qputenv("VELMORA_XLS_READER", FakeHelper(QStringLiteral("fake.py"), c.body).toUtf8());
    platform::SetXlsReaderLimits({60, 600000, quint64(2) << 30});
    EXPECT_EQ(OpenError(path), 0) << c.name << " (roomy limits)";
    platform::SetXlsReaderLimits(c.tight);
    messages.clear();
    batch::ImportRequest request;
    request.maps = TextMaps({QStringLiteral("A")});
    EXPECT_EQ(batch::ReadXlsToGrid(grid, path, QStringLiteral("Sheet1"), request, context), 438) << c.name;
    EXPECT_EQ(messages, QStringList{QStringLiteral("文件类型不对，请选择Excel文档！")}) << c.name;
    EXPECT_TRUE(RecordTexts(grid).isEmpty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Limits, HelperStoppedByALimit, testing::ValuesIn(kLimitsMet), testsupport::RowName());

// Helpers that fail in other ways: each is refused with the message of
// its number, and a good stand-in shows the stream is read as sent.
TEST_F(XlsHelperTest, HelperFailuresAndItsStream) {
    const QString path = TempPath(QStringLiteral("any.xls"));
    WriteBytes(path, QByteArray("not read by the stand-ins"));
    struct Case {
        const char* what;
        QString body;
        int number;
    };
    const Case cases[] = {
        {"a whole stream", QStringLiteral("good_book()"), 0},
        {"crashes after a whole stream", QStringLiteral("good_book()\nos.kill(os.getpid(), 11)"), 438},
        {"ends without its end frame", QStringLiteral("frame(b'S', struct.pack('<IHBH', 1, 1, 0, 0) + b'S')"), 438},
        {"claims a frame longer than any", QStringLiteral("sys.stdout.buffer.write(b'T\\xff\\xff\\xff\\x7f')\n"
                                                          "sys.stdout.flush()\ntime.sleep(600)"),
         438},
        {"a cell outside its sheet", QStringLiteral("frame(b'S', struct.pack('<IHBH', 1, 1, 0, 0) + b'S')\n"
                                                    "frame(b'N', struct.pack('<IHd', 1, 0, 2.0))\nframe(b'E', b'')"),
         438},
        {"says the file is missing", QStringLiteral("sys.exit(3)"), 5},
        {"says it is no workbook", QStringLiteral("sys.exit(4)"), 438},
    };
    for (const Case& c : cases) {
        qputenv("VELMORA_XLS_READER", FakeHelper(QStringLiteral("fake.py"), c.body).toUtf8());
        EXPECT_EQ(OpenError(path), c.number) << c.what;
    }
    qputenv("VELMORA_XLS_READER", FakeHelper(QStringLiteral("fake.py"), QStringLiteral("good_book()")).toUtf8());
    const auto book = platform::XlsWorkbook::Open(path);
    EXPECT_EQ(book->SheetNames(), QStringList{QStringLiteral("Sheet1")});
    EXPECT_EQ(book->Sheet(QStringLiteral("Sheet1")).CellText(1, 1), QStringLiteral("好"));

    qputenv("VELMORA_XLS_READER", TempPath(QStringLiteral("no-such-helper")).toUtf8());
    messages.clear();
    batch::ImportRequest request;
    request.maps = TextMaps({QStringLiteral("A")});
    EXPECT_EQ(batch::ReadXlsToGrid(grid, path, QStringLiteral("Sheet1"), request, context), 429);
    EXPECT_EQ(messages, QStringList{QStringLiteral("未知错误，错误号：429　请检查输入值！")});
}

}  // namespace
