// The tidy-up before compaction finds formats without their
// `WholeFormatRow` and remembered contents of formats that are gone, with
// names compared as the store compares them, and removes remembered
// contents by bound name.
#include "store/orphan_formats.h"

#include "db_test_support.h"
#include "store/db_operate.h"
#include "store/format_params.h"

#include <gtest/gtest.h>

namespace {

void AddWholeRow(const QString& name) {
    store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL) VALUES(?, ?)", {name, store::kWholeFormatLabel});
}
void AddBox(const QString& name) { store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL) VALUES(?, '金额')", {name}); }
void Remember(const QString& name) {
    store::ExecuteSQL("INSERT INTO 默认(Fmt, ID, Con) VALUES(?, 1, 'x')", {name});
}

class OrphanFormats : public testing::Test {
protected:
    void SetUp() override {
        dbtest::MakeDatabase();
        // Whole formats, one spelt otherwise in its boxes and contents.
        for (const QString name : {"进账单", "Cheque"}) {
            AddWholeRow(name);
            AddBox(name);
        }
        AddBox("CHEQUE");
        Remember("cheque");
        Remember("进账单");
        // Boxes left without their format row, twice under one name.
        for (const QString name : {"孤儿", "孤儿", "O'Neil", "50%"})
            AddBox(name);
        // Remembered contents of formats that are gone; the program
        // state's empty name is none.
        for (const QString name : {"已删除", "O'Neil", "_", ""})
            Remember(name);
        store::ExecuteSQL("UPDATE Fmt SET LBL='上次格式' WHERE Fmt='' ");
    }
};

TEST_F(OrphanFormats, FoundWithoutLetterCaseAndNeverTheEmptyName) {
    const store::OrphanNames orphans = store::FindOrphanNames();
    // Judged by the shell: names in the table that no whole row names,
    // letter case ignored, the empty name left out.
    auto judge = [](const char* table) {
        return dbtest::Shell(QStringLiteral("SELECT DISTINCT lower(Fmt) FROM %1 WHERE Fmt<>'' AND lower(Fmt) NOT IN "
                                            "(SELECT lower(Fmt) FROM Fmt WHERE LBL='【§单据整体格式参数§】') "
                                            "ORDER BY 1")
                                 .arg(table))
            .split('\n', Qt::SkipEmptyParts);
    };
    QStringList formats, remembered;
    for (const QString& name : orphans.formats)
        formats << name.toLower();
    for (const QString& name : orphans.remembered)
        remembered << name.toLower();
    EXPECT_EQ(formats, judge("Fmt"));
    EXPECT_EQ(remembered, judge("默认"));
    EXPECT_EQ(orphans.formats.size(), 3) << orphans.formats.join('|').toStdString();
    EXPECT_TRUE(orphans.remembered.contains("_"));
}

TEST_F(OrphanFormats, RememberedContentsGoByNameOnly) {
    ASSERT_TRUE(store::DeleteRememberedOf({"已删除", "O'Neil", "_"}));
    EXPECT_EQ(dbtest::Shell("SELECT group_concat(quote(Fmt), '|') FROM (SELECT Fmt FROM 默认 ORDER BY Fmt)"),
              "''|'cheque'|'进账单'");
    EXPECT_TRUE(store::DeleteRememberedOf({}));

    // A refused removal removes none.
    dbtest::Shell("CREATE TRIGGER keep BEFORE DELETE ON 默认 WHEN old.Fmt='进账单' BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_FALSE(store::DeleteRememberedOf({"cheque", "进账单"}));
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM 默认"), "3");
}

}  // namespace
