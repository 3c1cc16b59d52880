// A format exported and imported under a new name comes back whole: every
// row with its links on the new rows, its custom contents, its picture and
// its node in the stored tree. The sqlite3 shell and cmp judge.
#include "exchange_fixture.h"

#include "boxes/back_picture.h"
#include "exchange/format_export.h"
#include "exchange/format_file.h"
#include "exchange/format_import.h"
#include "platform/tell/common_dialog.h"
#include "store/format_params.h"
#include "support/fresh_dirs.h"

#include <QImage>
#include <QProcess>

namespace {

using exchangetest::ExchangeTest;

const QString kSource = QStringLiteral("进账单");

qint64 AddRow(int clas, const QString& lbl, const QString& mem, double x, bool bold) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, fBold, "
                                     "fItalic, fUnderline, fStrikethru, Clas, Cash, RCtl, SumID, SumID1, RCtl1, Mem) "
                                     "VALUES(?, ?, 2, ?, 7.25, 40, 8, -0.5, 1002.5, 255, '宋体', 10.5, ?, 0, 1, 0, ?, "
                                     "124, 0, 0, 0, 0, ?)"),
                      {kSource, lbl, x, bold, clas, mem});
    return store::OpenRs(QStringLiteral("SELECT MAX(ID) FROM Fmt")).Field(0).toLongLong();
}

void SetLinks(qint64 id, double rctl, double sumId, double sumId1, double rctl1) {
    store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET RCtl=?, SumID=?, SumID1=?, RCtl1=? WHERE ID=?"),
                      {rctl, sumId, sumId1, rctl1, id});
}

// A format with a box of every kind, line breaks in label and memo, links
// of every form: to a row (-id, id), the add-negated mark (-(id + 0.1)) and
// one to no row of the format.
void WriteSourceFormat() {
    ASSERT_TRUE(store::WriteWholeFormatRow(kSource, {210, 99, 10, 12}, 19200, QStringLiteral("选项")));
    const qint64 text = AddRow(0, QStringLiteral("金额"), QString(), 10, true);
    const qint64 fixed = AddRow(0, QString(), QStringLiteral("第一行\r\n第二行"), 20, false);
    const qint64 check = AddRow(1, QStringLiteral("甲\r\n乙"), QString(), 30, false);
    AddRow(2, QStringLiteral("图片"), QString(), 40, false);
    AddRow(3, QStringLiteral("线"), QString(), 50, false);
    const qint64 label = AddRow(4, QStringLiteral("标签"), QString(), 60.125, false);
    SetLinks(text, -double(check), double(fixed), -(double(label) + 0.1), 0);
    SetLinks(check, double(text), 0, double(text) + 0.1, -qint32(fixed));
    SetLinks(label, 987654, 0, 0, 0);
    store::SetParam(kSource + "=>自定义类型124", QStringLiteral("甲;乙;丙"));
    store::SetParam(kSource + "=>自定义类型31", QStringLiteral("yyyy年m月d日"));
    store::SetParam(kSource + "=>列宽", QStringLiteral("not a custom content"));
}

QString Customs(const QString& format) {
    return dbtest::Shell(QStringLiteral("SELECT substr(Var, %1), Con FROM 参数 WHERE substr(Var, 1, %2)='%3=>' "
                                        "AND Var LIKE '%自定义类型%' ORDER BY Var;")
                             .arg(format.size() + 3)
                             .arg(format.size() + 2)
                             .arg(format));
}

bool SameBytes(const QString& a, const QString& b) {
    return QProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), a, b}) == 0;
}

