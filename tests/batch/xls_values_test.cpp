// Every cell of a workbook comes in as Python's xlrd reads it: numbers at
// the edges of each record kind, texts, dates, booleans (as "True" and
// "False", the text of a Boolean value), formula results of each kind, and
// nothing for an error value; the used range is that of the cells. A
// number is a date where its format makes it one (amounts in Chinese
// numerals stay numbers), in both date systems to 9999-12-31; where Excel
// and xlrd part, Excel holds. The workbooks are written by xlwt, assembled
// record by record where xlwt cannot (cached formula results, MULRK, a
// second DIMENSION, built-in formats no FORMAT record spells out), and
// saved by LibreOffice (workbooks/, converted once). The helper's memory follows
// the cells a workbook holds, and a workbook past a bound of the import is
// refused with a message naming it.
#include "batch/xls_reader.h"

#include "batch_io_support.h"
#include "platform/tell/message_box.h"
#include "platform/workbooks/spreadsheet_reader.h"
#include "platform/workbooks/xls_frame_format.h"
#include "platform/workbooks/xls_reader_process.h"
#include "xls_record_builder.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace batchtest;

// The judge: each workbook named on the command line as xlrd reads it,
// {path: [[sheet, rows, cols, [[row, col, kind, value, text]...]]...]},
// kind "n" a number (value), "t" a text, "e" nothing (an error, an empty
// cell, an infinity or a NaN). text is what the cell reads as: a date in the form of the
// program's dates, its date or time part as its format shows them. A date
// xlrd refuses (below day 0, past 9999-12-31) stays a number, as Excel
// hands it out; the days before 1900-03-01, which xlrd leaves alone, are
// counted as Excel counts them, its 1900-02-29 included (its day 0,
// "1900-01-00", as the first day).
const char kJudge[] = R"PY(
import datetime, json, math, re, sys, xlrd

# The Chinese layouts of the built-in formats a workbook need not spell
# out, which xlrd leaves without a text.
BUILT_IN = {27: 'yyyy"年"m"月"', 28: 'm"月"d"日"', 29: 'm"月"d"日"', 30: 'm-d-yy', 31: 'yyyy"年"m"月"d"日"',
            32: 'h"时"mm"分"', 33: 'h"时"mm"分"ss"秒"', 34: '上午/下午h"时"mm"分"', 35: '上午/下午h"时"mm"分"ss"秒"',
            36: 'yyyy"年"m"月"', 50: 'yyyy"年"m"月"', 51: 'm"月"d"日"', 52: 'yyyy"年"m"月"', 53: 'm"月"d"日"',
            54: 'm"月"d"日"', 55: '上午/下午h"时"mm"分"', 56: '上午/下午h"时"mm"分"ss"秒"', 57: 'yyyy"年"m"月"',
            58: 'm"月"d"日"'}

def parts(shown):
    # whether a format shows the day and the time: its letters outside
    # quotes, escapes and brackets, elapsed [h] [mm] [ss] counted
    s = re.sub(r'"[^"]*"|[\\_*].', '', shown)
    s = re.sub(r'\[([hms]+)\]', r'\1', s, flags=re.I)
    s = re.sub(r'\[[^]]*\]', '', s).lower()
    for ampm in ('am/pm', 'a/p', '上午/下午'):
        s = s.replace(ampm, 'h')
    time = 'h' in s or 's' in s
    return 'y' in s or 'd' in s or ('m' in s and not time), time

def day_and_time(value, datemode):
    try:
        y, m, d, hh, mi, ss = xlrd.xldate_as_tuple(value, datemode)
        if y:
            return '%04d-%02d-%02d' % (y, m, d), '%02d:%02d:%02d' % (hh, mi, ss)
    except xlrd.xldate.XLDateAmbiguous:
        pass
    days = int(value)
    seconds = int(round((value - days) * 86400))
    if seconds == 86400:
        days, seconds = days + 1, 0
    time = '%02d:%02d:%02d' % (seconds // 3600, seconds // 60 % 60, seconds % 60)
    if datemode == 1:
        return (datetime.date(1904, 1, 1) + datetime.timedelta(days)).isoformat(), time
    if days == 60:
        return '1900-02-29', time
    return (datetime.date(1899, 12, 31) + datetime.timedelta(max(days, 1))).isoformat(), time

def date_text(styled, sheet, r, c, cell):
    xf = styled.sheet_by_name(sheet.name).cell(r, c).xf_index
    key = styled.xf_list[xf].format_key
    try:
        day, time = day_and_time(cell.value, styled.datemode)
    except (xlrd.xldate.XLDateNegative, xlrd.xldate.XLDateTooLarge):
        return None
    has_day, has_time = parts(styled.format_map[key].format_str or BUILT_IN[key])
    return day + ' ' + time if has_day and has_time else time if has_time else day

def cells(styled, sheet):
    out = []
    for r in range(sheet.nrows):
        for c in range(sheet.row_len(r)):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_NUMBER and not math.isfinite(cell.value):
                out.append([r, c, 'e', 0, ''])  # no sheet shows one: empty, as an error is
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                out.append([r, c, 'n', cell.value, ''])
            elif cell.ctype == xlrd.XL_CELL_TEXT:
                out.append([r, c, 't', 0, cell.value])
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                out.append([r, c, 't', 0, 'True' if cell.value else 'False'])
            elif cell.ctype == xlrd.XL_CELL_DATE:
                text = date_text(styled, sheet, r, c, cell)
                out.append([r, c, 'n', cell.value, ''] if text is None else [r, c, 't', 0, text])
            else:
                out.append([r, c, 'e', 0, ''])
    return out

judged = {}
for path in sys.argv[1:]:
    # the cells as read by default (no blank cells), the formats from a
    # second reading
    book = xlrd.open_workbook(path, ragged_rows=True)
    styled = xlrd.open_workbook(path, formatting_info=True)
    judged[path] = [[s.name, s.nrows, s.ncols, cells(styled, s)] for s in book.sheets()]
print(json.dumps(judged))
)PY";

