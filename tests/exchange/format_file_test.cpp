// The text form of a format file: what the writer makes of rows and custom
// contents, what the reader makes of a file, and which files it refuses.
#include "exchange/format_file.h"
#include "exchange/text_file_retry.h"
#include "support/wait_bound.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using exchange::RecordFields;

const QString kSep = QStringLiteral("】★【");

// A record with every field filled; field i holds "i" unless given.
RecordFields Record(std::initializer_list<std::pair<int, QString>> fields = {}) {
    RecordFields record;
    for (int i = 0; i < exchange::kRecordFields; ++i)
        record[i] = QString::number(i);
    // Label and memo are the two text fields, at places 2 and 19. The given fields are applied
    // last, so they win over these defaults.
    record[exchange::kFieldLBL] = QStringLiteral("标签");
    record[exchange::kFieldMem] = QString();
    for (const auto& [index, text] : fields)
        record[index] = text;
    return record;
}

QString Header(const QString& name = QStringLiteral("进账单")) {
    // Both lines end in CR LF, so a record can be appended directly; a test for a file of two
    // lines cuts the final pair off again.
    return QStringLiteral("<KorvaneTessarin格式专用>\r\n") + name + QStringLiteral("\r\n");
}

QString Line(int fieldCount, const QString& first = QStringLiteral("5")) {
    // `first` is the identity and field i holds "i" after it. A 23-field line thus has kind 1 and
    // memo "19", the values many cases below rely on.
    QStringList fields{first};
    for (int i = 1; i < fieldCount; ++i)
        fields << QString::number(i);
    return fields.join(kSep);
}

// The line with one field replaced.
QString WithField(const QString& line, int field, const QString& text) {
    // The field must exist in the line. Text with CR LF in it is allowed and then spreads the
    // record over two lines.
    QStringList fields = line.split(kSep);
    fields[field] = text;
    return fields.join(kSep);
}

// A `WholeFormatRow` as the writer makes it: page 210 x 99 mm, offsets
// 10 and -2, saved on a screen 19,200 twips wide, the other columns empty.
QString WholeRow(int id) {
    // Starts from 23 empty strings, so columns not set below stay empty but keep their separators.
    QStringList fields(exchange::kRecordFields);
    fields[exchange::kFieldID] = QString::number(id);
    // The identity does not make a row the whole format's: a plain line with identity 1 is read as
    // an ordinary record, while a second row built here with identity 3 is refused.
    fields[exchange::kFieldLBL] = QStringLiteral("【§单据整体格式参数§】");
    fields[exchange::kFieldX] = "10";
    fields[exchange::kFieldY] = "-2";
    fields[exchange::kFieldW] = "210";
    fields[exchange::kFieldH] = "99";
    fields[exchange::kFieldColor] = "19200";
    fields[exchange::kFieldMem] = QStringLiteral("选项");
    return fields.join(kSep);
}

// What iconv makes of the bytes as code page 936: the judge of the writer.
QString IconvFromCp936(const QString& path) {
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP936"), QStringLiteral("-t"),
                                          QStringLiteral("UTF-8"), path});
    // The wait is bounded, and iconv's exit code is checked before its output is used, so bytes
    // that are not valid in the code page fail the test with iconv's own message.
    EXPECT_TRUE(testsupport::WaitEnded(iconv, QStringLiteral("iconv")));
    EXPECT_EQ(iconv.exitCode(), 0) << iconv.readAllStandardError().toStdString();
    return QString::fromUtf8(iconv.readAllStandardOutput());
}

