// Copying a format in the store: rows, settings keys and the tree text in
// one transaction; names that differ only in letter case are one format,
// as the store compares them. The sqlite3 shell judges.
#include "store/save_fmt_as.h"

#include "db_test_support.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/delete_fmt.h"
#include "store/format_name.h"
#include "store/format_tree_text.h"
#include "store/settings_table.h"

#include <gtest/gtest.h>

namespace {

store::WholeFormatValues Page() { return {{210, 148, 10, 10}, 19200, "False|"}; }

store::BoxRowValues Box(const QString& id, const QString& lbl, const QString& rctl = "0") {
    store::BoxRowValues row;
    row.id = id;
    row.lbl = lbl;
    row.x = "1";
    row.clas = "0";
    row.links = {rctl, "0", "0", "0"};
    return row;
}

void Key(const QString& var, const QString& con) {
    store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES(?, ?)", {var, con});
}

QString Keys() { return dbtest::Shell("SELECT Var, Con FROM 参数 WHERE Var<>'格式树' ORDER BY Var"); }

class SaveFormatCopy : public testing::Test {
protected:
    void SetUp() override {
        dbtest::MakeDatabase();
        // The open format "A" as stored: two boxes, the second linked to the first.
        ASSERT_TRUE(store::SaveFormatRows("A", {Box("-1", "one"), Box("-2", "two", "-1")}, Page()));
        Key("A=>自定义类型1", "a1");
        Key("A=>列宽", "a2");
        Key("AB=>自定义类型1", "ab");
        Key("A_列顺序", "not a key of A");
        store::SetParam(store::kFormatTreeKey, "进账单|其他//A||AB");
    }
    // The grid of "A" as opening it gives.
    std::vector<store::BoxRowValues> OpenRows() {
        const QStringList ids = dbtest::Shell("SELECT ID FROM Fmt WHERE Fmt='A' AND LBL IN ('one','two') ORDER BY ID")
                                    .split('\n');
        return {Box(ids[0], "one"), Box(ids[1], "two", ids[0])};
    }
    dbtest::MessageLog messages;
};

TEST_F(SaveFormatCopy, ANewNameGetsNewBoxesKeysAndItsTreePlace) {
    const QString formatA = dbtest::Shell("SELECT * FROM Fmt WHERE Fmt='A' ORDER BY ID");
    store::ExecuteSQL("INSERT INTO 默认(Fmt, ID, Con) VALUES('A', 1, 'remembered')");
    Key("C进账单=>旧", "left from an earlier format of that name");

    const auto saved = store::SaveFormatCopy("A", "C进账单", OpenRows(), Page());
    ASSERT_TRUE(saved);
    EXPECT_EQ(dbtest::Shell("SELECT * FROM Fmt WHERE Fmt='A' ORDER BY ID"), formatA) << "the old format stays";
    const QString one = QString::number(saved->rows[0].id);
    EXPECT_EQ(dbtest::Shell("SELECT ID, LBL, RCtl FROM Fmt WHERE Fmt='C进账单' AND LBL<>'" + store::kWholeFormatLabel +
                            "' ORDER BY ID"),
              QStringLiteral("%1|one|0.0\n%2|two|%1.0").arg(one).arg(saved->rows[1].id));
    EXPECT_EQ(Keys(), "A=>列宽|a2\nA=>自定义类型1|a1\nA_列顺序|not a key of A\nAB=>自定义类型1|ab\n"
                      "C进账单=>列宽|a2\nC进账单=>自定义类型1|a1");
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM 默认 WHERE Fmt='C进账单'"), "0") << "nothing remembered yet";
    EXPECT_EQ(store::GetParam(store::kFormatTreeKey), "进账单|其他//A\\C进账单||AB");
}

// Names the store takes for one format: the open format in other letter
// case keeps its keys and its boxes' records; the tree does not file it twice.
TEST_F(SaveFormatCopy, TheOpenFormatInOtherCaseIsAnOrdinarySave) {
    const QString keys = Keys();
    const QString ids = dbtest::Shell("SELECT ID FROM Fmt WHERE Fmt='A' ORDER BY ID");
    ASSERT_TRUE(store::SaveFormatCopy("A", "a", OpenRows(), Page()));
    EXPECT_EQ(Keys(), keys);
    EXPECT_EQ(dbtest::Shell("SELECT ID FROM Fmt WHERE Fmt='A' ORDER BY ID"), ids);
    EXPECT_EQ(store::GetParam(store::kFormatTreeKey), "进账单|其他//A||AB");
}

// An existing target loses its own boxes and keys; a name the keys of the
// open format begin with still gets every one of them.
TEST_F(SaveFormatCopy, AnExistingTargetIsReplaced) {
    ASSERT_TRUE(store::SaveFormatCopy("A", "AB", OpenRows(), Page()));
    EXPECT_EQ(dbtest::Shell("SELECT LBL FROM Fmt WHERE Fmt='AB' ORDER BY ID"), "one\ntwo\n" + store::kWholeFormatLabel);
    EXPECT_TRUE(Keys().contains("AB=>列宽|a2"));
    EXPECT_FALSE(Keys().contains("AB=>自定义类型1|ab"));

    Key("A=>B=>x", "nested");
    ASSERT_TRUE(store::SaveFormatCopy("A", "A=>B", OpenRows(), Page()));
    EXPECT_TRUE(Keys().contains("A=>B=>B=>x|nested")) << Keys().toStdString();
    EXPECT_TRUE(Keys().contains("A=>B=>列宽|a2"));
}

// A tree text the program cannot read is never overwritten.
TEST_F(SaveFormatCopy, AnUnreadableTreeTextIsLeftAlone) {
    store::SetParam(store::kFormatTreeKey, "no categories here");
    ASSERT_TRUE(store::SaveFormatCopy("A", "D", OpenRows(), Page()));
    EXPECT_EQ(store::GetParam(store::kFormatTreeKey), "no categories here");
}

// A key that cannot be written undoes the boxes already copied.
TEST_F(SaveFormatCopy, AFailingKeyLeavesNothingOfTheCopy) {
    dbtest::Shell("CREATE TRIGGER nokeys BEFORE INSERT ON 参数 WHEN NEW.Var LIKE 'E=>%' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const QString before = dbtest::Shell(".dump");
    EXPECT_FALSE(store::SaveFormatCopy("A", "E", OpenRows(), Page()));
    EXPECT_EQ(dbtest::Shell(".dump"), before);
}

// The program's comparison of names against the engine's NOCASE.
TEST(SameFormatName, AgreesWithTheStore) {
    dbtest::MakeDatabase();
    const std::pair<QString, QString> pairs[] = {
        {"ABC", "abc"}, {"进账单A", "进账单a"}, {"Ä", "ä"},   {"ǅ", "ǆ"},      {"İ", "i"},
        {"a", "a "},    {"ß", "SS"},           {"", ""},     {"Zz[", "zZ["}, {"@", "`"},
    };
    for (const auto& [a, b] : pairs) {
        const QString judged = dbtest::Shell(QStringLiteral("SELECT '%1' = '%2' COLLATE NOCASE").arg(a, b));
        EXPECT_EQ(store::SameFormatName(a, b), judged == "1") << a.toStdString() << " / " << b.toStdString();
    }
}

TEST(StoredFormatName, IsTheSpellingOfTheWholeFormatRow) {
    dbtest::MakeDatabase();
    store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL) VALUES('Bill', 'box')");
    ASSERT_TRUE(store::WriteWholeFormatRow("BILL", {1, 1, 10, 10}, 1, ""));
    EXPECT_EQ(store::StoredFormatName("bill"), "BILL");
    EXPECT_EQ(store::StoredFormatName("new one"), "new one");
}

// Deleting refuses the open format in any letter case the store takes for it.
TEST(DeleteFmtOpenFormat, IsRefusedInOtherLetterCase) {
    dbtest::MakeDatabase();
    store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL) VALUES('Bill', 'box')");
    dbtest::MessageLog messages;
    platform::SetAskYesNoHandler([](const QString&) { return true; });
    EXPECT_FALSE(store::DeleteFmt("BILL", "bill", {}));
    EXPECT_EQ(messages.Texts(), QStringList{store::kOpenFormatNotDeletable});
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM Fmt WHERE Fmt='Bill'"), "1");
    EXPECT_TRUE(store::DeleteFmt("BILL", "Bill 2", {}));
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM Fmt WHERE Fmt='Bill'"), "0");
    platform::SetAskYesNoHandler({});
}

}  // namespace