// Workbooks of every record kind, into argv[1]; prints their paths.
const char kBooks[] = R"PY(
import datetime
folder = sys.argv[1]
paths = []

# xlwt's own records: RK and NUMBER at their edges, shared strings, BOOLERR
# booleans and errors, dates and times, the sheet's last cell.
b = xlwt.Workbook(encoding='utf-8')
s = b.add_sheet('值')
numbers = [0, -0.0, 1, -1, (1 << 29) - 1, -(1 << 29), 1 << 29, 0.5, 0.01, 1.23, -2.5e-7, 1e300, 5e-324,
           1.7976931348623157e308, -1.7976931348623157e308, 2 ** 53 + 1, 4294967296.5, 0.1 + 0.2]
for i, v in enumerate(numbers):
    s.write(i, 0, v)
s.write(0, 1, '文字'); s.write(1, 1, ''); s.write(2, 1, 'Ω ' + chr(0x20BB7))
s.write(0, 2, True); s.write(1, 2, False)
for i, e in enumerate([0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A]):  # #NULL! .. #N/A
    s.row(2 + i).set_cell_error(2, e)
s.write(0, 3, datetime.date(2024, 5, 6), xlwt.easyxf(num_format_str='YYYY-MM-DD'))
s.write(1, 3, datetime.date(1900, 3, 1), xlwt.easyxf(num_format_str='yyyy年m月d日'))
s.write(2, 3, datetime.datetime(1999, 12, 31, 23, 59, 59), xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss'))
s.write(3, 3, datetime.time(7, 5, 3), xlwt.easyxf(num_format_str='hh:mm:ss'))
s.write(4, 3, 45000.25, xlwt.easyxf(num_format_str='#,##0.00;[Red]-#,##0.00'))
s.write(5, 3, xlwt.Formula('A2+1'))  # xlwt caches no result: an empty text
s.write(65535, 255, 'last')
b.add_sheet('空')
b.save(os.path.join(folder, 'xlwt.xls'))
paths.append(os.path.join(folder, 'xlwt.xls'))

# Records xlwt does not write: cached formula results of every kind, a
# MULRK (past the columns DIMENSION claims), a cell written twice.
# (Cells side by side in a row xlwt would join into one MULRK.)
sheets = {'式': {(0, 0): 'x', (0, 1): number_formula(0, 1, 2000.0), (1, 0): marked_formula(1, 0, 1, 1),
                 (1, 2): marked_formula(1, 2, 1, 0), (2, 0): marked_formula(2, 0, 2, 7),
                 (2, 2): marked_formula(2, 2, 3), (3, 0): formula(3, 0, '结果'), (4, 0): boolerr(4, 0, 0x2A, True),
                 (4, 2): boolerr(4, 2, 1), (5, 0): mulrk(5, 0, [1, -2.5, 0.5, 1024.25, 7, -(1 << 29), (1 << 29) - 1, 3]),
                 (6, 2): number_formula(6, 2, -0.125) + number_formula(6, 2, 99.0),
                 (7, 0): [[0x27E, bytearray(cell(7, 0) + struct.pack('<I', 123 << 2 | 3))]]}}
save(os.path.join(folder, 'records.xls'), book(sheets))
paths.append(os.path.join(folder, 'records.xls'))
print(json.dumps(paths))
)PY";

// The cells of the workbooks at paths against the judge's, cell by cell,
// with the used ranges; a cell past the range reads as empty.
void ExpectAsJudged(const QStringList& paths) {
    const QJsonObject judged = QJsonDocument::fromJson(RunPython(QString::fromUtf8(kJudge), paths)).object();
    ASSERT_EQ(judged.size(), paths.size());
    for (const QString& path : paths) {
        const std::string file = QFileInfo(path).fileName().toStdString();
        const auto book = platform::XlsWorkbook::Open(path);
        const QJsonArray sheets = judged.value(path).toArray();
        ASSERT_EQ(book->SheetNames().size(), sheets.size()) << file;
        for (const QJsonValue& entry : sheets) {
            const QJsonArray judgedSheet = entry.toArray();
            const QString name = judgedSheet[0].toString();
            ASSERT_TRUE(book->SheetNames().contains(name)) << file << ": " << book->SheetNames().join(u'|').toStdString();
            const platform::XlsSheet sheet = book->Sheet(name);
            const std::string where = file + " " + name.toStdString();
            EXPECT_EQ(sheet.LastRow(), judgedSheet[1].toInt()) << where;
            EXPECT_EQ(sheet.LastCol(), judgedSheet[2].toInt()) << where;
            for (const QJsonValue& value : judgedSheet[3].toArray()) {
                const QJsonArray cell = value.toArray();
                const int row = cell[0].toInt() + 1, col = cell[1].toInt() + 1;
                const platform::XlsValue got = sheet.Cell(row, col);
                const QString kind = cell[2].toString();
                if (kind == u'n') {
                    EXPECT_EQ(got.kind, platform::XlsValue::Number) << where << " " << row << "," << col;
                    EXPECT_EQ(got.number, cell[3].toDouble()) << where << " " << row << "," << col;
                    EXPECT_EQ(std::signbit(got.number), std::signbit(cell[3].toDouble())) << where;
                } else {
                    EXPECT_EQ(sheet.CellText(row, col), cell[4].toString()) << where << " " << row << "," << col;
                    if (kind == u'e') {
                        EXPECT_EQ(got.kind, platform::XlsValue::Empty) << where << " " << row << "," << col;
                    }
                }
            }
            if (sheet.LastRow() < 65536) {
                EXPECT_EQ(sheet.CellText(sheet.LastRow() + 1, 1), QString()) << where;
            }
        }
    }
}

class XlsValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        ShapeBatchGrid(grid);
        context.showProgress = false;
        limits = platform::CurrentXlsReaderLimits();
        helper = qgetenv("VELMORA_XLS_READER");
    }
    void TearDown() override {
        platform::SetMsgBoxHandler({});
        platform::SetXlsReaderLimits(limits);
        qputenv("VELMORA_XLS_READER", helper);
    }

    platform::GridModel grid;
    batch::FillContext context;
    QStringList messages;
    platform::XlsReaderLimits limits;
    QByteArray helper;
};

TEST_F(XlsValuesTest, EveryRecordKindAsXlrdReadsIt) {
    const QJsonArray paths =
        QJsonDocument::fromJson(RunPython(QString::fromUtf8(kXlsRecordBuilder) + QString::fromUtf8(kBooks),
                                          {QDir::tempPath()}))
            .array();
    ASSERT_EQ(paths.size(), 2);
    ExpectAsJudged({paths[0].toString(), paths[1].toString()});
    // The faults once seen: a formula's number lost, an error read as 1,
    // a boolean as 1.
    const auto book = platform::XlsWorkbook::Open(paths[1].toString());
    const platform::XlsSheet sheet = book->Sheet(QStringLiteral("式"));
    EXPECT_EQ(sheet.CellText(1, 2), QStringLiteral("2000"));
    EXPECT_EQ(sheet.CellText(5, 1), QString());
    EXPECT_EQ(sheet.CellText(5, 3), QStringLiteral("True"));
}

// Workbooks LibreOffice saved: formulas giving numbers, texts, booleans,
// errors and empty results; boolean and error cells; dates; amounts in
// Chinese-numeral formats, letters in quotes and escaped, single date
// parts, dates to 9999-12-31 in both date systems (amounts_dates.xls and
// dates_1904.xls, saved from .xlsx files openpyxl wrote; column A holds
// the format column B was given).
TEST_F(XlsValuesTest, LibreOfficeWorkbooksAsXlrdReadsThem) {
    QStringList paths;
    for (QDirIterator it(QStringLiteral(XLS_WORKBOOKS), {QStringLiteral("*.xls")}); it.hasNext();)
        paths << it.next();
    ASSERT_GE(paths.size(), 2);
    ExpectAsJudged(paths);
    // B1 = A1 * 2 with A1 = 1000 is 2000 on the bill, not empty.
    const auto book = platform::XlsWorkbook::Open(QStringLiteral(XLS_WORKBOOKS "/formulas.xls"));
    const platform::XlsSheet sheet = book->Sheet(book->SheetNames().front());
    EXPECT_EQ(sheet.CellText(1, 2), QStringLiteral("2000"));
    batch::ImportRequest request;
    request.startRow = 1;
    request.endRow = 1;
    request.interval = 1;
    request.maps = TextMaps({QStringLiteral("B")});
    ASSERT_EQ(batch::ReadXlsToGrid(grid, *book, sheet.Name(), request, context), 0);
    EXPECT_EQ(RecordTexts(grid), QStringList{QStringLiteral("2000")});
}

// Formats and dates as xlwt and a record-level writer put them in a
// workbook.
const char kFormatBooks[] = R"PY(
import datetime
folder = sys.argv[1]
paths = []

def path(name):
    paths.append(os.path.join(folder, name))
    return paths[-1]

# Amounts and dates under formats of every kind.
formats = ['General', '0.00', '[DBNum1][$-804]General', '[DBNum2][$-804]General', '[DBNum3][$-804]General',
           '[DBNum2][$-804]#,##0.00', '[DBNum1]0', '[$-804]General', '[DBNum2][$-804]G/通用格式', '0" dm"', '0\\d', '0" h"', '0.0_m', '"yyyy"0',
           '#,##0.00" 元"', '#,##0;[Red]-#,##0', 'yyyy"年"m"月"d"日"', '[DBNum1][$-804]yyyy"年"m"月"d"日"',
           '[$-F800]dddd, mmmm dd, yyyy', 'yyyy-mm-dd;@', 'd', 'yy', 'h', 's', 'dddd', 'mmmm', 'mm:ss', 'mm:ss.0',
           '[h]:mm:ss', 'h:mm AM/PM', 'm/d h:mm', 'hh\\hmm\\mss\\s', 'yyyy-mm-dd hh:mm:ss', '上午/下午h"时"mm"分"']