TEST(FormatFileWriter, BytesOnDiskAreTheLayoutInCodePage936) {
    struct Case {
        const char* what;
        exchange::FormatFileContent content;
        QString expected;
    };
    // The other contents start as copies of this one, so each case differs from it only in its
    // records or custom contents.
    exchange::FormatFileContent plain{QStringLiteral("进账单"), {}, {}, {}};
    exchange::FormatFileContent lined = plain;
    lined.records = {Record({{exchange::kFieldLBL, QStringLiteral("甲\r\n乙")},
                             {exchange::kFieldMem, QStringLiteral("一\r\n二\r三\n")}})};
    exchange::FormatFileContent custom = plain;
    custom.records = {Record()};
    custom.customs = {{QStringLiteral("自定义类型124"), QStringLiteral("甲;乙;丙")},
                      {QStringLiteral("自定义类型125"), QString()}};
    const RecordFields plainRecord = Record();
    // Joins the fields without the writer's help, so the expectation does not depend on the code
    // under test.
    const QString recordLine = QStringList(plainRecord.begin(), plainRecord.end()).join(kSep);
    const Case cases[] = {
        {"no rows, no custom contents: the section line ends the file", plain,
         Header() + QStringLiteral("[自定义内容]")},
        {"CR LF in label and memo replaced, lone CR and LF kept", lined,
         Header() + QStringList{"0", "1", "甲‖‖‖乙", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                                "16", "17", "18", "一♂♂二\r三\n", "20", "21", "22"}
                        .join(kSep) +
             QStringLiteral("\r\n[自定义内容]")},
        {"custom contents one a line, the last without CR LF", custom,
         Header() + recordLine + QStringLiteral("\r\n[自定义内容]\r\n自定义类型124=[甲;乙;丙][END]\r\n自定义类型125=[][END]")},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("f.kpx"));
        // The same path is used for all cases, so each write must replace the file before it. A
        // result of 1 is the success the test insists on before reading the file back.
        ASSERT_EQ(exchange::WriteTextFile(exchange::ComposeFormatFile(c.content), path), 1) << c.what;
        EXPECT_EQ(IconvFromCp936(path), c.expected) << c.what;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The text is in code page 936, so the file must start with the marker line itself and not
        // with a UTF-8 byte order mark.
        EXPECT_FALSE(file.readAll().startsWith("\xEF\xBB\xBF")) << c.what;
    }
}

TEST(FormatFileWriter, RefusesWhatCouldNotComeBackAsItWent) {
    struct Case {
        const char* what;
        RecordFields record;
        exchange::CustomContent custom;
        bool refused;
    };
    // A harmless partner for the record cases, so that a refusal there can come only from the
    // record; the custom cases use a plain record in the same way.
    const exchange::CustomContent fine{QStringLiteral("自定义类型1"), QStringLiteral("a;b")};
    const Case cases[] = {
        {"plain", Record(), fine, false},
        {"separator in a label", Record({{exchange::kFieldLBL, QStringLiteral("a】★【b")}}), fine, true},
        {"separator in a memo", Record({{exchange::kFieldMem, QStringLiteral("】★【")}}), fine, true},
        {"line break in a font name", Record({{exchange::kFieldFName, QStringLiteral("宋\r\n体")}}), fine, true},
        {"field over 65,535 characters", Record({{exchange::kFieldMem, QString(65536, u'x')}}), fine, true},
        {"field of 65,535 characters", Record({{exchange::kFieldMem, QString(65535, u'x')}}), fine, false},
        {"custom value with =[", Record(), {QStringLiteral("自定义类型1"), QStringLiteral("a=[b")}, true},
        {"custom value with ][END]", Record(), {QStringLiteral("自定义类型1"), QStringLiteral("a][END]")}, true},
        {"custom key with =[", Record(), {QStringLiteral("自定义类型1=["), QStringLiteral("a")}, true},
        {"NUL in a label", Record({{exchange::kFieldLBL, QStringLiteral("户") + QChar(0) + QStringLiteral("名")}}), fine, true},
        {"escape in a font name", Record({{exchange::kFieldFName, QStringLiteral("宋\x1B体")}}), fine, true},
        {"tab and line break in a label", Record({{exchange::kFieldLBL, QStringLiteral("户\t名\r\n二")}}), fine, false},
    };
    for (const Case& c : cases) {
        // Either check may refuse; an empty text from both means the content can be written.
        const bool refused = !exchange::RecordRefusal(c.record).isEmpty() || !exchange::CustomRefusal(c.custom).isEmpty();
        EXPECT_EQ(refused, c.refused) << c.what;
    }
}

