// The operations of `DB_Operate` on a real DATA.mdb, judged where it
// matters by the sqlite3 shell (a connection of its own, which sees only
// what was committed).
#include "db_test_support.h"

#include "copied_alone.h"
#include "store/close_database.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using dbtest::MakeDatabase;
using dbtest::MessageLog;
using dbtest::Shell;

const QString kNoConnection = QStringLiteral("无法建立数据库连接！");

// A small table of ours beside the program's, with a unique column so that
// a statement can fail half way.
void MakeScratchTable() {
    store::ExecuteSQL(QStringLiteral("CREATE TABLE t(a INTEGER UNIQUE, b TEXT)"));
    store::ExecuteSQL(QStringLiteral("INSERT INTO t(a,b) VALUES(1,'x'),(2,'y'),(3,'z')"));
}

TEST(DbOperate, FailingStatementReturnsChangesNothingAndWarns) {
    MakeDatabase();
    MakeScratchTable();
    store::ExecuteSQL(QStringLiteral("INSERT INTO 参数(Var,Con) VALUES('k','v')"));
    struct Case {
        const char* sql;
        QVariantList params;
    };
    const Case cases[] = {
        {"UPDATE 参数 SET Nope=1", {}},
        {"DELETE FROM Nowhere", {}},
        {"SELEC 1", {}},
        {"INSERT INTO 参数(Var,Con) VALUES('x','y'); DELETE FROM 参数", {}},
        {"INSERT INTO 参数(Var) VALUES(?)", {1, 2}},
        {"UPDATE 参数 SET Con=?", {}},
        // Inserts 5 and 4, then 3 collides: the rows already inserted go too.
        {"INSERT INTO t(a) SELECT a+2 FROM t ORDER BY a DESC", {}},
        {"", {}},
    };
    const QString before = Shell("SELECT * FROM 参数; SELECT * FROM t ORDER BY a;");
    MessageLog messages;
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        store::ExecuteSQL(QString::fromUtf8(c.sql), c.params);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(warning.empty()) << c.sql;
        EXPECT_EQ(Shell("SELECT * FROM 参数; SELECT * FROM t ORDER BY a;"), before) << c.sql;
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST(DbOperate, GetValueWhereAndByID) {
    MakeDatabase();
    MakeScratchTable();
    store::ExecuteSQL(QStringLiteral("INSERT INTO 参数(Var,Con) VALUES(?,?),(?,?),(?,?)"),
                      {"dup", "first", "dup", "second", "张三's 单据_1", "a\\b"});
    struct Case {
        const char* table;
        const char* where;
        const char* field;
        QVariantList params;
        QVariant expected;
    };
    const Case cases[] = {
        {"参数", "Var=?", "Con", {"none"}, QString()},  // no row: an empty text
        {"参数", "Var=?", "Nope", {"none"}, QString()},  // no row: the field is not looked at
        {"参数", "Var=?", "Con", {"dup"}, "first"},
        {"参数", "Var=?", "con", {"dup"}, "first"},  // field by name, letter case ignored
        {"参数", "Var=?", "Con", {"张三's 单据_1"}, "a\\b"},
        {"参数", "Var=?", "Con", {"张三's 单据%"}, QString()},
        {"参数", "Var LIKE ?", "Con", {"d_p"}, "first"},  // the caller's own pattern
        {"t", "a>?", "b", {1}, "y"},
        {"t", "a=?", "a", {3}, qlonglong(3)},
    };
    for (const Case& c : cases) {
        const QVariant got = store::GetValueWhere(QString::fromUtf8(c.table), QString::fromUtf8(c.where),
                                                  QString::fromUtf8(c.field), c.params);
        EXPECT_EQ(got, c.expected) << c.table << " " << c.where << " " << c.params.value(0).toString().toStdString();
    }
    const QString programStateId = Shell("SELECT ID FROM Fmt WHERE Fmt=''");
    EXPECT_EQ(store::GetValueByID("Fmt", programStateId.toLongLong(), "LBL"), QVariant(QString()));
    EXPECT_EQ(store::GetValueByID("Fmt", 999, "LBL"), QVariant(QString()));
    EXPECT_EQ(store::GetValueByID("Fmt", programStateId.toLongLong(), "Fmt").toString(), "");
    EXPECT_EQ(store::GetValueByID("Fmt", programStateId.toLongLong(), "ID").toLongLong(),
              programStateId.toLongLong());
}

TEST(DbOperate, QueriesPassTheirFailuresWithoutAMessage) {
    MakeDatabase();
    MessageLog messages;
    const std::function<void()> failing[] = {
        [] { store::OpenRs("SELECT * FROM Nowhere"); },
        [] { store::OpenRs("SELECT Nope FROM 参数"); },
        // A quoted name that is no column is an error, not a text constant.
        [] { store::OpenRs("SELECT " + store::QuoteIdent("Nope") + " FROM 参数"); },
        [] { store::OpenRs("SELECT Var FROM 参数 GROUP BY " + store::QuoteIdent("Nope")); },
        [] { store::GetValueWhere("Fmt", store::QuoteIdent("Nope") + "=?", "ID", {"Nope"}); },
        [] { store::OpenRs("SELECT * FROM 参数 WHERE Var=?", {}); },
        [] { store::FieldExists("Nowhere", "ID"); },
        [] { store::GetValueWhere("Nowhere", "ID=?", "ID", {1}); },
        [] { store::GetValueWhere("Fmt", "Fmt=?", "Nope", {""}); },  // a row, but no such field
        [] { store::GetValueByID("Nowhere", 1, "ID"); },
        [] { store::AddFieldIfMissing("Nowhere", "X", "LONG"); },
    };
    for (size_t i = 0; i < std::size(failing); ++i)
        EXPECT_THROW(failing[i](), store::DbError) << "case " << i;
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('/').toStdString();
}

TEST(DbOperate, MissingDatabaseFile) {
    // No DATA.mdb at all: the statements and TableExists tell the user once
    // per call, the queries only throw, and no file is made.
    struct Case {
        const char* name;
        std::function<void()> call;
        bool throws;
        int messages;
    };
    const Case cases[] = {
        {"ExecuteSQL", [] { store::ExecuteSQL("DELETE FROM 参数"); }, false, 1},
        {"OpenConn", [] { EXPECT_FALSE(store::OpenConn()); }, false, 1},
        {"TableExists", [] { store::TableExists("参数"); }, true, 1},
        {"DropTable", [] { store::DropTable("参数"); }, true, 1},
        {"OpenRs", [] { store::OpenRs("SELECT * FROM 参数"); }, true, 0},
        {"FieldExists", [] { store::FieldExists("参数", "Var"); }, true, 0},
        {"AddFieldIfMissing", [] { store::AddFieldIfMissing("参数", "X", "LONG"); }, true, 0},
        {"GetValueWhere", [] { store::GetValueWhere("参数", "Var=?", "Con", {"k"}); }, true, 0},
        {"GetValueByID", [] { store::GetValueByID("Fmt", 1, "LBL"); }, true, 0},
    };
    const QString folder = QFileInfo(store::DatabasePath()).path();
    const QStringList entries = dbtest::FolderEntries(folder);
    for (const Case& c : cases) {
        for (int call = 0; call < 2; ++call) {
            MessageLog messages;
            testing::internal::CaptureStderr();
            if (c.throws)
                EXPECT_THROW(c.call(), store::DbError) << c.name;
            else
                EXPECT_NO_THROW(c.call()) << c.name;
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(messages.Texts(), QStringList(c.messages, kNoConnection)) << c.name;
        }
    }
    {
        MessageLog messages;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store::RunInTransaction([] {}));
        testing::internal::GetCapturedStderr();
    }
    EXPECT_FALSE(QFile::exists(store::DatabasePath()));
    EXPECT_EQ(dbtest::FolderEntries(folder), entries);
}