b = xlwt.Workbook(encoding='utf-8')
s = b.add_sheet('格式')
for r, f in enumerate(formats):
    s.write(r, 0, f)
    for c, v in enumerate([1234.5, 1234567.89, -3, 0.3, 45000.75, 73110.5]):
        s.write(r, c + 1, v, xlwt.easyxf(num_format_str=f))
b.save(path('formats.xls'))

# Days in both date systems: every 997th to 9999-12-31, the ends of
# February in century years, times that round to a second or to the next
# day, and numbers below the first day and past the last.
for mode, first, last in ((0, datetime.date(1899, 12, 30), 2958465), (1, datetime.date(1904, 1, 1), 2957003)):
    days = [73110 - 1462 * mode, last] + list(range(1 - mode, last + 1, 997)) + [0, 0.25, 1, 59, 59.5, 60, 60.75, 61, last, last + 0.99998]
    for year in range(1900 + 4 * mode, 10000, 100):
        days += [(datetime.date(year, m, d) - first).days for m, d in ((2, 28), (3, 1))]
    days += [45000 + k / 86400 + 0.3 / 86400 for k in (0, 1, 59, 3599, 43199, 86398)] + [45000.999999, 45000.9999999]
    days += [-1, -0.5, last + 0.999999, last + 1, 1e9]
    b = xlwt.Workbook(encoding='utf-8')
    b.dates_1904 = mode
    s = b.add_sheet('日期')
    for c, f in enumerate(['yyyy-mm-dd', 'yyyy-mm-dd hh:mm:ss', 'hh:mm:ss']):
        style = xlwt.easyxf(num_format_str=f)
        for r, v in enumerate(days):
            s.write(r, c, v, style)
    b.save(path('days_%d.xls' % (1900 + 4 * mode)))

def built_in(name, cases):
    # a cell under each format number; text None: no FORMAT record
    # spells it out, as Excel leaves its built-in formats
    b = xlwt.Workbook(encoding='utf-8')
    s = b.add_sheet('内置')
    for r, (n, text) in enumerate(cases):
        s.write(r, 0, n)
        s.write(r, 1, 45000.75, xlwt.easyxf(num_format_str='stand-in %d' % r))
    numbers, out = {}, []
    for t, p in records(b.get_biff_data()):
        if t == 0x41E and p[5:].startswith(b'stand-in'):
            r = int(p[5:].decode('latin1').split()[1])
            n, text = cases[r]
            numbers[struct.unpack_from('<H', p)[0]] = n
            if text is None:
                continue
            p = bytearray(struct.pack('<HHB', n, len(text), 1) + text.encode('utf_16_le'))
        if t == 0xE0:
            struct.pack_into('<H', p, 2, numbers.get(struct.unpack_from('<H', p, 2)[0], 0))
        out.append([t, p])
    save(path(name), stream(out))

built_in('built_in.xls', [(n, None) for n in range(164) if not 71 <= n <= 81])
built_in('built_in_spelled.xls', [(14, '0.00'), (22, 'General'), (31, 'yyyy"年"m"月"d"日"'), (3, 'yyyy-mm-dd'),
                                  (49, 'h:mm'), (164, '[DBNum2][$-804]General'), (165, 'dd')])
def biff5(name, code_page, encoding, cells, date_mode=0):
    # an Excel 95 workbook: each (format text, value) a FORMAT record in
    # the code page, an XF and a NUMBER cell in column B
    def text(s):
        b = s.encode(encoding)
        return struct.pack('<B', len(b)) + b
    def xf(number, kind):
        return [0xE0, bytearray(struct.pack('<HHHBBII', 0, number, kind, 0x20, 0, 0, 0))]
    recs = [[0x809, bytearray(struct.pack('<HHHH', 0x500, 5, 0, 0))], [0x42, bytearray(struct.pack('<H', code_page))],
            [0x22, bytearray(struct.pack('<H', date_mode))],
            [0x31, bytearray(struct.pack('<HHHHHBBBB', 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + text('Arial'))]]
    recs += [[0x41E, bytearray(struct.pack('<H', 164 + i) + text(f))] for i, (f, v) in enumerate(cells)]
    recs += [xf(0, 0xFFF5)] + [xf(164 + i, 0) for i in range(len(cells))]
    recs += [[0x85, bytearray(struct.pack('<IBB', 0, 0, 0) + text('格式'))], [0x0A, bytearray()]]
    recs += [[0x809, bytearray(struct.pack('<HHHH', 0x500, 0x10, 0, 0))]]
    recs += [[0x203, bytearray(struct.pack('<HHHd', r, 1, r + 1, v))] for r, (f, v) in enumerate(cells)]
    save(path(name), stream(recs + [[0x0A, bytearray()]]))

biff5('excel95_936.xls', 936, 'gbk', [('上午/下午h"时"mm"分"', 45000.75), ('yyyy"年"m"月"d"日"', 73110),
                                      ('[DBNum2][$-804]General', 1234.5), ('"日期"0', 12), ('0\\秒', 7),
                                      ('yyyy-mm-dd hh:mm', 2957003.5)], 1)

# Where Excel and xlrd part: the Thai built-in dates 71-81, which a
# Chinese Excel does not have; elapsed time alone, the era's year and the
# Chinese weekday, which xlrd does not know; a number in the first section.
built_in('differs.xls', [(n, None) for n in range(71, 82)] +
         [(164, '[h]'), (165, '[ss].00'), (166, 'e'), (167, 'aaaa'), (168, '0;yyyy')])
print(json.dumps(paths))
)PY";

