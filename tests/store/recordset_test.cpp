// Recordsets from `OpenRs`: read at open, walked row by row, and written
// back through AddNew/Update/Delete when the query reads one table.
#include "db_test_support.h"

#include "store/db_operate.h"

#include <gtest/gtest.h>

namespace {

using dbtest::MakeDatabase;
using dbtest::Shell;

// Each key gets its own name plus 值 as its value, so "a" is stored with "a值" and tests can tell
// from a value which row it came from.
void AddSettings(const QStringList& keys) {
    for (const QString& key : keys)
        store::ExecuteSQL("INSERT INTO 参数(Var,Con) VALUES(?,?)", {key, key + "值"});
}

TEST(Recordset, CountAndWalk) {
    MakeDatabase();
    AddSettings({"a", "b", "c"});
    struct Case {
        const char* sql;
        QVariantList params;
        QStringList keys;  // Var of each row, in order
    };
    // The cases cover no rows at all, bound parameters, descending order, a column written in
    // lower case but read as "Var", and a subquery on the same table.
    const Case cases[] = {
        {"SELECT * FROM 参数 WHERE Var=?", {"none"}, {}},
        {"SELECT * FROM 参数 WHERE Var=?", {"b"}, {"b"}},
        {"SELECT Var, Con FROM 参数 ORDER BY Var DESC", {}, {"c", "b", "a"}},
        {"select var from 参数 where var<>? order by var", {"b"}, {"a", "c"}},
        {"SELECT Var FROM 参数 WHERE Var IN (SELECT Var FROM 参数 WHERE Var>?)", {"a"}, {"b", "c"}},
    };
    for (const Case& c : cases) {
        store::Recordset rs = store::OpenRs(c.sql, c.params);
        EXPECT_EQ(rs.RecordCount(), c.keys.size()) << c.sql;
        // The second pass shows that MoveFirst rewinds a recordset that has already been walked to
        // its end.
        for (int pass = 0; pass < 2; ++pass) {
            QStringList seen;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                seen << rs.Field("Var").toString();
            EXPECT_EQ(seen, c.keys) << c.sql;
        }
        EXPECT_THROW(rs.Field(0), store::DbError) << c.sql;  // at the end: no current row
        // Moving on from the end is harmless: it stays at the end and doesn't throw.
        rs.MoveNext();
        EXPECT_TRUE(rs.Eof());
        store::CloseRs(rs);
        EXPECT_FALSE(rs.IsOpen());
        EXPECT_EQ(rs.RecordCount(), 0);
    }
}

TEST(Recordset, FieldsByNameAndIndex) {
    MakeDatabase();
    AddSettings({"k"});
    // With Con renamed in the query, only the alias Value is a field name. Con is then unknown:
    // FieldIndex answers -1 where Field throws.
    store::Recordset rs = store::OpenRs("SELECT Var, Con AS Value FROM 参数");
    ASSERT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.FieldName(0), "Var");
    EXPECT_EQ(rs.FieldName(1), "Value");
    for (const char* name : {"Var", "var", "VAR"})
        EXPECT_EQ(rs.Field(name).toString(), "k") << name;
    EXPECT_EQ(rs.Field(0).toString(), "k");
    EXPECT_EQ(rs.Field("value").toString(), "k值");
    EXPECT_EQ(rs.Field(1).toString(), "k值");
    EXPECT_EQ(rs.FieldIndex("Con"), -1);
    EXPECT_THROW(rs.Field("Con"), store::DbError);
    EXPECT_THROW(rs.Field(2), store::DbError);
    EXPECT_THROW(rs.Field(-1), store::DbError);

    // NULL reads as a null value; numbers keep their kind.
    store::Recordset fmt = store::OpenRs("SELECT ID, Mem, fBold FROM Fmt WHERE Fmt=?", {""});
    // This test adds no row to Fmt, so the row with the empty name must come with a new database.
    ASSERT_FALSE(fmt.Eof());
    EXPECT_TRUE(fmt.Field("Mem").isNull());
    EXPECT_EQ(fmt.Field("fBold"), QVariant(qlonglong(0)));
    // The kind doesn't follow from the value held: fBold reads as the integer 0 yet is YesNo, and
    // Mem is null yet is Text.
    EXPECT_EQ(fmt.FieldType(fmt.FieldIndex("fBold")), store::FieldKind::YesNo);
    EXPECT_EQ(fmt.FieldType(fmt.FieldIndex("Mem")), store::FieldKind::Text);
}