TEST(DbOperate, TableAndFieldNamesMatchExactly) {
    MakeDatabase();
    struct Case {
        const char* table;
        const char* field;  // nullptr: ask for the table only
        bool expected;
    };
    const Case cases[] = {
        {"参数", nullptr, true},     {"Fmt", nullptr, true},      {"fmt", nullptr, false},
        {"FMT", nullptr, false},     {"Nowhere", nullptr, false}, {"参数", "Var", true},
        {"参数", "Con", true},       {"参数", "var", false},      {"参数", "VAR", false},
        {"Fmt", "SumID1", true},     {"Fmt", "sumid1", false},    {"Fmt", "SumID2", false},
        {"网站格式", "fPath", true}, {"网站格式", "FPath", false},
    };
    for (const Case& c : cases) {
        const bool got = c.field ? store::FieldExists(c.table, c.field) : store::TableExists(c.table);
        EXPECT_EQ(got, c.expected) << c.table << "." << (c.field ? c.field : "");
    }
}

TEST(DbOperate, AddFieldIfMissingAddsZerosOnceAndIsSeenAtOnce) {
    MakeDatabase();
    MakeScratchTable();
    ASSERT_FALSE(store::FieldExists("t", "Extra"));
    store::AddFieldIfMissing("t", "Extra", "LONG");
    EXPECT_TRUE(store::FieldExists("t", "Extra"));
    EXPECT_EQ(Shell("SELECT a, typeof(Extra), Extra FROM t ORDER BY a"),
              "1|integer|0\n2|integer|0\n3|integer|0");
    EXPECT_EQ(Shell("SELECT type FROM pragma_table_info('t') WHERE name='Extra'"), "LONG");
    // A query run before the change shows the new column when run again.
    store::Recordset rs = store::OpenRs("SELECT * FROM t");
    EXPECT_GE(rs.FieldIndex("Extra"), 0);

    // Present already: the values stay.
    store::ExecuteSQL("UPDATE t SET Extra=7");
    testing::internal::CaptureStderr();
    store::AddFieldIfMissing("t", "Extra", "LONG");
    store::AddFieldIfMissing("t", "Extra", "DOUBLE");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Shell("SELECT group_concat(Extra) FROM t"), "7,7,7");
    EXPECT_EQ(Shell("SELECT count(*) FROM pragma_table_info('t')"), "3");
}