TEST_F(XlsValuesTest, FormatsAndDaysAsXlrdReadsThem) {
    const QJsonArray paths =
        QJsonDocument::fromJson(RunPython(QString::fromUtf8(kXlsRecordBuilder) + QString::fromUtf8(kFormatBooks),
                                          {QDir::tempPath()}))
            .array();
    QStringList books;
    for (const QJsonValue& path : paths)
        books << path.toString();
    ASSERT_EQ(books.size(), 7);
    const QString differs = books.takeLast();
    ExpectAsJudged(books);
    // The faults once seen: a 大写 amount as a date, 2100-03-01 as
    // 2100-02-29, 9999-12-31 as 9999-11-01, a built-in Chinese date as a
    // number.
    const auto formats = platform::XlsWorkbook::Open(books[0]);
    EXPECT_EQ(formats->Sheet(QStringLiteral("格式")).CellText(4, 3), QStringLiteral("1234567.89"));
    EXPECT_EQ(formats->Sheet(QStringLiteral("格式")).CellText(17, 7), QStringLiteral("2100-03-01"));
    for (const QString& book : {books[1], books[2]}) {
        const auto days = platform::XlsWorkbook::Open(book);
        const platform::XlsSheet sheet = days->Sheet(QStringLiteral("日期"));
        EXPECT_EQ(sheet.CellText(1, 1), QStringLiteral("2100-03-01")) << book.toStdString();
        EXPECT_EQ(sheet.CellText(2, 1), QStringLiteral("9999-12-31")) << book.toStdString();
    }
    const auto builtIn = platform::XlsWorkbook::Open(books[3]);
    EXPECT_EQ(builtIn->Sheet(QStringLiteral("内置")).CellText(32, 2), QStringLiteral("2023-03-15"));

    // Excel holds where xlrd reads otherwise: xlrd's date (d) or number (n)
    // for each row, and ours.
    const QByteArray xlrdSays = RunPython(QStringLiteral(R"PY(
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(''.join('d' if s.cell(r, 1).ctype == xlrd.XL_CELL_DATE else 'n' for r in range(s.nrows)))
)PY"),
                                          {differs})
                                    .trimmed();
    EXPECT_EQ(xlrdSays, QByteArray("ddddddddddd") + "nnnn" + "d");
    const auto book = platform::XlsWorkbook::Open(differs);
    const platform::XlsSheet sheet = book->Sheet(QStringLiteral("内置"));
    for (int row = 1; row <= 16; ++row) {
        const QString ours = row <= 11 || row == 16 ? QStringLiteral("45000.75")
                             : row <= 13            ? QStringLiteral("18:00:00")
                                                    : QStringLiteral("2023-03-15");
        EXPECT_EQ(sheet.CellText(row, 2), ours) << row;
    }
}

