// Files that are not whole, not ours, too big, in another code page, or
// named so that the store or the picture file could not take the name:
// each is refused or asked about, and a refusal or a cancel changes
// nothing: the sqlite3 shell's dump, the stored tree and the files outside
// `Temp` stay as they were.
#include "exchange_fixture.h"

#include "exchange/format_file.h"
#include "exchange/format_import.h"
#include "store/format_params.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using exchangetest::ExchangeTest;

// Joins the fields of a box record. The refusal test also splits on it, and uses it to pin a
// replacement to one field.
const QString kSep = QStringLiteral("】★【");

// One box record of 23 fields: 0 is the ID, 1 the kind, 2 the label, 11 the font name, and the
// rest are "1". As so many fields share that value, the cases below reach a single one by its
// index after a split (6 is the width) or by its neighbour, as with the font size that follows
// "宋体".
QString Record(int id, int clas = 0, const QString& lbl = QStringLiteral("金额")) {
    QStringList fields{QString::number(id), QString::number(clas), lbl};
    for (int i = 3; i < 23; ++i)
        fields << (i == 11 ? QStringLiteral("宋体") : QStringLiteral("1"));
    return fields.join(kSep);
}

QString Header(const QString& name = QStringLiteral("单据")) {
    return QStringLiteral("<KorvaneTessarin格式专用>\r\n") + name + QStringLiteral("\r\n");
}

// Content the import takes under a good name, as PatternCharactersMatchOnlyThemselves shows: two
// boxes and one custom type. A case built on it is therefore refused for what the case changes,
// not for its boxes.
QString WholeFile(const QString& name = QStringLiteral("单据")) {
    return Header(name) + Record(1) + "\r\n" + Record(2) + QStringLiteral("\r\n[自定义内容]\r\n自定义类型1=[甲;乙][END]");
}