TEST(DbOperate, DropTable) {
    MakeDatabase();
    MessageLog messages;
    store::ExecuteSQL("CREATE TABLE TEMP_Ana(DT Date,Sm DOUBLE)");
    store::ExecuteSQL("INSERT INTO TEMP_Ana VALUES('2024-01-02', 1.5)");
    // A recordset still held by the caller does not keep the table alive.
    store::Recordset held = store::OpenRs("SELECT * FROM TEMP_Ana");
    store::DropTable("TEMP_Ana");
    EXPECT_FALSE(store::TableExists("TEMP_Ana"));
    EXPECT_EQ(Shell("SELECT count(*) FROM sqlite_master WHERE name='TEMP_Ana'"), "0");
    EXPECT_EQ(held.Field("Sm").toDouble(), 1.5);

    // Made again with other columns: the same query text sees the new ones.
    store::ExecuteSQL("CREATE TABLE TEMP_Ana(DT Date,Sm DOUBLE,Extra TEXT)");
    store::Recordset again = store::OpenRs("SELECT * FROM TEMP_Ana");
    EXPECT_EQ(again.FieldCount(), 3);

    // Missing: nothing happens. Letter case must match exactly.
    EXPECT_NO_THROW(store::DropTable("Nowhere"));
    EXPECT_NO_THROW(store::DropTable("temp_ana"));
    EXPECT_TRUE(store::TableExists("TEMP_Ana"));

    // A table the engine will not drop: the failure comes back at once
    // instead of a wait for a table that never goes.
    EXPECT_THROW(store::DropTable("sqlite_sequence"), store::DbError);
    EXPECT_TRUE(store::TableExists("sqlite_sequence"));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST(DbOperate, NamesAndValuesNeverChangeTheStatement) {
    MakeDatabase();
    const QString values[] = {
        "张三's 单据_1", "100%", "a\\b", "'); DROP TABLE 参数; --", "\"quoted\"", "%", "_", "''", "",
    };
    for (const QString& v : values)
        store::ExecuteSQL("INSERT INTO 参数(Var,Con) VALUES(?,?)", {v, v + "!"});
    EXPECT_TRUE(store::TableExists("参数"));
    EXPECT_EQ(Shell("SELECT count(*) FROM 参数"), QString::number(std::size(values)));
    for (const QString& v : values) {
        EXPECT_EQ(store::GetValueWhere("参数", "Var=?", "Con", {v}).toString(), v + "!") << v.toStdString();
        store::Recordset rs = store::OpenRs("SELECT * FROM 参数 WHERE Var=?", {v});
        EXPECT_EQ(rs.RecordCount(), 1) << v.toStdString();
    }
    // Table names are quoted as one token, even with a quote of their own.
    const QString odd = "odd \"name\" 表";
    store::ExecuteSQL("CREATE TABLE " + store::QuoteIdent(odd) + "(ID INTEGER)");
    ASSERT_TRUE(store::TableExists(odd));
    store::AddFieldIfMissing(odd, "Col 1", "LONG");
    EXPECT_TRUE(store::FieldExists(odd, "Col 1"));
    store::DropTable(odd);
    EXPECT_FALSE(store::TableExists(odd));
}

TEST(DbOperate, RunInTransactionIsAllOrNothing) {
    MakeDatabase();
    MakeScratchTable();
    const auto insert = [](int a) { store::ExecuteSQL("INSERT INTO t(a) VALUES(?)", {a}); };
    const auto fail = [] { store::ExecuteSQL("INSERT INTO t(a) VALUES(1)"); };  // a is unique
    struct Case {
        const char* name;
        std::function<void()> body;
        bool committed;
    };
    const Case cases[] = {
        {"all succeed", [&] { insert(10); insert(11); }, true},
        {"statement fails last", [&] { insert(10); insert(11); fail(); }, false},
        {"query fails", [&] { insert(10); store::OpenRs("SELECT * FROM Nowhere"); }, false},
        {"body throws", [&] { insert(10); throw std::runtime_error("stop"); }, false},
        {"nested joins the outer",
         [&] {
             insert(10);
             EXPECT_TRUE(store::RunInTransaction([&] { insert(11); }));
             fail();
         },
         false},
        {"nested failure ends the outer", [&] { insert(10); store::RunInTransaction([&] { insert(11); fail(); }); },
         false},
        {"nested success", [&] { insert(10); store::RunInTransaction([&] { insert(11); }); }, true},
    };
    for (const Case& c : cases) {
        store::ExecuteSQL("DELETE FROM t WHERE a>=10");
        testing::internal::CaptureStderr();
        const bool ok = store::RunInTransaction(c.body);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, c.committed) << c.name;
        EXPECT_EQ(warning.empty(), c.committed) << c.name;
        EXPECT_EQ(Shell("SELECT group_concat(a) FROM t WHERE a>=10"), c.committed ? "10,11" : "") << c.name;
        // Outside the transaction a failing statement is ignored again.
        EXPECT_NO_THROW(store::ExecuteSQL("SELEC 1")) << c.name;
    }
}