// DIMENSION only claims: a sheet with a second one (as xlrd and
// LibreOffice read it) brings all its values, and a small workbook
// claiming the whole sheet costs the helper no more than its cells.
TEST_F(XlsValuesTest, DimensionClaimsCostNothing) {
    const QString twice = TempPath(QStringLiteral("two_dimensions.xls"));
    const QString claim = TempPath(QStringLiteral("claims_all.xls"));
    RunPython(QString::fromUtf8(kXlsRecordBuilder) + QStringLiteral(R"PY(
b = xlwt.Workbook(encoding='utf-8')
s = b.add_sheet('数')
for r in range(301):
    s.write(r, 0, r * 1.5 + 1)
recs = records(b.get_biff_data())
at = [i for i, (t, p) in enumerate(recs) if t == 0x200][0]
save(sys.argv[1], stream(recs[:at + 1] + [[0x200, bytearray(recs[at][1])]] + recs[at + 1:]))
b = xlwt.Workbook(encoding='utf-8')
s = b.add_sheet('大')
s.write(0, 0, 'a'); s.write(1, 1, 2)
recs = records(b.get_biff_data())
for t, p in recs:
    if t == 0x200:
        p[0:12] = struct.pack('<IIHH', 0, 65536, 0, 256)
save(sys.argv[2], stream(recs))
)PY"),
              {twice, claim});
    ExpectAsJudged({twice, claim});
    EXPECT_EQ(platform::XlsWorkbook::Open(twice)->Sheet(QStringLiteral("数")).CellText(301, 1), QStringLiteral("451"));
    EXPECT_LT(QFileInfo(claim).size(), 8192);
    // The helper's peak memory, measured alone as the only child of a
    // python process, and the helper under a quarter of its usual room.
    const QByteArray peak = RunPython(QStringLiteral(R"PY(
import resource, subprocess, sys
subprocess.run([sys.argv[1], sys.argv[2]], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
)PY"),
                                      {platform::XlsReaderPath(), claim});
    EXPECT_LT(peak.trimmed().toLongLong(), 16 * 1024) << "KiB";
    if (platform::XlsReaderAddressLimited()) {
        platform::SetXlsReaderLimits({60, 120000, quint64(64) << 20});
        EXPECT_EQ(platform::XlsWorkbook::Open(claim)->Sheet(QStringLiteral("大")).CellText(2, 2), QStringLiteral("2"));
    }
}

// Excel 5 and 95 workbooks, one in each code page their CODEPAGE record
// may name, read as Python's codec reads their texts: every character the
// code page holds alone and beside a letter, every byte pair of the code
// pages of pairs, in sheet names and cells. iconv held back a letter that
// an accent may follow (1258, 1255), so texts lost their last character,
// and joined a letter with its accent where Windows reads two characters.
// Windows reads the pairs C6A1 to C8FE of code page 950 as its own
// private characters, where Python reads kana: those are left out.
TEST_F(XlsValuesTest, Biff5CodePagesAsPythonReadsThem) {
    const QJsonArray paths = QJsonDocument::fromJson(RunPython(QStringLiteral(R"PY(
import json, os, struct, sys
from xlwt import CompoundDoc
def rec(t, p):
    return struct.pack('<HH', t, len(p)) + p
def label(r, c, text):
    return rec(0x204, struct.pack('<HHHH', r, c, 15, len(text)) + text)
def biff5(cp, sheets):
    # sheets: [(name, [text, ...])], a cell a row in column 0; texts in bytes
    head = rec(0x809, struct.pack('<HHHH', 0x500, 5, 0, 0)) + rec(0x42, struct.pack('<H', cp))
    at = len(head) + sum(4 + 7 + len(n) for n, _ in sheets) + 4
    bounds, bodies = b'', b''
    for name, cells in sheets:
        bounds += rec(0x85, struct.pack('<IBBB', at, 0, 0, len(name)) + name)
        body = (rec(0x809, struct.pack('<HHHH', 0x500, 0x10, 0, 0)) +
                b''.join(label(r, 0, t) for r, t in enumerate(cells)) + rec(0x0A, b''))
        bodies += body
        at += len(body)
    return head + bounds + rec(0x0A, b'') + bodies
def reads(cp, b):
    try:
        return len(b.decode('cp%d' % cp)) == 1
    except UnicodeDecodeError:
        return False
paths = []
for cp in [874, 932, 936, 949, 950] + list(range(1250, 1259)):
    singles = [bytes([b]) for b in range(0x80, 0x100) if reads(cp, bytes([b]))]
    pairs = [bytes([l, t]) for l in range(0x81, 0xFF) if not reads(cp, bytes([l])) for t in range(0x40, 0xFF)
             if reads(cp, bytes([l, t])) and not (cp == 950 and 0xC6A1 <= l << 8 | t <= 0xC8FE)]
    cells = [b'Format', b'Implied'] + singles + [b'a' + c for c in singles] + [c + b'e' for c in singles]
    every = b''.join(singles)
    cells += [every[i:i + 100] for i in range(0, len(every), 100)]
    cells += [every[::-1][i:i + 100] for i in range(0, len(every), 100)]
    joined = b''.join(pairs)
    cells += [joined[i:i + 240] + b'x' for i in range(0, len(joined), 240)]
    native = (b''.join(pairs[:12]) if pairs else every[:24])[:24] + b'd'
    path = os.path.join(sys.argv[1], 'cp%d.xls' % cp)
    CompoundDoc.XlsDoc().save(path, biff5(cp, [(b'Implied', cells), (native, [b'Format'])]))
    paths.append(path)
print(json.dumps(paths))
)PY"),
                                                               {QDir::tempPath()}))
                                .array();
    ASSERT_EQ(paths.size(), 14);
    QStringList files;
    for (const QJsonValue& path : paths)
        files << path.toString();
    ExpectAsJudged(files);
}

// A number no sheet shows (LibreOffice writes -1.7976931348623157E308 as
// -inf) comes in as an empty cell, in each record that holds a number,
// and the rest of the workbook is read, where the whole workbook was
// refused as no Excel file.
TEST_F(XlsValuesTest, InfinityAndNaNComeInEmpty) {
    const QString path = TempPath(QStringLiteral("non_finite.xls"));
    RunPython(QString::fromUtf8(kXlsRecordBuilder) + QStringLiteral(R"PY(
inf, nan = float('inf'), float('nan')
def number(r, c, v):
    return [[0x203, bytearray(cell(r, c) + struct.pack('<d', v))]]
def raw_rk(r, c, top):
    return [[0x27E, bytearray(cell(r, c) + struct.pack('<I', top))]]
def raw_mulrk(r, c, tops):
    body = struct.pack('<HH', r, c) + b''.join(struct.pack('<HI', 15, t) for t in tops)
    return [[0xBD, bytearray(body + struct.pack('<H', c + len(tops) - 1))]]
# (numbers side by side xlwt would join into one MULRK: each stands apart)
cells = {(0, 0): number(0, 0, -inf), (0, 1): 'vor', (0, 2): number(0, 2, 1.5),
         (1, 0): number(1, 0, inf), (2, 0): number(2, 0, nan), (2, 2): number(2, 2, -nan),
         (3, 0): raw_rk(3, 0, 0xFFF00000), (3, 2): raw_rk(3, 2, 0x7FF80001), (3, 4): raw_rk(3, 4, 0x7FF00000),
         (4, 0): raw_mulrk(4, 0, [0x7FF00000, 7 << 2 | 2, 0x7FF80000 | 1]),
         (5, 0): number_formula(5, 0, -inf), (5, 2): number_formula(5, 2, nan), (5, 4): number_formula(5, 4, 8.0),
         (6, 2): 'nach'}
save(sys.argv[1], book({'数': cells, '后': {(0, 0): 'weiter'}}))
)PY"),
              {path});
    ExpectAsJudged({path});
    const auto book = platform::XlsWorkbook::Open(path);
    const platform::XlsSheet sheet = book->Sheet(QStringLiteral("数"));
    for (const auto& [row, col] : {std::pair{1, 1}, {2, 1}, {3, 1}, {3, 3}, {4, 1}, {4, 3}, {4, 5}, {5, 1}, {5, 3},
                                   {6, 1}, {6, 3}})
        EXPECT_EQ(sheet.Cell(row, col).kind, platform::XlsValue::Empty) << row << "," << col;
    EXPECT_EQ(sheet.CellText(1, 3), QStringLiteral("1.5"));
    EXPECT_EQ(sheet.CellText(5, 2), QStringLiteral("7"));
    EXPECT_EQ(sheet.CellText(6, 5), QStringLiteral("8"));
    EXPECT_EQ(sheet.CellText(7, 3), QStringLiteral("nach"));
    EXPECT_EQ(book->Sheet(QStringLiteral("后")).CellText(1, 1), QStringLiteral("weiter"));
}

// What a sheet's records say beside its cells, told to the clerk: sheets
// the workbook hides (as xlrd reads them); records that end before the
// sheet does, at a damaged record length, which left 32 of 150 rows
// without a word; formulas saved without results (xlwt), which read as
// empty. Workbooks that other programs saved whole say none of these.
const char kToldBooks[] = R"PY(
folder = sys.argv[1]
b = xlwt.Workbook(encoding='utf-8')
for name, visibility in [('封面', 1), ('数据', 0), ('宏', 2)]:
    s = b.add_sheet(name)
    s.visibility = visibility
    s.write(0, 0, name)
b.save(os.path.join(folder, 'hidden.xls'))

b = xlwt.Workbook(encoding='utf-8')
s = b.add_sheet('长表')
for r in range(150):
    s.write(r, 0, '名%d' % r); s.write(r, 1, r * 1.5); s.write(r, 2, 'x%d' % r)
whole = records(b.get_biff_data())
save(os.path.join(folder, 'whole.xls'), stream(whole))
# The shared-string cell of row 33 (the sheet's first ROW record, before
# any cell, in the second file) claims a length that ends on bytes reading
# as an EOF record, a shared-string index further down.
for kind, row, file in [(0xFD, 32, 'damaged.xls'), (0x208, 0, 'damaged_first.xls')]:
    data = bytearray(stream(whole))
    at, sheet = 0, 0
    for t, p in whole:
        sheet += t == 0x809
        if sheet == 2 and t == kind and struct.unpack_from('<H', p)[0] == row:
            break
        at += 4 + len(p)
    length = next(n for n in range(11, 0xFFFF) if data[at + 4 + n:at + 6 + n] == b'\x0a\x00')
    struct.pack_into('<H', data, at + 2, length)
    save(os.path.join(folder, file), data)

b = xlwt.Workbook(encoding='utf-8')
s = b.add_sheet('式')
for r in range(3):
    s.write(r, 0, r + 1); s.write(r, 2, xlwt.Formula('A%d*2' % (r + 1))); s.write(r, 3, 'x')
b.save(os.path.join(folder, 'formulas.xls'))
save(os.path.join(folder, 'results.xls'), book({'式': {(0, 0): number_formula(0, 0, 2.0), (1, 0): marked_formula(1, 0, 3)}}))
)PY";

