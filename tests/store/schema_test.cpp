// A new DATA.mdb, a file that is not a database, and the start-up upgrade
// of an older table Fmt, judged by the sqlite3 shell.
#include "db_test_support.h"

#include "store/db_operate.h"
#include "store/recordset.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using dbtest::FileBytes;
using dbtest::FolderEntries;
using dbtest::MakeDatabase;
using dbtest::MessageLog;
using dbtest::Shell;
using store::FieldKind;

// Expected lists repeat this text exactly, so a change to the program's wording must be made here
// too.
const QString kNoConnection = QStringLiteral("无法建立数据库连接！");

QString ProgramFolderPath() { return QFileInfo(store::DatabasePath()).path(); }

// Column name to what it holds, for one table as the shell reads it.
QMap<QString, FieldKind> ColumnKinds(const QString& table) {
    // QMap sorts by column name, so the order in which a table declares its columns does not
    // matter; a missing, extra or differently typed column still makes the maps unequal.
    QMap<QString, FieldKind> kinds;
    // A table that does not exist gives no rows here and so an empty map, which fails the
    // comparison instead of raising an SQL error.
    const QString rows = Shell(QString("SELECT name, type FROM pragma_table_info('%1')").arg(table));
    for (const QString& row : rows.split('\n', Qt::SkipEmptyParts)) {
        const QStringList cells = row.split('|');
        kinds[cells.value(0)] = store::FieldKindOfDeclType(cells.value(1));
    }
    return kinds;
}

// Joins the declared types in the order asked for, one query per column. A column Fmt does not
// have leaves an empty place between the commas, so the answer also shows which columns exist.
QString DeclaredTypes(const QStringList& columns) {
    QStringList types;
    for (const QString& column : columns)
        types << Shell(QString("SELECT type FROM pragma_table_info('Fmt') WHERE name='%1'").arg(column));
    return types.join(',');
}

TEST(Schema, NewDatabaseHoldsEveryTableAndTheProgramStateRow) {
    MakeDatabase();
    const QString path = store::DatabasePath();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file-type bits of st_mode; what remains must be read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    using K = FieldKind;
    // Kinds are compared, not the declared words, so two declarations that map to one kind are
    // equal here. RCtl, SumID and SumID1 are Double because a link can carry a fraction, such as
    // 60.1; RCtl1 is Int32.
    const QMap<QString, QMap<QString, FieldKind>> expected = {
        {"Fmt",
         {{"ID", K::Int32},       {"Fmt", K::Text},       {"LBL", K::Text},         {"Dir", K::Int16},
          {"X", K::Number},       {"Y", K::Number},       {"W", K::Number},         {"H", K::Number},
          {"S", K::Number},       {"L", K::Number},       {"Color", K::Int32},      {"fName", K::Text},
          {"fSize", K::Number},   {"fBold", K::YesNo},    {"fItalic", K::YesNo},    {"fUnderline", K::YesNo},
          {"fStrikethru", K::YesNo}, {"Clas", K::Int16},  {"Cash", K::Double},      {"RCtl", K::Double},
          {"SumID", K::Double},   {"SumID1", K::Double},  {"RCtl1", K::Int32},      {"Mem", K::Text}}},
        {"参数", {{"Var", K::Text}, {"Con", K::Text}}},
        {"历史", {{"Fmt", K::Text}, {"ID", K::Int32}, {"CID", K::Int32}, {"Con", K::Text}}},
        {"默认", {{"Fmt", K::Text}, {"ID", K::Int32}, {"Con", K::Text}}},
        {"映射", {{"ID", K::Text}, {"Fmt", K::Text}, {"Map", K::Text}}},
        {"网站格式",
         {{"ID", K::Int32}, {"Clas", K::Text}, {"Name", K::Text}, {"fPath", K::Text}, {"pPath", K::Text},
          {"Dat", K::Date}}},
        {"待存单据",
         {{"Fmt", K::Text}, {"ID", K::Int32}, {"Queue", K::Text}, {"Job", K::Int32}, {"Con", K::Text},
          {"JobName", K::Text}, {"JobCreated", K::Int32}}},
        {"标签编号", {{"Fmt", K::Text}, {"CID", K::Int32}, {"Con", K::Text}}},
    };
    for (auto table = expected.begin(); table != expected.end(); ++table)
        EXPECT_EQ(ColumnKinds(table.key()), table.value()) << table.key().toStdString();
    // The loop above cannot notice a table too many; this full list does. The filter leaves out
    // sqlite_sequence, which SQLite makes itself for AUTOINCREMENT, and the inner ORDER BY gives
    // group_concat a fixed order.
    EXPECT_EQ(Shell("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type='table' "
                    "AND name NOT LIKE 'sqlite%' ORDER BY name)"),
              "Fmt,历史,参数,待存单据,映射,标签编号,网站格式,默认");
    // With AUTOINCREMENT an ID is not given out again after its record is deleted. A table that
    // gains or loses that property changes this list.
    EXPECT_EQ(Shell("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type='table' "
                    "AND sql LIKE '%AUTOINCREMENT%' ORDER BY name)"),
              "Fmt,网站格式");

    EXPECT_EQ(Shell("SELECT count(*) FROM Fmt"), "1");
    // quote() tells an empty text from NULL: three empty texts give three pairs of quotes, six
    // characters, while a NULL would put the word NULL among them.
    EXPECT_EQ(Shell("SELECT quote(Fmt)||quote(LBL)||quote(fName) FROM Fmt"), "''''''");
    EXPECT_EQ(Shell("PRAGMA integrity_check"), "ok");
    // WAL mode is recorded in the database file, so the shell's own connection reports what the
    // program set.
    EXPECT_EQ(Shell("PRAGMA journal_mode"), "wal");
    // Neither a -wal or -shm companion nor a scratch file may remain beside the database.
    EXPECT_EQ(FolderEntries(ProgramFolderPath()), QStringList{"DATA.mdb"});
}