TEST(FormatFileReader, FieldReadings) {
    struct Case {
        QString field;
        double number;
        bool yes;
    };
    // A number is read from the start of the text, so "3abc" gives 3, and text without one gives
    // 0. A yes is the word true in these spellings; the numbers 1 and -1 do not count as yes.
    const Case cases[] = {
        {"12.5", 12.5, false}, {"", 0, false},      {"3abc", 3, false},   {"-37", -37, false}, {"1E-05", 1e-05, false},
        {"TRUE", 0, true},     {"True", 0, true},   {"true", 0, true},    {"1", 1, false},     {"-1", -1, false},
        {"-7.1", -7.1, false},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(exchange::FieldNumber(c.field), c.number) << c.field.toStdString();
        EXPECT_EQ(exchange::FieldBool(c.field), c.yes) << c.field.toStdString();
    }
    EXPECT_EQ(exchange::FieldLabel(QStringLiteral("a‖‖‖b")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(exchange::FieldMemo(QStringLiteral("a♂♂b")), QStringLiteral("a\r\nb"));
}

TEST(FormatFileReader, AcceptedFiles) {
    struct Case {
        const char* what;
        QString text;
        int records;
        QStringList customs;  // "key=value"
        QString lastMem;      // the memo of the last record
    };
    const QString section = QStringLiteral("\r\n[自定义内容]");
    // Replaces the memo "19" with text holding a CR LF, so one record covers two lines of the
    // file. The separator in the search text keeps the match to that one field.
    const QString memoBroken = Line(23).replace(QStringLiteral("19") + kSep, QStringLiteral("上\r\n下") + kSep);
    // The box limit is the box arrays': 999 of each of the five kinds.
    QString fullKinds = Header() + WholeRow(1) + "\r\n";
    for (int i = 0; i < 5 * 999; ++i)
        fullKinds += WithField(Line(23, QString::number(i + 2)), exchange::kFieldClas, QString::number(i % 5)) + "\r\n";
    fullKinds += QStringLiteral("[自定义内容]");
    // Lines too short to be a record belong to the one above, which covers blank lines and broken
    // memos. A record may lack its last two fields, so 21 are enough. In the custom contents a
    // list may run over several lines and loses the breaks, so "甲;\r\n乙" gives "甲;乙", while an
    // entry whose value holds "=[" is dropped without failing the file.
    const Case cases[] = {
        {"23 fields", Header() + Line(23) + section, 1, {}, "19"},
        {"21 fields: SumID1 and RCtl1 missing", Header() + Line(21) + section, 1, {}, "19"},
        {"a blank line between records joins the one before it", Header() + Line(23) + "\r\n\r\n" + Line(23) + section, 2, {},
         "19"},
        {"a memo broken by CR LF is rejoined with it", Header() + Line(23) + "\r\n" + memoBroken + section, 2, {},
         "上\r\n下"},
        {"custom list spread over lines comes as one", Header() + Line(23) + section + "\r\n自定义类型1=[甲;\r\n乙][END]", 1,
         {"自定义类型1=甲;乙"}, "19"},
        {"a value holding =[ is passed over", Header() + Line(23) + section + "\r\n自定义类型1=[a=[b][END]\r\n自定义类型2=[c][END]",
         1, {"自定义类型2=c"}, "19"},
        {"no WholeFormatRow", Header() + Line(23, "1") + section, 1, {}, "19"},
        {"999 boxes of each kind and the whole format", fullKinds, 5 * 999 + 1, {}, "19"},
        {"a tab in a label and a memo", Header() + WithField(WithField(Line(23), exchange::kFieldLBL, "户\t名"), exchange::kFieldMem, "a\tb") + section,
         1, {}, "a\tb"},
    };
    for (const Case& c : cases) {
        const exchange::ReadResult read = exchange::ReadFormatFile(c.text);
        // Fatal, because the lines below look into the content, which a refused file does not
        // have.
        ASSERT_TRUE(read.content) << c.what << ": " << read.fault.reason.toStdString();
        EXPECT_EQ(int(read.content->records.size()), c.records) << c.what;
        QStringList customs;
        for (const auto& custom : read.content->customs)
            customs << custom.key + "=" + custom.value;
        EXPECT_EQ(customs, c.customs) << c.what;
        EXPECT_EQ(read.content->records.back()[exchange::kFieldMem], c.lastMem) << c.what;
    }
}

TEST(FormatFileReader, RefusedFilesNameTheLine) {
    struct Case {
        const char* what;
        QString text;
        int line;
        // Tells a file that is not a format file at all from one that is, but is damaged.
        bool notOurs;
    };
    const QString section = QStringLiteral("\r\n[自定义内容]");
    QString manyBoxes = Header();
    for (int i = 0; i < 1000; ++i)
        manyBoxes += Line(23, QString::number(i + 1)).replace(kSep + "1" + kSep, kSep + "2" + kSep) + "\r\n";
    manyBoxes += QStringLiteral("[自定义内容]");
    const Case cases[] = {
        {"another marker", QStringLiteral("<别的文件>\r\n名\r\n") + Line(23) + section, 1, true},
        {"two lines", Header().chopped(2), 1, true},
        {"marker, name and section only", Header() + QStringLiteral("[自定义内容]"), 3, false},
        {"cut off before the section", Header() + Line(23) + "\r\n" + Line(23), 4, false},
        {"cut off inside the custom contents", Header() + Line(23) + section + "\r\n自定义类型1=[甲][END]\r\n自定义类型2=[乙", 6,
         false},
        {"text after the last ][END]", Header() + Line(23) + section + "\r\n自定义类型1=[甲][END]x", 5, false},
        {"first record too short", Header() + Line(20) + "\r\n" + Line(23) + section, 3, false},
        {"too many fields", Header() + Line(24) + section, 3, false},
        {"a field over 65,535 characters", Header() + Line(23).replace(kSep + "11" + kSep, kSep + QString(65536, u'x') + kSep) + section, 3,
         false},
        {"1,000 boxes of one kind", manyBoxes, 1002, false},
        {"a second whole-format row", Header() + WholeRow(1) + "\r\n" + Line(23) + "\r\n" + WholeRow(3) + section, 5, false},
        {"more lines than any format has", Header() + Line(23) + QStringLiteral("\r\n").repeated(exchange::kMaxFormatFileLines) + section,
         exchange::kMaxFormatFileLines + 1, false},
        {"too many fields after rejoining", Header() + Line(23) + "\r\n" + Line(10) + section, 3, false},
        {"a NUL in a label", Header() + Line(23) + "\r\n" + WithField(Line(23), exchange::kFieldLBL, QStringLiteral("户") + QChar(0) + "名") + section,
         4, false},
        {"an escape in a font name", Header() + WithField(Line(23), exchange::kFieldFName, "宋\x1B体") + section, 3, false},
        {"a DEL in a memo", Header() + WithField(Line(23), exchange::kFieldMem, "a\x7F") + section, 3, false},
        {"a C1 control in a number", Header() + WithField(Line(23), exchange::kFieldX, QStringLiteral("1\u0085")) + section, 3, false},
    };
    for (const Case& c : cases) {
        const exchange::ReadResult read = exchange::ReadFormatFile(c.text);
        EXPECT_FALSE(read.content) << c.what;
        // The reason is printed with a wrong line number, since it tells which check fired instead
        // of the expected one.
        EXPECT_EQ(read.fault.line, c.line) << c.what << ": " << read.fault.reason.toStdString();
        EXPECT_EQ(read.fault.notOurs, c.notOurs) << c.what;
    }
}

}  // namespace

namespace {

// A record of each kind can hold only numbers the program itself makes;
// any other is refused at its line, naming the column.
TEST(FormatFileReader, NumbersTheProgramCannotMakeAreRefused) {
    struct Case {
        const char* what;
        bool whole;  // changes the whole-format row (line 3) instead of the box (line 4)
        int field;
        QString text;
        QString column;  // "" when the number is one the program makes
    };
    using namespace exchange;
    // Some columns pack two values into one number. The spacing column adds 1000 for right-aligned
    // and 2000 for centred and takes its sign from the spacing: 2003.5 is 3.5 centred, -1001.5 is
    // -1.5 right-aligned, and 3000.5 fits no alignment. In a sum link a fraction marks negation,
    // so -7.1 and 7.5 pass, while 0.1 has no box left once the fraction is gone. Limits are tested
    // close to the edge, such as colour 16777215 against 16777216.
    const Case cases[] = {
        {"kind 5", false, kFieldClas, "5", "Clas"},
        {"kind -1", false, kFieldClas, "-1", "Clas"},
        {"kind 2.5", false, kFieldClas, "2.5", "Clas"},
        {"kind 1e20", false, kFieldClas, "1e20", "Clas"},
        {"kind 1e20 on the whole-format row", true, kFieldClas, "1e20", "Clas"},
        {"kind 4", false, kFieldClas, "4", ""},
        {"label side 4", false, kFieldDir, "4", "Dir"},
        {"label side 3", false, kFieldDir, "3", ""},
        {"position 1e308", false, kFieldX, "1e308", "X"},
        {"position below the page", false, kFieldY, "-0.5", "Y"},
        {"position at the edge", false, kFieldY, "0", ""},
        {"width 100 m and more", false, kFieldW, "100000.001", "W"},
        {"width 20 m, from an older dialog", false, kFieldW, "20000", ""},
        {"height of nothing", false, kFieldH, "0", ""},
        {"character spacing -1e308", false, kFieldS, "-1e308", "S"},
        {"spacing 3.5 centred", false, kFieldL, "2003.5", ""},
        {"spacing -1.5 right-aligned", false, kFieldL, "-1001.5", ""},
        {"spacing beyond the three alignments", false, kFieldL, "3000.5", "L"},
        {"colour &HFFFFFF", false, kFieldColor, "16777215", ""},
        {"colour beyond &HFFFFFF", false, kFieldColor, "16777216", "Color"},
        {"negative colour", false, kFieldColor, "-1", "Color"},
        {"colour with a fraction", false, kFieldColor, "255.5", "Color"},
        {"font size 1e308", false, kFieldFSize, "1e308", "fSize"},
        {"data type 1e9", false, kFieldCash, "1e9", "Cash"},
        {"data type 114.05", false, kFieldCash, "114.05", ""},
        {"relation link -37", false, kFieldRCtl, "-37", ""},
        {"relation link with a fraction", false, kFieldRCtl, "37.5", "RCtl"},
        {"relation link 1e20", false, kFieldRCtl1, "1e20", "RCtl1"},
        {"sum link marked for negation", false, kFieldSumID, "-7.1", ""},
        {"sum link 7.5: a typed fraction marks negation as 0.1 does", false, kFieldSumID, "7.5", ""},
        {"sum link beyond the largest identity", false, kFieldSumID, "100000000000000.1", "SumID"},
        {"sum link 0.1: no box", false, kFieldSumID1, "0.1", "SumID1"},
        {"page 1e308 mm", true, kFieldW, "1e308", "W"},
        {"page more than 20 times as high as wide", true, kFieldH, "4201", "H"},
        {"page with no height", true, kFieldH, "", "H"},
        {"page 20 times as wide as high", true, kFieldW, "1980", ""},
        {"print offset -1e308", true, kFieldY, "-1e308", "Y"},
        {"screen width 1e20", true, kFieldColor, "1e20", "Color"},
        // The columns the whole-format row does not use are not judged.
        {"whole-format row's unused data type", true, kFieldCash, "1e9", ""},
        // What Val would read as another number is no number at all, in
        // any column: "1.#INF" would be stored as 1, "inf" as 0.
        {"font size 1.#INF", false, kFieldFSize, "1.#INF", "fSize"},
        {"position inf", false, kFieldX, "inf", "X"},
        {"colour -1.#IND", false, kFieldColor, "-1.#IND", "Color"},
        {"relation link nan", false, kFieldRCtl, "nan", "RCtl"},
        {"kind 1.#INF", false, kFieldClas, "1.#INF", "Clas"},
        {"a number past the largest double", false, kFieldSumID, "1e400", "SumID"},
        {"a number with text after it", false, kFieldS, "3abc", "S"},
        {"page inf", true, kFieldW, "inf", "W"},
        {"whole-format row's unused font size 1.#INF", true, kFieldFSize, "1.#INF", "fSize"},
        {"a writer's identity 1.#INF", false, kFieldID, "1.#INF", "ID"},
        {"blanks around a number", false, kFieldFSize, " 12 ", ""},
    };
    for (const Case& c : cases) {
        // A fresh page of 210 x 99 for each case. Neither side may exceed 20 times the other: 20 x
        // 210 = 4200 makes a height of 4201 too much, and 20 x 99 = 1980 is still a good width. An
        // empty height counts as none and is refused.
        QString whole = WholeRow(1);
        // Unchanged, this box passes all checks, so a refusal can come only from the one field the
        // case replaces.
        QString box = Line(23, "2");
        (c.whole ? whole : box) = WithField(c.whole ? whole : box, c.field, c.text);
        const ReadResult read = ReadFormatFile(Header() + whole + "\r\n" + box + QStringLiteral("\r\n[自定义内容]"));
        // No column named means the number is acceptable, so the checks on the refusal are
        // skipped.
        if (c.column.isEmpty()) {
            EXPECT_TRUE(read.content) << c.what << ": " << read.fault.reason.toStdString();
            continue;
        }
        EXPECT_FALSE(read.content) << c.what;
        EXPECT_EQ(read.fault.line, c.whole ? 3 : 4) << c.what;
        // The reason has to name the column, so that a refusal for some other cause does not pass
        // for the right one.
        EXPECT_TRUE(read.fault.reason.contains(QStringLiteral("字段") + c.column)) << c.what << ": " << read.fault.reason.toStdString();
    }
}

// A line keeps its end points, which a drag may take off the page.
TEST(FormatFileReader, LineEndsMayLeaveThePage) {
    // Kind 3 is the line. Its fourth value of -0.5 passes here, although a box of kind 1 is
    // refused for a height of 0 or a position below 0.
    QString line = WithField(Line(23, "2"), exchange::kFieldClas, "3");
    line = WithField(WithField(line, exchange::kFieldX, "-20"), exchange::kFieldH, "-0.5");
    EXPECT_TRUE(exchange::ReadFormatFile(Header() + line + QStringLiteral("\r\n[自定义内容]")).content);
    // Leaving the page has its bounds too: an end point at -100000.5 is too far out.
    line = WithField(line, exchange::kFieldW, "-100000.5");
    EXPECT_FALSE(exchange::ReadFormatFile(Header() + line + QStringLiteral("\r\n[自定义内容]")).content);
}

// Short and empty lines are glued to the record above them in one pass:
// these files took minutes when every line re-copied the growing record.
TEST(FormatFileReader, ManyShortLinesAreReadInOnePass) {
    struct Case {
        const char* what;
        QString text;
        int line;  // of the refusal; 0: accepted
    };
    const QString section = QStringLiteral("\r\n[自定义内容]");
    // Just under the line limit: all of it rejoined into the first record.
    const QString emptyLines = QStringLiteral("\r\n").repeated(exchange::kMaxFormatFileLines - 10);
    const QString shortLines = QStringLiteral("\r\nx").repeated(exchange::kMaxFormatFileLines - 10);
    // Each record broken inside its colour into a head of 11 fields and a
    // tail of 13: the tail is glued to the head, which only with it is a
    // record.
    QString halves = Header();
    // The 999 records are all of kind 1, as many as one kind may have.
    for (int i = 0; i < 999; ++i) {
        QStringList fields = Line(23, QString::number(i + 1)).split(kSep);
        // The head holds fields 0 to 10 and the tail 10 to 22, so field 10 stands on both sides of
        // the break. Glued together, 11 and 13 fields make 23, and field 10 reads "10\r\n10".
        halves += fields.mid(0, 11).join(kSep) + "\r\n" + fields.mid(10).join(kSep) + "\r\n";
    }
    halves += QStringLiteral("[自定义内容]");
    const Case cases[] = {
        {"1 MB of empty lines", Header() + Line(23) + QStringLiteral("\r\n").repeated(512 * 1024) + section,
         exchange::kMaxFormatFileLines + 1},
        {"empty lines up to the limit", Header() + Line(23) + emptyLines + section, 3},
        {"lines of one letter up to the limit", Header() + Line(23) + shortLines + section, 3},
        {"999 records each broken in two", halves, 0},
    };
    for (const Case& c : cases) {
        const exchange::ReadResult read = exchange::ReadFormatFile(c.text);
        // An accepted file leaves the fault's line at 0, so one comparison serves both outcomes.
        EXPECT_EQ(read.fault.line, c.line) << c.what << ": " << read.fault.reason.toStdString();
        if (c.line == 0) {
            ASSERT_TRUE(read.content) << c.what;
            EXPECT_EQ(read.content->records.size(), 999u) << c.what;
            // The CR LF between the two tens shows that gluing puts back the break that split the
            // record.
            EXPECT_EQ(read.content->records.back()[10], QStringLiteral("10\r\n10")) << c.what;
        }
    }
}

}  // namespace