TEST(DbOperate, ConnectionFollowsTheFile) {
    MakeDatabase();
    store::ExecuteSQL("INSERT INTO 参数(Var,Con) VALUES('k','old file')");
    ASSERT_EQ(store::GetValueWhere("参数", "Var=?", "Con", {"k"}).toString(), "old file");

    // Replaced by another database (as compaction does).
    const QString other = QFileInfo(store::DatabasePath()).path() + "/other.mdb";
    ASSERT_TRUE(store::CreateDatabase(other));
    Shell(other, "INSERT INTO 参数(Var,Con) VALUES('k','new file')");
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(store::DatabasePath()).constData()), 0);
    EXPECT_EQ(store::GetValueWhere("参数", "Var=?", "Con", {"k"}).toString(), "new file");
    store::ExecuteSQL("UPDATE 参数 SET Con='changed' WHERE Var='k'");
    EXPECT_EQ(Shell("SELECT Con FROM 参数 WHERE Var='k'"), "changed");

    // Removed: the next statement cannot reach it.
    ASSERT_TRUE(QFile::remove(store::DatabasePath()));
    MessageLog messages;
    testing::internal::CaptureStderr();
    store::ExecuteSQL("UPDATE 参数 SET Con='lost'");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.Texts(), QStringList{kNoConnection});
    EXPECT_FALSE(QFile::exists(store::DatabasePath()));

    // Released by us and made again: used afresh.
    store::ReleaseConnection();
    MakeDatabase();
    EXPECT_EQ(store::GetValueWhere("参数", "Var=?", "Con", {"k"}).toString(), "");
}

// The close at the program's end writes the journal into DATA.mdb: the
// file alone, copied without the -wal and -shm beside it, holds every row.
// A reader of another program holding its snapshot keeps the journal from
// being written in: the close says so rather than report it done.
TEST(DbOperate, CloseAtTheEndLeavesTheFileWhole) {
    dbtest::MakeFreshDatabase();
    for (int i = 0; i < 50; ++i)
        store::ExecuteSQL("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES('进账单', ?, 7, '单据')", {i});
    const QString journal = store::DatabasePath() + "-wal";
    ASSERT_GT(QFileInfo(journal).size(), 0);
    EXPECT_EQ(Shell(dbtest::CopiedAlone(store::DatabasePath()), "SELECT COUNT(*) FROM 历史"), "0")
        << "the rows lie in the journal before the close";
    EXPECT_TRUE(store::CloseDatabase());
    EXPECT_FALSE(QFile::exists(journal));
    const QString alone = dbtest::CopiedAlone(store::DatabasePath());
    EXPECT_EQ(Shell(alone, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Shell(alone, "SELECT COUNT(*) FROM 历史"), "50");

    store::ExecuteSQL("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES('进账单', 99, 8, '单据')");
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(store::DatabasePath()).constData(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM 历史;", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store::CloseDatabase());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("DATA.mdb closed with its journal beside it"), std::string::npos);
    sqlite3_close(reader);
}

}  // namespace