TEST_F(XlsValuesTest, WhatASheetHidesOrLostIsTold) {
    RunPython(QString::fromUtf8(kXlsRecordBuilder) + QString::fromUtf8(kToldBooks), {QDir::tempPath()});
    const auto open = [](const char* file) { return platform::XlsWorkbook::Open(TempPath(QString::fromUtf8(file))); };

    const QByteArray visibility = RunPython(QStringLiteral("import sys, xlrd\n"
                                                           "print(' '.join(str(s.visibility) for s in "
                                                           "xlrd.open_workbook(sys.argv[1]).sheets()))"),
                                            {TempPath(QStringLiteral("hidden.xls"))});
    EXPECT_EQ(visibility.trimmed(), "1 0 2");
    const auto hidden = open("hidden.xls");
    EXPECT_EQ(hidden->SheetNames(), QStringList({"封面", "数据", "宏"}));
    EXPECT_TRUE(hidden->Sheet(QStringLiteral("封面")).Hidden());
    EXPECT_FALSE(hidden->Sheet(QStringLiteral("数据")).Hidden());
    EXPECT_TRUE(hidden->Sheet(QStringLiteral("宏")).Hidden());

    const auto damaged = open("damaged.xls");
    const platform::XlsSheet cut = damaged->Sheet(QStringLiteral("长表"));
    EXPECT_TRUE(cut.EndsEarly());
    EXPECT_EQ(cut.LastRow(), 33);
    EXPECT_EQ(cut.CellText(33, 1), QStringLiteral("名32"));
    EXPECT_EQ(batch::XlsSheetWarning(cut), QStringLiteral("工作表“长表”已损坏，数据在第33行后提前结束，其后的行无法读出！"));
    // A sheet reads its workbook's cells: the workbook outlives it.
    const auto cutAtOnce = open("damaged_first.xls");
    const platform::XlsSheet none = cutAtOnce->Sheet(QStringLiteral("长表"));
    EXPECT_TRUE(none.EndsEarly());
    EXPECT_EQ(none.LastRow(), 0);
    EXPECT_EQ(batch::XlsSheetWarning(none), QStringLiteral("工作表“长表”已损坏，从第1行起的数据都无法读出！"));
    const auto whole = open("whole.xls");
    EXPECT_FALSE(whole->Sheet(QStringLiteral("长表")).EndsEarly());
    EXPECT_EQ(whole->Sheet(QStringLiteral("长表")).LastRow(), 150);

    const auto unsaved = open("formulas.xls");
    const platform::XlsSheet formulas = unsaved->Sheet(QStringLiteral("式"));
    EXPECT_EQ(formulas.UnsavedFormulaColumn(), 3);
    EXPECT_EQ(formulas.CellText(1, 3), QString());
    EXPECT_EQ(batch::XlsSheetWarning(formulas),
              QStringLiteral("工作表“式”中的公式（从C列起）没有保存计算结果，读出为空。"
                             "请先用电子表格软件打开该文件并保存，再重新导入！"));

    // A formula whose result is an empty text beside one with a number, and
    // LibreOffice's workbooks of formulas of every kind: nothing to tell.
    QStringList quiet{TempPath(QStringLiteral("results.xls")), TempPath(QStringLiteral("whole.xls")),
                      TempPath(QStringLiteral("hidden.xls"))};
    for (QDirIterator it(QStringLiteral(XLS_WORKBOOKS), {QStringLiteral("*.xls")}); it.hasNext();)
        quiet << it.next();
    for (const QString& path : quiet) {
        const auto book = platform::XlsWorkbook::Open(path);
        for (const QString& name : book->SheetNames())
            EXPECT_EQ(batch::XlsSheetWarning(book->Sheet(name)), QString()) << path.toStdString() << " " << name.toStdString();
    }
}