TEST(Schema, CreateNeverOverwrites) {
    MakeDatabase();
    store::ExecuteSQL("INSERT INTO 参数(Var,Con) VALUES('kept','yes')");
    // In WAL mode the inserted row may still sit in the -wal file. Closing the connection moves it
    // into DATA.mdb, so the bytes read next are complete and stay comparable.
    store::ReleaseConnection();
    const QString path = store::DatabasePath();
    const QByteArray database = FileBytes(path);
    const QString text = ProgramFolderPath() + "/notes.txt";
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a database\n");
    notes.close();
    const QStringList entries = FolderEntries(ProgramFolderPath());

    // An existing file is refused whatever it holds, a real database and a plain text alike.
    // EnsureDatabase, in contrast, answers true when the file is already there.
    EXPECT_FALSE(store::CreateDatabase(path));
    EXPECT_FALSE(store::CreateDatabase(text));
    EXPECT_TRUE(store::EnsureDatabase());
    EXPECT_EQ(FileBytes(path), database);
    EXPECT_EQ(FileBytes(text), QByteArray("not a database\n"));
    EXPECT_EQ(FolderEntries(ProgramFolderPath()), entries);  // no scratch file left
    EXPECT_EQ(Shell("SELECT Con FROM 参数 WHERE Var='kept'"), "yes");

    // The capture keeps expected error output out of the test log; its text is dropped and the
    // return value alone is judged.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store::CreateDatabase(ProgramFolderPath() + "/missing/DATA.mdb"));
    testing::internal::GetCapturedStderr();
}

TEST(Schema, EnsureDatabaseMakesAMissingFile) {
    // A file left in place would let the test pass without anything being created, hence the
    // ASSERT.
    ASSERT_FALSE(QFile::exists(store::DatabasePath()));
    EXPECT_TRUE(store::EnsureDatabase());
    EXPECT_EQ(Shell("SELECT count(*) FROM Fmt WHERE Fmt=''"), "1");
    EXPECT_EQ(Shell("PRAGMA integrity_check"), "ok");
}

TEST(Schema, FileThatIsNotADatabaseIsLeftAlone) {
    const QString path = store::DatabasePath();
    QByteArray text;
    // Whole lines are added until the size reaches 4096 bytes or more, then the rest is cut off.
    // The cut may split a UTF-8 character, which does no harm because the file is compared as
    // bytes.
    while (text.size() < 4096)
        text += "这不是数据库 this is not a database\n";
    text.truncate(4096);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    const QStringList entries = FolderEntries(ProgramFolderPath());

    {
        // Each block has a message log of its own, so the messages of the first attempt are not
        // counted in the second.
        MessageLog messages;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store::OpenConn());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(messages.Texts(), QStringList{kNoConnection});
    }
    {
        MessageLog messages;
        testing::internal::CaptureStderr();
        EXPECT_THROW(store::UpgradeFmtSchema(), store::DbError);
        testing::internal::GetCapturedStderr();
        // Four copies of the same text: the upgrade reports the failed connection four times in
        // all, besides throwing DbError to its caller.
        EXPECT_EQ(messages.Texts(), QStringList(4, kNoConnection));
    }
    // True here means no more than that a file exists; the call does not replace or repair one
    // that is not a database.
    EXPECT_TRUE(store::EnsureDatabase());
    EXPECT_EQ(FileBytes(path), text);
    EXPECT_EQ(FolderEntries(ProgramFolderPath()), entries);
}