TEST_F(ExchangeTest, FormatComesBackWholeUnderANewName) {
    WriteSourceFormat();
    QImage picture(40, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(boxes::GetBackPicPath(kSource), "JPG"));

    dbtest::MessageLog messages;
    chosenFile = FilePath(QStringLiteral("新单据"));  // no extension typed
    const exchange::ExportOutcome exported = exchange::ExportFormatFile(kSource);
    EXPECT_EQ(exported.writtenPath, FilePath(QStringLiteral("新单据.kpx")));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("格式：“进账单”导出完成！")});
    ASSERT_TRUE(SameBytes(boxes::GetBackPicPath(kSource), FilePath(QStringLiteral("新单据.jpg"))));

    const exchange::ImportOutcome imported = exchange::ImportFormatFile(exported.writtenPath);
    ASSERT_TRUE(imported.imported) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(imported.name, QStringLiteral("新单据"));
    EXPECT_EQ(questions, QStringList{QStringLiteral("格式“新单据”导入成功,立即调用此格式？")});

    const QStringList source = dbtest::FmtRowsAsPlaces(kSource);
    EXPECT_EQ(source.size(), 7);
    EXPECT_EQ(dbtest::FmtRowsAsPlaces(QStringLiteral("新单据")), source);
    // The link to no row of the file keeps its value.
    EXPECT_TRUE(source.last().contains(QLatin1String("|987654.0|"))) << source.last().toStdString();
    EXPECT_EQ(Customs(QStringLiteral("新单据")), Customs(kSource));
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(*) FROM 参数 WHERE Var='新单据=>列宽';")), "0");
    EXPECT_TRUE(SameBytes(boxes::GetBackPicPath(QStringLiteral("新单据")), boxes::GetBackPicPath(kSource)));
    EXPECT_TRUE(dbtest::Shell(QStringLiteral("SELECT Con FROM 参数 WHERE Var='格式树';")).contains(QStringLiteral("新单据")));

    // The same file again: the name is taken, the user gives another, and
    // the second copy's links point at its own rows.
    nameAnswers = {QStringLiteral("新单据二")};
    const exchange::ImportOutcome again = exchange::ImportFormatFile(exported.writtenPath);
    ASSERT_TRUE(again.imported);
    EXPECT_EQ(prompts, QStringList{QStringLiteral("格式：“新单据”已存在，请另取格式名！")});
    EXPECT_EQ(dbtest::FmtRowsAsPlaces(QStringLiteral("新单据二")), source);
}

// "导出格式" offers the format's name in the documents folder, then in the
// folder of the last export: never in the program's hidden data folder.
TEST_F(ExchangeTest, ExportDialogOffersTheNameWhereTheUserLooks) {
    WriteSourceFormat();
    const QString documents = testsupport::MakeDocumentsFolder();
    platform::SharedCommonDialog().FileName.clear();
    QStringList offered;  // start folder | start name
    platform::SetCommonDialogChooser([&](platform::CommonDialog& d, platform::CommonDialogKind) {
        offered << platform::StartFolder(d) + "|" + d.FileName;
        d.FileName = chosenFile;
        return true;
    });
    dbtest::MessageLog messages;
    chosenFile = FilePath(QStringLiteral("一.kpx"));
    exchange::ExportFormatFile(kSource);
    exchange::ExportFormatFile(kSource);
    EXPECT_EQ(offered, (QStringList{documents + "|" + kSource, dir.path() + "|" + FilePath(kSource)}));
}

