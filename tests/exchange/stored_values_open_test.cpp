// Values the sqlite3 shell writes where no dialog could: an infinity
// (SQLite reads 9e999 as one) and texts, a NaN among them, which SQLite
// holds only as text. The start opens the format and tells once, quoting
// the value as the store holds it, not a number read from its text; and
// the export the message speaks of is refused alike.
#include "mainwin/open_format_fixture.h"

#include "exchange/format_export.h"
#include "platform/tell/common_dialog.h"
#include "store/db_test_support.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kFormat = QStringLiteral("损坏的格式");

class StoredValuesOpenTest : public openfmt::OpenFormatTest {
protected:
    void TearDown() override {
        platform::SetCommonDialogChooser({});
        OpenFormatTest::TearDown();
    }
};

TEST_F(StoredValuesOpenTest, InfinitiesAndTextsInNumberColumnsAreToldOnceAndNotExported) {
    const struct {
        const char* set;  // on the box, or on the whole-format row where it says so
        QString told;
    } cases[] = {
        {"fSize=9e999", "输入框“金额”（ID %1）的字段fSize的值“Inf”"},
        {"RCtl='-nan'", "输入框“金额”（ID %1）的字段RCtl的值“-nan”"},
        {"S='abc'", "输入框“金额”（ID %1）的字段S的值“abc”"},
        {"whole Y=-9e999", "单据整体格式参数的字段Y的值“-Inf”"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.kpx"));
    platform::SetCommonDialogChooser([path](platform::CommonDialog& dialog, platform::CommonDialogKind) {
        dialog.FileName = path;
        return true;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const QString set = QString::fromUtf8(c.set);
        const bool whole = set.startsWith(QStringLiteral("whole "));
        dbtest::Shell(QStringLiteral("DELETE FROM Fmt WHERE Fmt<>'';"
                                     "INSERT INTO Fmt(Fmt, LBL, W, H, X, Y, Color) "
                                     "VALUES('%1', '【§单据整体格式参数§】', 210, 99, 10, 10, 19200);"
                                     "INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, Clas, "
                                     "Cash, RCtl, SumID, SumID1, RCtl1) "
                                     "VALUES('%1', '金额', 1, 10, 10, 40, 8, 0, 0, 0, '宋体', 10.5, 0, 0, 0, 0, 0, 0);"
                                     "UPDATE Fmt SET %2 WHERE Fmt='%1' AND LBL%3'【§单据整体格式参数§】';")
                          .arg(kFormat, whole ? set.mid(6) : set, whole ? "=" : "<>"));
        const QString told = whole ? c.told : c.told.arg(dbtest::Shell("SELECT MAX(ID) FROM Fmt"));
        store::WriteProgramState(kFormat, QString());
        messages.clear();
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
        ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("格式：“%1”中%2").arg(kFormat, told))) << messages[0].toStdString();
        const exchange::ExportOutcome exported = exchange::ExportFormatFile(kFormat);
        EXPECT_TRUE(exported.writtenPath.isEmpty());
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(exported.message.contains(told)) << exported.message.toStdString();
        Close();
    }
}

}  // namespace
