// The CSV parser: fields of a line, records over several lines, line ends,
// the file's encoding, files that cannot be read or pass a bound, each
// naming the file and the line, and hostile shapes read in one pass.
#include "batch/csv_records.h"

#include "batch_io_support.h"
#include "platform/text/text_codec.h"

#include <QStringList>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using batchtest::TempPath;
using batchtest::WriteBytes;

TEST(ParseCsvLine, Fields) {
    struct Case {
        QString line;
        QStringList fields;
    };
    const Case cases[] = {
        {QStringLiteral("a,b,c"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a,,c"), {QStringLiteral("a"), QString(), QStringLiteral("c")}},
        {QStringLiteral("\"x,y\",z"), {QStringLiteral("x,y"), QStringLiteral("z")}},
        {QStringLiteral("\"say \"\"hi\"\"\",2"), {QStringLiteral("say \"hi\""), QStringLiteral("2")}},
        {QStringLiteral("\"ends\"\"\""), {QStringLiteral("ends\"")}},
        {QStringLiteral("\"\""), {QStringLiteral("\"")}},
        {QStringLiteral("a,"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("\"abc\r\ndef\",1"), {QStringLiteral("abc\r\ndef"), QStringLiteral("1")}},
        // The parser's old markers are data like any other character.
        {QStringLiteral("ζ,ξ,\"ζζ\""), {QStringLiteral("ζ"), QStringLiteral("ξ"), QStringLiteral("ζζ")}},
        {QStringLiteral("\t1\t,\"\t\""), {QStringLiteral("\t1\t"), QStringLiteral("\t")}},
    };
    for (const Case& c : cases) {
        const std::optional<QStringList> fields = batch::ParseCsvLine(c.line);
        ASSERT_TRUE(fields.has_value()) << c.line.toStdString();
        EXPECT_EQ(*fields, c.fields) << c.line.toStdString();
    }
    EXPECT_FALSE(batch::ParseCsvLine(QStringLiteral("\"abc")).has_value());
    EXPECT_FALSE(batch::ParseCsvLine(QStringLiteral("a,\"b\"\",c")).has_value());
}

// A text's records, each as its fields joined by "|"; "-" for an empty line.
QStringList Records(const QString& text) {
    batch::CsvError error;
    const std::optional<batch::CsvRecords> records = batch::ParseCsvText(text, &error);
    if (!records)
        return {QStringLiteral("error %1 line %2").arg(int(error.kind)).arg(error.line)};
    QStringList out;
    for (int i = 1; i <= records->Count(); ++i)
        out << (records->FieldCount(i) == 0 ? QStringLiteral("-") : records->Fields(i).join(u'|'));
    return out;
}

TEST(CsvRecords, LinesAndRecords) {
    struct Case {
        const char* what;
        QString text;
        QStringList records;
    };
    const Case cases[] = {
        {"CR LF ends, final line without end", QStringLiteral("a,b\r\nc\r\nd"),
         {QStringLiteral("a|b"), QStringLiteral("c"), QStringLiteral("d")}},
        {"no empty record after the last end", QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {"CR alone ends a line", QStringLiteral("a\rb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {"LF inside a line where CR ends lines", QStringLiteral("a\nb\r\nc"), {QStringLiteral("a\nb"), QStringLiteral("c")}},
        {"LF-only file: LF ends lines", QStringLiteral("a,1\nb,2\nc,3\n"),
         {QStringLiteral("a|1"), QStringLiteral("b|2"), QStringLiteral("c|3")}},
        {"quoted field over two lines is one record", QStringLiteral("\"abc\r\ndef\",1\r\nx"),
         {QStringLiteral("abc\r\ndef|1"), QStringLiteral("x")}},
        {"three lines, one record, empty line inside", QStringLiteral("0\r\n\"a\r\n\r\nb\"\r\nz"),
         {QStringLiteral("0"), QStringLiteral("a\r\n\r\nb"), QStringLiteral("z")}},
        {"empty lines are records without fields", QStringLiteral("a\r\n\r\nb"),
         {QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("b")}},
        {"quoted field open at the end names its first line", QStringLiteral("a\r\nb\r\n\"c\r\nd\r\ne"),
         {QStringLiteral("error %1 line 3").arg(int(batch::CsvError::OpenQuote))}},
        {"nothing at all", QString(), {QStringLiteral("error %1 line 0").arg(int(batch::CsvError::Empty))}},
        {"only empty lines", QStringLiteral("\r\n\r\n"), {QStringLiteral("error %1 line 0").arg(int(batch::CsvError::Empty))}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Records(c.text), c.records) << c.what;
}

TEST(CsvRecords, FileEncodingsAndFailures) {
    const QString gbk = TempPath(QStringLiteral("gbk.CSV"));
    WriteBytes(gbk, platform::EncodeCp936(QStringLiteral("名称,金额\r\n甲,1\r\n")).bytes);
    const QString utf8 = TempPath(QStringLiteral("utf8.csv"));
    WriteBytes(utf8, QByteArray("\xEF\xBB\xBF") + QStringLiteral("名称,金额\r\n甲,1\r\n").toUtf8());
    const QString bad = TempPath(QStringLiteral("bad.csv"));
    WriteBytes(bad, QByteArray("a,b\r\nc,d\r\ne,\x81\x20\r\n"));
    const QString empty = TempPath(QStringLiteral("empty.csv"));
    WriteBytes(empty, QByteArray());
    const QString other = TempPath(QStringLiteral("data.txt"));
    WriteBytes(other, QByteArray("a,b\r\n"));
    // UTF-16 big-endian without its mark, whose one zero byte proves no
    // byte order: 刀 (52 00) is "R" the other way round.
    const QString wide = TempPath(QStringLiteral("wide.csv"));
    WriteBytes(wide, QByteArray("\x52\x00\x67\x4E", 4));

    for (const QString& path : {gbk, utf8}) {
        batch::CsvError error;
        const std::optional<batch::CsvRecords> records = batch::ReadCsvRecords(path, &error);
        ASSERT_TRUE(records.has_value()) << path.toStdString();
        EXPECT_EQ(records->Fields(1), (QStringList{QStringLiteral("名称"), QStringLiteral("金额")}));
        EXPECT_EQ(records->Fields(2), (QStringList{QStringLiteral("甲"), QStringLiteral("1")}));
    }

    struct Failure {
        QString path;
        batch::CsvError::Kind kind;
        int line;
        QString message;
    };
    const Failure failures[] = {
        {bad, batch::CsvError::BadBytes, 3, QStringLiteral("CSV文件导入错误！\n文件：bad.csv\n第3行含有无法识别的字符。")},
        {empty, batch::CsvError::Empty, 0, QStringLiteral("CSV文件导入错误！\n文件：empty.csv\n文件中没有数据。")},
        {other, batch::CsvError::NotCsv, 0, QStringLiteral("CSV文件导入错误！\n文件：data.txt\n所选文件不是CSV文件。")},
        {wide, batch::CsvError::Utf16WithoutMark, 0,
         QStringLiteral("CSV文件导入错误！\n文件：wide.csv\n文件含有空字节，像是不带BOM的UTF-16（Unicode）编码，无法确定如何读取。"
                        "请另存为UTF-8或带BOM的Unicode编码后再导入。")},
        {TempPath(QStringLiteral("missing.csv")), batch::CsvError::CannotRead, 0,
         QStringLiteral("CSV文件导入错误！\n文件：missing.csv\n无法读取该文件。")},
    };
    for (const Failure& f : failures) {
        batch::CsvError error;
        EXPECT_FALSE(batch::ReadCsvRecords(f.path, &error).has_value()) << f.path.toStdString();
        EXPECT_EQ(error.kind, f.kind) << f.path.toStdString();
        EXPECT_EQ(error.line, f.line) << f.path.toStdString();
        EXPECT_EQ(error.Message(), f.message);
    }
}

// Files other programs write are read in the encoding they were written
// in, also where their bytes would decode both ways: short GBK texts whose
// pairs are valid UTF-8 too, and UTF-8 texts whose bytes are valid GBK. A
// byte-order mark names the encoding: UTF-8's, and UTF-16's of either byte
// order, as spreadsheet programs save "Unicode text" (tabs between the
// values, which the CSV rules keep in the field).
TEST(CsvRecords, FilesFromElsewhereKeepTheirEncoding) {
    struct Case {
        const char* codec;  // python3's name; "utf-8-sig" and "utf-16" write the mark, "utf-16-be" gets it here,
                            // "utf-16-le" writes none
        QString line;
    };
    const Case cases[] = {
        {"gbk", QStringLiteral("100元,25元,3元")},
        {"gbk", QStringLiteral("Q毛,茂B")},  // Që and ïB in UTF-8
        {"gbk", QStringLiteral("楼,路")},    // ¥ and · in UTF-8, beside nothing
        {"utf-8", QStringLiteral("¥961.13")},  // 楼961.13 in GBK
        {"utf-8", QStringLiteral("25°C,m²,©2024 ACME,Jean·Paul,¥ 5")},
        {"utf-8", QStringLiteral("金额,备注\r\n¥961.13,a\r\n¥5,b\r\n¥0.50,c")},
        {"utf-8", QStringLiteral("陳大文,張國榮")},
        {"utf-16", QStringLiteral("名称\t金额\r\n¥961.13\t\U0001F600,x")},
        {"utf-16-be", QStringLiteral("名称,金额\r\n甲,1")},
        {"utf-16-le", QStringLiteral("名称,金额\r\n22μF,4.7kΩ")},  // no mark: its zero bytes prove it
        {"utf-8", QStringLiteral("22μF\r\n4.7kΩ,±10%\r\nα13,С91")},  // 22渭F, 4.7k惟, 伪13, 小91 in GBK
        {"gbk", QStringLiteral("一,十,元")},
        {"gbk", QStringLiteral("卤,梅")},
        {"gbk", QStringLiteral("名称,金额")},
        {"gb18030", QStringLiteral("𠮷,ä,€5")},  // four-byte sequences
        {"utf-8", QStringLiteral("名称,金额")},
        {"utf-8", QStringLiteral("设置,新建,右边")},
        {"utf-8", QStringLiteral("零贰")},
        {"utf-8", QStringLiteral("宽：")},
        {"utf-8", QStringLiteral("Müller,Zürich,naïve")},
        {"utf-8", QStringLiteral("José,Ana")},  // é beside one letter; its pair in GBK is 茅
        {"utf-8", QStringLiteral("Zoë")},
        {"utf-8", QStringLiteral("café")},
        {"utf-8", QStringLiteral("OK \U0001F600")},  // its bytes read as GBK are two rare codes
        {"utf-8-sig", QStringLiteral("元")},
        {"utf-8-sig", QStringLiteral("一,十")},
    };
    const QString path = TempPath(QStringLiteral("elsewhere.csv"));
    for (const Case& c : cases) {
        batchtest::RunPython(QStringLiteral("import sys\n"
                                            "mark = '\\ufeff' if sys.argv[2] == 'utf-16-be' else ''\n"
                                            "open(sys.argv[1], 'w', encoding=sys.argv[2], newline='').write(mark + sys.argv[3] + '\\r\\n')"),
                             {path, QString::fromLatin1(c.codec), c.line});
        batch::CsvError error;
        const std::optional<batch::CsvRecords> records = batch::ReadCsvRecords(path, &error);
        ASSERT_TRUE(records.has_value()) << c.codec << " " << c.line.toStdString();
        const QStringList lines = c.line.split(QStringLiteral("\r\n"));
        ASSERT_EQ(records->Count(), lines.size()) << c.codec << " " << c.line.toStdString();
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_EQ(records->Fields(i + 1), lines[i].split(u',')) << c.codec << " " << c.line.toStdString();
    }
}

// Bytes that no encoding of the file holds are refused at their line: a
// surrogate out of its pair or an odd byte in UTF-16, a sequence cut short
// at the end of the file (which a decoder waiting for more bytes would
// drop without a word).
TEST(CsvRecords, BrokenBytesAreRefusedAtTheirLine) {
    const QByteArray utf16 = QByteArray("\xFF\xFE") + QByteArray("a\0,\0b\0\r\0\n\0", 10);
    struct Case {
        const char* what;
        QByteArray bytes;
        int line;
    };
    const Case cases[] = {
        {"UTF-16 with a lone surrogate", utf16 + QByteArray("c\0\r\0\n\0\x00\xD8,\0", 10), 3},
        {"UTF-16 with an odd byte at the end", utf16 + utf16.mid(2) + QByteArray("c"), 3},
        {"UTF-16 big-endian with a lone low surrogate", QByteArray("\xFE\xFF\0a\0\r\xDC\x00", 8), 2},
        {"GBK cut short", QByteArray("a\r\n\xD6\xD0\xD6"), 2},
        {"UTF-8 cut short after its mark", QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n\xE4\xB8"), 3},
    };
    for (const Case& c : cases) {
        batch::CsvError error;
        EXPECT_FALSE(batch::ParseCsvBytes(c.bytes, &error).has_value()) << c.what;
        EXPECT_EQ(error.kind, batch::CsvError::BadBytes) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what;
    }
}

// Each bound: the most passes, one more is refused at the line that passed
// it, before the rest of the text is parsed.
TEST(CsvRecords, Bounds) {
    const QString mostFields = QString(batch::kMostCsvFields - 1, u',');
    const QString longest(batch::kMostCsvFieldLength, u'长');
    struct Case {
        const char* what;
        QString text;
        batch::CsvError::Kind kind;  // None: read
        int line;
    };
    const Case cases[] = {
        {"the most fields", QStringLiteral("a\r\n") + mostFields, batch::CsvError::None, 0},
        {"one field more", QStringLiteral("a\r\n") + mostFields + u',' + QStringLiteral("\r\nb"),
         batch::CsvError::TooManyFields, 2},
        {"the longest field", QStringLiteral("a,") + longest, batch::CsvError::None, 0},
        {"one character more", QStringLiteral("a\r\nb,") + longest + QStringLiteral("长,c\r\nd"),
         batch::CsvError::FieldTooLong, 2},
        {"a quoted field growing over lines", QStringLiteral("a\r\n\"") + longest + QStringLiteral("\r\n\r\n\r\n\""),
         batch::CsvError::FieldTooLong, 3},
        {"the most records", QStringLiteral("a\n").repeated(batch::kMostCsvRecords), batch::CsvError::None, 0},
        {"one record more", QStringLiteral("a\n").repeated(batch::kMostCsvRecords + 1),
         batch::CsvError::TooManyRecords, batch::kMostCsvRecords + 1},
    };
    for (const Case& c : cases) {
        batch::CsvError error;
        const std::optional<batch::CsvRecords> records = batch::ParseCsvText(c.text, &error);
        EXPECT_EQ(records.has_value(), c.kind == batch::CsvError::None) << c.what;
        EXPECT_EQ(error.kind, c.kind) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what;
    }
    batch::CsvError error{batch::CsvError::FieldTooLong, 7, QStringLiteral("客户.csv")};
    EXPECT_EQ(error.Message(), QStringLiteral("CSV文件导入错误！\n文件：客户.csv\n第7行的字段超过32767个字符。"));

    // A file larger than the bound is refused by its size, unread.
    const QString large = TempPath(QStringLiteral("large.csv"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(batch::kMostCsvBytes + 1));
    file.close();
    EXPECT_FALSE(batch::ReadCsvRecords(large, &error).has_value());
    EXPECT_EQ(error.Message(), QStringLiteral("CSV文件导入错误！\n文件：large.csv\n文件超过64MB，无法导入。"));
}

// Shapes that cost a reader that re-walks what it has read: 2 MB of each
// is read in one pass (a reader quadratic in them would not end within the
// test's time). Each gives its records, or is refused (0) by a bound.
TEST(CsvRecords, HostileShapesInOnePass) {
    constexpr int kSize = 2 << 20;
    struct Case {
        const char* what;
        QString text;
        int records;
    };
    const Case cases[] = {
        {"empty CR LF lines", QStringLiteral("a\r\n") + QStringLiteral("\r\n").repeated(kSize / 2 - 2), kSize / 2 - 1},
        {"lone CRs", QStringLiteral("a") + QString(kSize / 2, u'\r'), kSize / 2},
        {"LF-only short lines", QStringLiteral("1\n").repeated(kSize / 2), kSize / 2},
        {"short records", QStringLiteral("a,b\r\n").repeated(kSize / 5), kSize / 5},
        {"LFs inside one CR line", QStringLiteral("\"") + QString(kSize, u'\n') + QStringLiteral("\"\r"), 0},
        {"a run of quotes", QString(kSize, u'"'), 0},
        {"commas", QString(kSize, u','), 0},
        {"quote-comma pairs", QStringLiteral("\",").repeated(kSize / 2), 0},
        {"a quoted field over many lines", QStringLiteral("\"") + QStringLiteral("x\r\n").repeated(kSize / 3), 0},
    };
    for (const Case& c : cases) {
        batch::CsvError error;
        const std::optional<batch::CsvRecords> records = batch::ParseCsvText(c.text, &error);
        EXPECT_EQ(records ? records->Count() : 0, c.records) << c.what;
    }
    // Bytes valid both as UTF-8 and as GBK are weighed in one pass before
    // they are parsed: here one Latin word of a million accented letters
    // (whose field is then refused as too long).
    batch::CsvError error;
    EXPECT_FALSE(batch::ParseCsvBytes(QByteArray("ab") + QByteArray("\xC3\xA9").repeated(kSize / 2), &error).has_value());
    EXPECT_EQ(error.kind, batch::CsvError::FieldTooLong);
    // UTF-16 without a mark is weighed in each byte order in one pass:
    // short records of units and signs beside digits.
    QStringEncoder little(QStringConverter::Utf16LE);
    const QByteArray wide = little.encode(QStringLiteral("22μF,10 µΩ\r\n").repeated(kSize / 12));
    const std::optional<batch::CsvRecords> units = batch::ParseCsvBytes(wide, &error);
    ASSERT_TRUE(units.has_value());
    EXPECT_EQ(units->Count(), kSize / 12);
    EXPECT_EQ(units->Field(kSize / 12, 2), QStringLiteral("10 µΩ"));
}

}  // namespace