// An older DATA.mdb: Fmt without SumID, SumID1 and RCtl1, Cash and RCtl
// still whole numbers, an index, and the highest ID deleted so that the
// auto-number counter (20) is above the largest ID (4).
void MakeOlderDatabase() {
    // The shell builds this, not the program, so the tables 待存单据 and 标签编号 are absent and the
    // upgrade has to add them. The blank first row gets ID 1 with NULL in Cash and RCtl, and the
    // three rows of the format get 2 to 4. The apostrophe in the format name tests quoting while
    // rows are copied.
    Shell("CREATE TABLE Fmt(ID INTEGER PRIMARY KEY AUTOINCREMENT,"
          " Fmt TEXT COLLATE NOCASE NOT NULL DEFAULT '', LBL TEXT COLLATE NOCASE, Dir SMALLINT,"
          " X NUMERIC, Y NUMERIC, W NUMERIC, H NUMERIC, S NUMERIC, L NUMERIC, Color LONG,"
          " fName TEXT COLLATE NOCASE, fSize NUMERIC,"
          " fBold BOOLEAN NOT NULL DEFAULT 0, fItalic BOOLEAN NOT NULL DEFAULT 0,"
          " fUnderline BOOLEAN NOT NULL DEFAULT 0, fStrikethru BOOLEAN NOT NULL DEFAULT 0,"
          " Clas SMALLINT, Cash LONG, RCtl LONG, Mem TEXT COLLATE NOCASE);"
          "CREATE INDEX Fmt_Fmt ON Fmt(Fmt);"
          "CREATE TABLE 参数(Var TEXT COLLATE NOCASE, Con TEXT COLLATE NOCASE);"
          "INSERT INTO Fmt(Fmt,LBL,fName) VALUES('','','');"
          "INSERT INTO Fmt(Fmt,LBL,X,Cash,RCtl,Mem) VALUES"
          " ('张三''s 单据_1','【§单据整体格式参数§】',210.5,0,0,'opts'),"
          " ('张三''s 单据_1','金额',12.25,3,7,NULL),"
          " ('张三''s 单据_1','日期',30,2,0,NULL);"
          "INSERT INTO Fmt(ID,Fmt) VALUES(20,'gone');"
          "DELETE FROM Fmt WHERE ID=20;");
}

// '%g' prints 3 and 3.0 both as 3, so the change of Cash and RCtl from LONG to DOUBLE does not
// count as a changed row. A NULL number prints as 0.
const char* const kRows = "SELECT ID, Fmt, LBL, printf('%g', X), printf('%g', Cash), printf('%g', RCtl), Mem"
                          " FROM Fmt ORDER BY ID";

// What must survive every run of the upgrade, with the tables of the bills
// held for their jobs and of the numbers on labels that it makes.
void ExpectKept(const QString& rows, const char* when) {
    EXPECT_EQ(Shell(kRows), rows) << when;
    // SQLite drops a table's indexes together with the table, so an upgrade that rebuilds Fmt has
    // to create this one again.
    EXPECT_EQ(Shell("SELECT group_concat(name) FROM sqlite_master WHERE type='index' AND tbl_name='Fmt'"),
              "Fmt_Fmt")
        << when;
    // Copying the rows into a new table would by itself leave the counter at 4, the largest ID
    // copied; 20 has to be carried over.
    EXPECT_EQ(Shell("SELECT seq FROM sqlite_sequence WHERE name='Fmt'"), "20") << when;
    EXPECT_EQ(Shell("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type='table' "
                    "ORDER BY name)"),
              "Fmt,sqlite_sequence,参数,待存单据,标签编号")
        << when;
    EXPECT_EQ(Shell("PRAGMA integrity_check"), "ok") << when;
}