// A fixture that cannot be opened fails the test without stopping it and yields no bytes, which
// WriteCase reads as "encode text instead".
QByteArray CorpusFile(const QString& name) {
    QFile file(QStringLiteral(FORMAT_FILE_CORPUS "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// One import that must change nothing. WriteCase looks at sparseSize first, then bytes, then text,
// so a case fills just one of them. With both flags false the message must still name the file,
// but needs no line.
struct HostileCase {
    const char* what;
    QString fileName;       // in the test folder
    QByteArray bytes;       // written as they are; empty: the GBK of text
    QString text;
    qint64 sparseSize = 0;  // a file this big made instead
    QString message;        // the start of the one message shown ("" for none)
    bool namesFileAndLine;  // the message names the file and "第<n>行"
    bool prompted;          // the name prompt was shown (and cancelled)
};

class HostileImportTest : public ExchangeTest {
protected:
    // The stored format AXB gives the taken-name case something to collide with, and the pattern
    // test a neighbour whose custom contents could be lost.
    void SetUp() override {
        ExchangeTest::SetUp();
        ASSERT_TRUE(store::WriteWholeFormatRow(QStringLiteral("AXB"), {210, 99, 10, 10}, 19200, QString()));
        store::SetParam(QStringLiteral("AXB=>自定义类型1"), QStringLiteral("x;y"));
    }

    // The QFile is local, so leaving the function closes and flushes it before the import opens
    // the path.
    QString WriteCase(const HostileCase& c) {
        const QString path = FilePath(c.fileName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << c.what;
        // Setting the length alone makes the file of 16,777,217 bytes, one over 16 MiB, without
        // building its content in memory.
        if (c.sparseSize > 0)
            file.resize(c.sparseSize);
        else
            file.write(c.bytes.isEmpty() ? platform_gbk(c.text) : c.bytes);
        return path;
    }
    // Defined further down, once text_codec.h has declared EncodeCp936.
    static QByteArray platform_gbk(const QString& text);
};

}  // namespace

#include "platform/text/text_codec.h"

namespace {

QByteArray HostileImportTest::platform_gbk(const QString& text) { return platform::EncodeCp936(text).bytes; }

TEST_F(HostileImportTest, RefusedOrCancelledChangesNothing) {
    // IDs 1 to 1000, all of kind 3: one more than the 999 boxes of a kind that a format may hold.
    // Each record ends its own line, so the section line can follow directly.
    QString manyBoxes = Header();
    for (int i = 1; i <= 1000; ++i)
        manyBoxes += Record(i, 3) + "\r\n";
    manyBoxes += QStringLiteral("[自定义内容]");
    // The font name becomes 65,536 characters long, one over the limit of a field.
    QString longField = Record(1);
    longField.replace(QStringLiteral("宋体"), QString(65536, u'体'));
    // A whole-format row is a box record with the reserved label in field 2. The order matters:
    // wholeRow is joined while the width in field 6 is still "1", and only then is the same list
    // reused for the two bad widths.
    QStringList whole = Record(1).split(kSep);
    whole[2] = store::kWholeFormatLabel;
    const QString wholeRow = whole.join(kSep);
    whole[6] = QStringLiteral("1e308");
    const QString pageOfHugeWidth = whole.join(kSep);
    whole[6] = QStringLiteral("inf");
    const QString pageOfInfWidth = whole.join(kSep);
    const QByteArray badByte = platform::EncodeCp936(Header() + Record(1)).bytes + "\xFF\xFF" +
                               platform::EncodeCp936(QStringLiteral("\r\n[自定义内容]")).bytes;
    // The name cases carry whole content, so only the name can be the reason. Names with "\" or
    // "|" need a file system that allows them, as on Linux. The 1.#INF replacement includes the
    // font name, because "1" alone would match nearly every field.
    const HostileCase cases[] = {
        {"no section after the records", "a.kpx", {}, Header() + Record(1) + "\r\n" + Record(2), 0, "格式文件有错！", true, false},
        {"text after the last ][END]", "b.kpx", {}, WholeFile() + "\r\n自定义类型2=[丙", 0, "格式文件有错！", true, false},
        {"a byte no code page 936 text has", "c.kpx", badByte, {}, 0, "文件：“", true, false},
        {"UTF-8 text", "d.kpx", WholeFile().toUtf8(), {}, 0, "文件：“", true, false},
        {"over 16 MiB", "e.kpx", {}, {}, 16 * 1024 * 1024 + 1, "文件：“", false, false},
        {"a field over 65,535 characters", "f.kpx", {}, Header() + longField + "\r\n[自定义内容]", 0, "格式文件有错！", true, false},
        {"1,000 lines", "g.kpx", {}, manyBoxes, 0, "格式文件有错！", true, false},
        {"marker only, name and section", "h.kpx", {}, Header() + "[自定义内容]", 0, "格式文件有错！", true, false},
        {"another marker", "i.kpx", {}, QStringLiteral("<别的>\r\n") + WholeFile().section("\r\n", 1), 0, "无法识别此文件", false, false},
        {"name with '", "A'B.kpx", {}, WholeFile(), 0, store::kNameCharsRefused, false, true},
        {"name with \\", "A\\B.kpx", {}, WholeFile(), 0, store::kNameCharsRefused, false, true},
        {"name with |", "A|B.kpx", {}, WholeFile(), 0, store::kNameCharsRefused, false, true},
        {"no file name: line 2 holding a path", ".kpx", {}, WholeFile("../../etc/x"), 0, store::kNameCharsRefused, false, true},
        {"no file name: line 2 too long for a picture file", ".kpx", {}, WholeFile(QString(90, u'长')), 0, "格式名称太长", false, true},
        {"name taken, prompt cancelled", "AXB.kpx", {}, WholeFile(), 0, "", false, true},
        {"a kind far beyond the five", "j.kpx", {}, Header() + Record(1, 0) + "\r\n" + Record(2, 100004) + "\r\n[自定义内容]", 0,
         "格式文件有错！", true, false},
        {"a page of 1e308 mm", "k.kpx", {}, Header() + pageOfHugeWidth + "\r\n" + Record(2) + "\r\n[自定义内容]", 0,
         "格式文件有错！", true, false},
        {"a font size of 1.#INF, which Val reads as 1", "o.kpx", {},
         Header() + Record(1).replace(kSep + "宋体" + kSep + "1", kSep + "宋体" + kSep + "1.#INF") + "\r\n[自定义内容]", 0,
         "格式文件有错！", true, false},
        {"a page of inf mm", "p.kpx", {}, Header() + pageOfInfWidth + "\r\n" + Record(2) + "\r\n[自定义内容]", 0,
         "格式文件有错！", true, false},
        {"two whole-format rows", "l.kpx", {}, Header() + wholeRow + "\r\n" + Record(2) + "\r\n" + wholeRow + "\r\n[自定义内容]", 0,
         "格式文件有错！", true, false},
        {"1 MB of empty lines", "m.kpx", {}, Header() + Record(1) + QStringLiteral("\r\n").repeated(512 * 1024) + "[自定义内容]", 0,
         "格式文件有错！", true, false},
        {"a name of dots alone", "...kpx", {}, WholeFile(), 0, store::kNameCharsRefused, false, true},
        {"a NUL in a label (the fuzz corpus's fixture)", "n.kpx", CorpusFile(QStringLiteral("nul-label.kpx")), {}, 0,
         "格式文件有错！", true, false},
    };
    const QString temp = platform::ProgramFolder() + QStringLiteral("/Temp");
    for (const HostileCase& c : cases) {
        const QString path = WriteCase(c);
        // The snapshots are taken after the case's file is written, so that file belongs to the
        // expected state and must survive the refusal too.
        const QString dump = dbtest::Shell(QStringLiteral(".dump"));
        const QStringList programFiles = exchangetest::FilesUnder(platform::ProgramFolder(), temp);
        const QStringList testFiles = exchangetest::FilesUnder(dir.path(), QString());
        // The prompts outlive a turn of the loop; without this the count below would include those
        // of earlier cases.
        prompts.clear();
        dbtest::MessageLog messages;
        const exchange::ImportOutcome outcome = exchange::ImportFormatFile(path);
        EXPECT_FALSE(outcome.imported) << c.what;
        if (QString(c.message).isEmpty()) {
            EXPECT_TRUE(messages.Texts().isEmpty()) << c.what;
        } else {
            // Fatal because the next line takes the first message. A wrong count ends the whole
            // test, and the cases after it do not run.
            ASSERT_EQ(messages.Texts().size(), 1) << c.what << ": " << messages.Texts().join(" / ").toStdString();
            const QString shown = messages.Texts()[0];
            EXPECT_TRUE(shown.startsWith(c.message) || shown.contains(c.message)) << c.what << ": " << shown.toStdString();
            if (c.namesFileAndLine) {
                EXPECT_TRUE(shown.contains(path)) << c.what << ": " << shown.toStdString();
                EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("第\\d+行")))) << c.what << ": " << shown.toStdString();
            } else if (!c.prompted) {
                // A message that follows a prompt is about the name, so it need not give the path.
                EXPECT_TRUE(shown.contains(path)) << c.what << ": " << shown.toStdString();
            }
        }
        EXPECT_EQ(prompts.size(), c.prompted ? 1 : 0) << c.what;
        EXPECT_EQ(dbtest::Shell(QStringLiteral(".dump")), dump) << c.what;
        EXPECT_EQ(exchangetest::FilesUnder(platform::ProgramFolder(), temp), programFiles) << c.what;
        EXPECT_EQ(exchangetest::FilesUnder(dir.path(), QString()), testFiles) << c.what;
        QFile::remove(path);
    }
}

// "%" and "_" are plain characters of a name: formats named like a pattern
// that matches "AXB" leave AXB's custom contents alone.
TEST_F(HostileImportTest, PatternCharactersMatchOnlyThemselves) {
    for (const QString& name : {QStringLiteral("A_B"), QStringLiteral("A%B")}) {
        const QString path = FilePath(name + ".kpx");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(platform::EncodeCp936(WholeFile()).bytes);
        file.close();
        dbtest::MessageLog messages;
        const exchange::ImportOutcome outcome = exchange::ImportFormatFile(path);
        EXPECT_TRUE(outcome.imported) << name.toStdString() << messages.Texts().join('/').toStdString();
        EXPECT_EQ(outcome.name, name);
    }
    // Here "%" is meant as a wildcard and gathers the custom contents of all three formats. Each
    // import brings 甲;乙, while AXB must keep the x;y from SetUp; clearing old contents by an
    // unescaped LIKE pattern would have removed that row.
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Var, Con FROM 参数 WHERE Var LIKE 'A%=>%' ORDER BY Var;")),
              QStringLiteral("A%B=>自定义类型1|甲;乙\nA_B=>自定义类型1|甲;乙\nAXB=>自定义类型1|x;y"));
}

}  // namespace
