// Export and import agree on the limits of a format's numbers: the files
// an older version exported from its dialogs (a page of 12 m, a box 20 m
// wide, a line 2000 pt wide, a typed sum link 3.5...) are taken, and a
// stored format beyond the limits (a damaged DATA.mdb) is never written to
// a file: its export is refused naming the box and the field. The sqlite3
// shell judges what the store holds.
#include "exchange_fixture.h"

#include "exchange/format_export.h"
#include "exchange/format_import.h"
#include "store/format_params.h"

#include <QFile>

namespace {

using exchangetest::ExchangeTest;

class FormatLimitsExchangeTest : public ExchangeTest {};

TEST_F(FormatLimitsExchangeTest, FilesOlderDialogsMadeAreTaken) {
    const QString whole = QStringLiteral("LBL='【§单据整体格式参数§】'");
    struct Case {
        const char* file;  // the format takes the file's name
        QString sql;       // over the imported format's rows, %1 its name
        QString expected;
    };
    const Case cases[] = {
        {"page-12000-square", "SELECT W, H FROM Fmt WHERE Fmt='%1' AND " + whole, "12000|12000"},
        {"offsets-15000-and-minus-12000", "SELECT X, Y FROM Fmt WHERE Fmt='%1' AND " + whole,
         "15000|-12000"},
        {"box-at-12000-and-20000-wide", "SELECT X, W FROM Fmt WHERE Fmt='%1' AND LBL='金额'", "12000|20000"},
        {"letter-spacing-20000", "SELECT S FROM Fmt WHERE Fmt='%1' AND LBL='金额'", "20000"},
        {"line-width-2000", "SELECT fSize FROM Fmt WHERE Fmt='%1' AND Clas=3", "2000"},
        {"font-size-1700", "SELECT fSize FROM Fmt WHERE Fmt='%1' AND LBL='金额'", "1700"},
        // The link follows its box to its new identity and keeps its mark.
        {"sum-to-3-point-5",
         "SELECT a.SumID - b.ID FROM Fmt a, Fmt b WHERE a.Fmt='%1' AND b.Fmt='%1' AND a.LBL='金额' AND b.Clas=1",
         "0.5"},
    };
    for (const Case& c : cases) {
        const QString path = QStringLiteral(OLDER_FORMATS "/%1.kpx").arg(c.file);
        const exchange::ImportOutcome imported = exchange::ImportFormatFile(path, false);
        EXPECT_TRUE(imported.imported) << c.file << ": " << imported.message.toStdString();
        EXPECT_EQ(imported.name, QString::fromUtf8(c.file));
        EXPECT_EQ(dbtest::Shell(c.sql.arg(QString::fromUtf8(c.file))), c.expected) << c.file;
    }
}

// One Fmt row of format "损坏" with number in column.
void AddRowWith(const QString& column, double number) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, Clas, "
                                     "Cash, RCtl, SumID, SumID1, RCtl1) "
                                     "VALUES('损坏', '金额', 1, 10, 10, 40, 8, 0, 0, 0, '宋体', 10.5, 0, 0, 0, 0, 0, 0)"));
    store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET %1=? WHERE ID=(SELECT MAX(ID) FROM Fmt)").arg(column), {number});
}

TEST_F(FormatLimitsExchangeTest, AStoredFormatBeyondTheLimitsIsNotExportedAndTheBoxIsNamed) {
    struct Case {
        const char* what;
        bool wholeRow;
        const char* column;
        double number;
        QString named;
    };
    const Case cases[] = {
        {"a page of 1e308", true, "W", 1e308, "单据整体格式参数的字段W的值“1E+308”超出本程序可设定的范围（0～100000）"},
        {"an offset of -1e308", true, "Y", -1e308, "单据整体格式参数的字段Y的值“-1E+308”超出本程序可设定的范围（-100000～100000）"},
        {"a box at 1e308", false, "X", 1e308, "字段X的值“1E+308”超出本程序可设定的范围（0～100000）"},
        {"a font just beyond", false, "fSize", 3276.5, "字段fSize的值“3276.5”超出本程序可设定的范围（0～3276）"},
        {"a letter spacing of -1e308", false, "S", -1e308, "字段S的值“-1E+308”超出本程序可设定的范围（-100000～100000）"},
    };
    for (const Case& c : cases) {
        store::ExecuteSQL(QStringLiteral("DELETE FROM Fmt WHERE Fmt='损坏'"));
        ASSERT_TRUE(store::WriteWholeFormatRow(QStringLiteral("损坏"), {210, 99, 10, 10}, 19200, QString()));
        if (c.wholeRow)
            store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET %1=? WHERE Fmt='损坏'").arg(c.column), {c.number});
        else
            AddRowWith(c.column, c.number);
        const QString id = dbtest::Shell("SELECT MAX(ID) FROM Fmt");
        chosenFile = FilePath(QStringLiteral("损坏.kpx"));
        const exchange::ExportOutcome outcome = exchange::ExportFormatFile(QStringLiteral("损坏"));
        EXPECT_TRUE(outcome.writtenPath.isEmpty()) << c.what;
        EXPECT_FALSE(QFile::exists(chosenFile)) << c.what;
        const QString box = c.wholeRow ? QString() : QStringLiteral("输入框“金额”（ID %1）的").arg(id);
        EXPECT_EQ(outcome.message, QStringLiteral("格式：“损坏”不能导出：\r\n%1%2！").arg(box, c.named)) << c.what;
    }
}