// A workbook past a bound of the import is refused by the bound it passes,
// not as a wrong file type: more different texts than the import takes
// (a whole workbook), and a helper that stops at the bounds of cells and
// of bytes.
TEST_F(XlsValuesTest, WorkbookPastABoundNamesIt) {
    const QString path = TempPath(QStringLiteral("many_texts.xls"));
    RunPython(QString::fromUtf8(kXlsRecordBuilder) + QStringLiteral(R"PY(
count = int(sys.argv[2])
strings = ['%x' % i for i in range(count)]
b = xlwt.Workbook(encoding='utf-8')
b.add_sheet('文').write(0, 0, strings[0])
out = []
for t, p in records(b.get_biff_data()):
    if t != 0xFC:
        out.append([t, p])
        continue
    body, t = bytearray(struct.pack('<II', count, count)), 0xFC
    for s in strings:
        piece = struct.pack('<HB', len(s), 0) + s.encode()
        if len(body) + len(piece) > 8224:
            out.append([t, body])
            body, t = bytearray(), 0x3C
        body += piece
    out.append([t, body])
save(sys.argv[1], stream(out))
)PY"),
              {path, QString::number(platform::xlsframes::kMostStrings + 1)});
    batch::ImportRequest request;
    request.maps = TextMaps({QStringLiteral("A")});
    EXPECT_EQ(batch::ReadXlsToGrid(grid, path, QStringLiteral("文"), request, context),
              platform::xlerr::kTooManyStrings);
    EXPECT_EQ(messages, QStringList{QStringLiteral("工作簿中不同的文字超过了本程序能读入的1048576条，无法导入！")});

    const QString any = TempPath(QStringLiteral("any.xls"));
    WriteBytes(any, QByteArray("not read by the stand-ins"));
    const struct {
        int exitCode;
        QString message;
    } cases[] = {
        {platform::xlsframes::kExitTooManyCells, QStringLiteral("工作簿的单元格超过了本程序能读入的16777216个，无法导入！")},
        {platform::xlsframes::kExitTooManyBytes, QStringLiteral("工作簿的文字超过了本程序能读入的512MB，无法导入！")},
    };
    for (const auto& c : cases) {
        const QString fake = TempPath(QStringLiteral("bound.py"));
        WriteBytes(fake, QStringLiteral("#!/usr/bin/python3\nimport struct, sys\n"
                                        "sys.stdout.buffer.write(b'S' + struct.pack('<IIHBH', 10, 1, 1, 0, 0) + b'S')\n"
                                        "sys.exit(%1)\n")
                             .arg(c.exitCode)
                             .toUtf8());
        QFile::setPermissions(fake, QFile::permissions(fake) | QFile::ExeOwner);
        qputenv("VELMORA_XLS_READER", fake.toUtf8());
        messages.clear();
        EXPECT_NE(batch::ReadXlsToGrid(grid, any, QStringLiteral("S"), request, context), 0);
        EXPECT_EQ(messages, QStringList{c.message});
    }
    EXPECT_TRUE(RecordTexts(grid).isEmpty());
}

}  // namespace