TEST(Recordset, AddNewGivesANewIDNeverReused) {
    MakeDatabase();
    // Adds one box through a recordset and returns its ID. After Update the new row is the current
    // one, which is how the ID and the column defaults given by the database can be read back
    // without another query.
    const auto addBox = [](const QString& format, const QString& label) {
        store::Recordset rs = store::OpenRs("SELECT * FROM Fmt WHERE Fmt=?", {format});
        rs.AddNew();
        rs.SetField("Fmt", format);
        rs.SetField("lbl", label);
        rs.SetField("X", 12.5);
        rs.Update();
        EXPECT_EQ(rs.Field("Fmt").toString(), format);
        EXPECT_EQ(rs.Field("fBold").toInt(), 0);  // the column's default, read back
        return rs.Field("ID").toLongLong();
    };
    // Quotes, spaces, underscores, percent signs and backslashes in names and labels must arrive
    // as plain text.
    const qint64 first = addBox("张三's 单据_1", "金额");
    const qint64 second = addBox("张三's 单据_1", "日期");
    const qint64 third = addBox("100%", "a\\b");
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);
    EXPECT_EQ(Shell(QString("SELECT Fmt||'/'||LBL||'/'||X FROM Fmt WHERE ID=%1").arg(third)), "100%/a\\b/12.5");

    // The highest row deleted: its ID is not handed out again.
    store::Recordset rs = store::OpenRs("SELECT * FROM Fmt WHERE ID=?", {third});
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.Delete();
    EXPECT_EQ(Shell(QString("SELECT count(*) FROM Fmt WHERE ID=%1").arg(third)), "0");
    // SQLite's plain choice of one above the highest ID present would give third again here,
    // because that row is gone; a strictly greater ID shows that used ones are remembered.
    EXPECT_GT(addBox("100%", "again"), third);
}

TEST(Recordset, UpdateAndDeleteExistingRows) {
    MakeDatabase();
    AddSettings({"a", "b", "c"});
    store::Recordset rs = store::OpenRs("SELECT * FROM 参数 ORDER BY Var");
    ASSERT_EQ(rs.RecordCount(), 3);
    // An opened recordset already stands on its first row, here "a", so no MoveFirst is needed
    // before editing.
    rs.SetField("Con", "张三's 单据_1");
    rs.Update();
    EXPECT_EQ(rs.Field("Con").toString(), "张三's 单据_1");
    rs.MoveNext();
    // Deleting "b" lowers the count from 3 to 2 at once but leaves the position on the removed
    // row. Reading there throws until MoveNext steps to "c".
    rs.Delete();
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_THROW(rs.Field("Var"), store::DbError);  // the deleted row is no longer readable
    rs.MoveNext();
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Field("Var").toString(), "c");
    rs.Update();  // nothing changed: nothing written
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());

    EXPECT_EQ(Shell("SELECT Var||'='||Con FROM 参数 ORDER BY Var"), "a=张三's 单据_1\nc=c值");
    // Walking again skips the deleted row.
    QStringList keys;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        keys << rs.Field("Var").toString();
    EXPECT_EQ(keys, QStringList({"a", "c"}));
}

TEST(Recordset, JoinsAndAggregatesAreReadOnly) {
    MakeDatabase();
    AddSettings({"a", "b"});
    // Gives the single Fmt row a partner with the same ID, so that the join below finds exactly
    // one row.
    store::ExecuteSQL("INSERT INTO 默认(Fmt,ID,Con) SELECT '', ID, 'x' FROM Fmt");
    struct Case {
        const char* sql;
        int rows;
    };
    // The counts follow from one row in Fmt and two in 参数: the cross join gives 1 x 2 = 2, and the
    // UNION gives two Var values plus one different Fmt name, 3.
    const Case cases[] = {
        {"SELECT Fmt.ID, 默认.Con FROM Fmt JOIN 默认 ON 默认.ID=Fmt.ID", 1},
        {"SELECT Fmt.LBL FROM Fmt, 参数", 2},
        {"SELECT count(*) FROM 参数", 1},
        {"SELECT max(Var) AS m FROM 参数", 1},
        {"SELECT Var, count(*) AS n FROM 参数 GROUP BY Var", 2},
        {"SELECT Fmt FROM Fmt GROUP BY Fmt", 1},
        {"SELECT DISTINCT Var FROM 参数", 2},
        {"SELECT Var FROM 参数 UNION SELECT Fmt FROM Fmt", 3},
        {"SELECT * FROM (SELECT Var FROM 参数)", 2},
        {"SELECT Var || '!' AS v FROM 参数", 2},
    };
    // Taken through the shell before the refused calls and compared after them, so a call that
    // threw but had already written would show.
    const QString before = Shell("SELECT * FROM 参数; SELECT ID FROM Fmt;");
    for (const Case& c : cases) {
        store::Recordset rs = store::OpenRs(c.sql);
        EXPECT_EQ(rs.RecordCount(), c.rows) << c.sql;
        EXPECT_FALSE(rs.Updatable()) << c.sql;
        // Each query returns at least one row and opens on it, so these throws come from the query
        // being read-only and not from a missing current row. SetField refuses at once, without
        // waiting for Update.
        EXPECT_THROW(rs.AddNew(), store::DbError) << c.sql;
        EXPECT_THROW(rs.SetField(0, "changed"), store::DbError) << c.sql;
        EXPECT_THROW(rs.Delete(), store::DbError) << c.sql;
    }
    EXPECT_EQ(Shell("SELECT * FROM 参数; SELECT ID FROM Fmt;"), before);
}

}  // namespace