// One start of the program: the upgrade, then the connection let go.
void Start(MessageLog& messages, const char* when) {
    // Warnings are captured to be checked, not hidden: a start that succeeds but writes to stderr
    // fails the test.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(store::UpgradeFmtSchema()) << when;
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings, "") << when;
    // Letting go makes the next start open the file afresh and leaves the changes in DATA.mdb
    // itself, which the byte comparisons rely on.
    store::ReleaseConnection();
    // The log belongs to the caller and collects over several starts, so a message from an earlier
    // one would fail the later ones as well.
    EXPECT_TRUE(messages.Texts().isEmpty()) << when;
}

TEST(Schema, UpgradeOfAnOlderFmt) {
    MakeOlderDatabase();
    const QString rows = Shell(kRows);
    MessageLog messages;
    const QStringList columns = {"Cash", "RCtl", "SumID", "SumID1", "RCtl1"};

    // An old table needs two starts. The first turns Cash and RCtl into DOUBLE and adds the three
    // missing columns as LONG; the second finds SumID and SumID1 there and turns them into DOUBLE,
    // while RCtl1 stays LONG.
    Start(messages, "first start");
    EXPECT_EQ(DeclaredTypes(columns), "DOUBLE,DOUBLE,LONG,LONG,LONG");
    // The count of 4 includes the blank row: the new columns must hold 0 in existing records, not
    // NULL.
    EXPECT_EQ(Shell("SELECT count(*) FROM Fmt WHERE typeof(SumID)||typeof(SumID1)||typeof(RCtl1)="
                    "'integerintegerinteger' AND SumID=0 AND SumID1=0 AND RCtl1=0"),
              "4");
    // Row 1 is left out because its Cash is NULL. The stored values 0, 3 and 2 must themselves
    // have become real, not just the column's declaration.
    EXPECT_EQ(Shell("SELECT group_concat(typeof(Cash)) FROM Fmt WHERE ID>1"), "real,real,real");
    ExpectKept(rows, "first start");

    Start(messages, "second start");
    EXPECT_EQ(DeclaredTypes(columns), "DOUBLE,DOUBLE,DOUBLE,DOUBLE,LONG");
    // The storage type is no longer part of this check, since SumID and SumID1 now hold 0.0, which
    // still equals 0.
    EXPECT_EQ(Shell("SELECT count(*) FROM Fmt WHERE SumID=0 AND SumID1=0 AND RCtl1=0"), "4");
    ExpectKept(rows, "second start");

    // Up to date now: a third start writes nothing at all.
    const QByteArray bytes = FileBytes(store::DatabasePath());
    Start(messages, "third start");
    EXPECT_EQ(FileBytes(store::DatabasePath()), bytes);

    // The counter survived the rebuilds: a new box gets an ID above it.
    store::Recordset rs = store::OpenRs("SELECT * FROM Fmt WHERE ID=0");
    // No record has ID 0, so the recordset starts empty and serves just for adding. With a lost
    // counter the new box would get 5.
    rs.AddNew();
    rs.SetField("Fmt", "新");
    rs.Update();
    EXPECT_GT(rs.Field("ID").toLongLong(), 20);
}

TEST(Schema, UpgradeInOneRunTwice) {
    // Both upgrades in one process (no restart between): the second sees
    // the columns the first added.
    MakeOlderDatabase();
    MessageLog messages;
    testing::internal::CaptureStderr();
    store::UpgradeFmtSchema();
    store::UpgradeFmtSchema();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(DeclaredTypes({"SumID", "SumID1", "RCtl1"}), "DOUBLE,DOUBLE,LONG");
    // Asks through the program's own connection, still open after both upgrades, whereas the types
    // above come from the shell.
    EXPECT_TRUE(store::FieldExists("Fmt", "RCtl1"));
}

TEST(Schema, UpgradeOfANewDatabaseChangesNothing) {
    MakeDatabase();
    // The file must be complete before its bytes are taken as the reference, so the connection is
    // closed first.
    store::ReleaseConnection();
    const QByteArray bytes = FileBytes(store::DatabasePath());
    const QString schema = Shell("SELECT sql FROM sqlite_master ORDER BY name");
    MessageLog messages;
    Start(messages, "new database");
    EXPECT_EQ(FileBytes(store::DatabasePath()), bytes);
    // Beside the byte comparison, this one shows in readable SQL which declaration changed if the
    // upgrade touches a new database.
    EXPECT_EQ(Shell("SELECT sql FROM sqlite_master ORDER BY name"), schema);
    EXPECT_EQ(FolderEntries(ProgramFolderPath()), QStringList{"DATA.mdb"});
}

}  // namespace