TEST_F(ExchangeTest, ExportTellsWhatWasWritten) {
    WriteSourceFormat();
    struct Case {
        const char* what;
        QString chosen;       // the path typed in the dialog
        bool blockTarget;     // a folder stands where the file should go
        bool blockFolder;     // a plain file stands where the folder should be
        QString expectedFile; // "" when nothing may be written
        QString message;
    };
    answerYes = true;  // replace what stands there
    const Case cases[] = {
        {"written where asked", "a.KPX", false, false, "a.KPX", "格式：“进账单”导出完成！"},
        {".kpx.txt gets .kpx", "b.kpx.txt", false, false, "b.kpx.txt.kpx", "格式：“进账单”导出完成！"},
        {"target blocked: the file under the retry name is named", "c.kpx", true, false, "c.kpx1",
         "格式：“进账单”导出完成！\r\n文件“%1”无法写入，已保存为：“%11”"},
        {"nothing written", "sub/d.kpx", false, true, "", "文件保存出错！"},
    };
    for (const Case& c : cases) {
        const QString path = FilePath(c.chosen);
        if (c.blockTarget) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        if (c.blockFolder) {
            QFile blocker(QFileInfo(path).path());
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        dbtest::MessageLog messages;
        chosenFile = path;
        const exchange::ExportOutcome outcome = exchange::ExportFormatFile(kSource);
        const QString expected = c.expectedFile.isEmpty() ? QString() : FilePath(c.expectedFile);
        EXPECT_EQ(outcome.writtenPath, expected) << c.what;
        EXPECT_EQ(messages.Texts(), QStringList{QString(c.message).replace("%1", path)}) << c.what;
        if (!expected.isEmpty()) {
            EXPECT_TRUE(exchange::ReadFormatFile(exchange::ReadTextFile(expected, false, 1 << 20).text).content) << c.what;
        }
    }
}

TEST_F(ExchangeTest, ExportRefusesWhatTheFileCannotCarry) {
    struct Case {
        const char* what;
        QString lbl;
        QString mem;
        QString customValue;
        QString names;  // what the message must name besides the format ("ID %1": the box)
    };
    const Case cases[] = {
        {"separator in a label", QStringLiteral("甲】★【乙"), {}, QStringLiteral("a"), "ID %1"},
        {"custom value with =[", QStringLiteral("甲"), {}, QStringLiteral("a=[b"), "自定义类型1"},
        {"custom value with ][END]", QStringLiteral("甲"), {}, QStringLiteral("a][END]"), "自定义类型1"},
        {"a character code page 936 lacks", QStringLiteral("甲\U0001F600"), {}, QStringLiteral("a"), "\U0001F600"},
        // Texts the reader would turn into something else.
        {"label break marker in a label", QStringLiteral("甲‖‖‖乙"), {}, QStringLiteral("a"), "ID %1"},
        {"a ‖ next to a line break in a label", QStringLiteral("甲‖‖\r\n乙"), {}, QStringLiteral("a"), "ID %1"},
        {"memo break marker in a memo", QStringLiteral("甲"), QStringLiteral("一♂♂二"), QStringLiteral("a"), "ID %1"},
        {"LF in a custom value", QStringLiteral("甲"), {}, QStringLiteral("a\nb"), "自定义类型1"},
        {"CR in a custom value", QStringLiteral("甲"), {}, QStringLiteral("a\rb"), "自定义类型1"},
        {"CR LF in a custom value", QStringLiteral("甲"), {}, QStringLiteral("a\r\nb"), "自定义类型1"},
    };
    for (const Case& c : cases) {
        dbtest::MakeFreshDatabase();
        ASSERT_TRUE(store::WriteWholeFormatRow(kSource, {210, 99, 10, 10}, 19200, QString()));
        const qint64 id = AddRow(0, c.lbl, c.mem, 10, false);
        store::SetParam(kSource + "=>自定义类型1", c.customValue);
        dbtest::MessageLog messages;
        chosenFile = FilePath(QStringLiteral("refused.kpx"));
        const exchange::ExportOutcome outcome = exchange::ExportFormatFile(kSource);
        EXPECT_TRUE(outcome.writtenPath.isEmpty()) << c.what;
        EXPECT_FALSE(QFile::exists(chosenFile)) << c.what;
        ASSERT_EQ(messages.Texts().size(), 1) << c.what;
        const QString shown = messages.Texts()[0];
        EXPECT_TRUE(shown.startsWith(QStringLiteral("格式：“进账单”不能导出："))) << c.what << ": " << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString(c.names).replace("%1", QString::number(id)))) << c.what << ": " << shown.toStdString();
    }
}

}  // namespace