// The sqlite3 shell writes what no dialog makes into each number column of
// a box and of the whole-format row: infinities (SQLite reads 9e999 as
// one), and texts, among them a NaN, which SQLite can hold only as text.
// The export judges the value as stored, not a number read from its text
// ("1.#INF" read back as 1, "abc" as 0): no file, and the value quoted as
// the store holds it.
TEST_F(FormatLimitsExchangeTest, AStoredValueThatIsNoFiniteNumberIsNotExported) {
    const struct {
        const char* sql;
        const char* stored;
    } values[] = {{"9e999", "Inf"}, {"-9e999", "-Inf"}, {"'-nan'", "-nan"}, {"'abc'", "abc"}, {"''", "''"}};
    const QStringList boxColumns{"Dir", "X",    "Y",   "W",     "H",     "S",    "L",     "Color",
                                 "fSize", "Clas", "Cash", "RCtl", "SumID", "SumID1", "RCtl1"};
    const QStringList wholeColumns{"X", "Y", "W", "H", "Color"};
    for (const bool wholeRow : {false, true}) {
        for (const QString& column : wholeRow ? wholeColumns : boxColumns) {
            for (const auto& value : values) {
                SCOPED_TRACE(testing::Message() << (wholeRow ? "whole-format row " : "box ") << column.toStdString()
                                                << " = " << value.sql);
                dbtest::Shell(QStringLiteral(
                    "DELETE FROM Fmt WHERE Fmt='损坏';"
                    "INSERT INTO Fmt(Fmt, LBL, W, H, X, Y, Color) VALUES('损坏', '【§单据整体格式参数§】', 210, 99, 10, 10, 19200);"
                    "INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, Clas, Cash, RCtl, SumID, SumID1, RCtl1) "
                    "VALUES('损坏', '金额', 1, 10, 10, 40, 8, 0, 0, 0, '宋体', 10.5, 0, 0, 0, 0, 0, 0);"
                    "UPDATE Fmt SET %1=%2 WHERE Fmt='损坏' AND LBL%3'【§单据整体格式参数§】';")
                                 .arg(column, QString::fromUtf8(value.sql), wholeRow ? "=" : "<>"));
                const QString id = dbtest::Shell("SELECT MAX(ID) FROM Fmt");
                chosenFile = FilePath(QStringLiteral("损坏.kpx"));
                const exchange::ExportOutcome outcome = exchange::ExportFormatFile(QStringLiteral("损坏"));
                EXPECT_TRUE(outcome.writtenPath.isEmpty());
                EXPECT_FALSE(QFile::exists(chosenFile));
                const QString box = wholeRow ? QStringLiteral("单据整体格式参数") : QStringLiteral("输入框“金额”（ID %1）").arg(id);
                EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("格式：“损坏”不能导出：\r\n%1的字段%2的值“%3”")
                                                           .arg(box, column, QString::fromUtf8(value.stored))))
                    << outcome.message.toStdString();
            }
        }
    }
}

// The whole-format row's other columns are read by nothing and no save
// mends them: a damaged value there is left out of the file, and the
// import stores nothing in its place rather than a number it never was.
TEST_F(FormatLimitsExchangeTest, AnUnreadColumnOfTheWholeFormatRowIsLeftOutOfTheFile) {
    dbtest::Shell(QStringLiteral(
        "INSERT INTO Fmt(Fmt, LBL, W, H, X, Y, Color, fSize, Cash, S) "
        "VALUES('损坏', '【§单据整体格式参数§】', 210, 99, 10, 10, 19200, 9e999, 'abc', 2.5);"));
    chosenFile = FilePath(QStringLiteral("损坏.kpx"));
    const exchange::ExportOutcome outcome = exchange::ExportFormatFile(QStringLiteral("损坏"));
    ASSERT_EQ(outcome.writtenPath, chosenFile) << outcome.message.toStdString();
    dbtest::MakeFreshDatabase();
    const exchange::ImportOutcome imported = exchange::ImportFormatFile(chosenFile, false);
    ASSERT_TRUE(imported.imported) << imported.message.toStdString();
    EXPECT_EQ(dbtest::Shell("SELECT W, H, X, Y, Color, quote(fSize), quote(Cash), S FROM Fmt WHERE Fmt='损坏'"),
              QStringLiteral("210|99|10|10|19200|NULL|NULL|2.5"));
}

// A store that holds more boxes of a kind than a format can (a damaged
// DATA.mdb): the file would be refused, so it is not written, and the
// message names the box the reading stopped at.
TEST_F(FormatLimitsExchangeTest, AFileTheImportWouldRefuseIsNotWrittenAndTheBoxIsNamed) {
    ASSERT_TRUE(store::WriteWholeFormatRow(QStringLiteral("损坏"), {210, 99, 10, 10}, 19200, QString()));
    store::ExecuteSQL(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, Clas, Cash, RCtl, SumID, SumID1, RCtl1) "
        "SELECT '损坏', '框' || i, 1, 10, 10, 40, 8, 0, 0, 0, '宋体', 10.5, 0, 0, 0, 0, 0, 0 FROM n"));
    const QString id = dbtest::Shell("SELECT MAX(ID) FROM Fmt");
    chosenFile = FilePath(QStringLiteral("损坏.kpx"));
    const exchange::ExportOutcome outcome = exchange::ExportFormatFile(QStringLiteral("损坏"));
    EXPECT_TRUE(outcome.writtenPath.isEmpty());
    EXPECT_FALSE(QFile::exists(chosenFile));
    EXPECT_EQ(outcome.message,
              QStringLiteral("格式：“损坏”不能导出：\r\n输入框“框1000”（ID %1）：同一种输入框超过999个！").arg(id));
}

}  // namespace
