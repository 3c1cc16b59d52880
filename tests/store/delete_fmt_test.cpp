// Deleting a format: everything stored under its name goes in one step,
// nothing of another format goes with it, and the user is asked first.
#include "store/delete_fmt.h"

#include "db_test_support.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/format_params.h"
#include "store/program_globals.h"

#include <gtest/gtest.h>

namespace {

// Formats whose names a careless match would confuse with "A%" or "a_b".
const QStringList kFormats = {"A%", "A%B", "AB", "a_b", "axb", "it's"};

void AddFormatRows(const QString& name) {
    store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL) VALUES(?, ?)", {name, store::kWholeFormatLabel});
    store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL) VALUES(?, '金额')", {name});
    store::ExecuteSQL("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, 1, 1, 'x')", {name});
    store::ExecuteSQL("INSERT INTO 默认(Fmt, ID, Con) VALUES(?, 1, 'x')", {name});
    store::ExecuteSQL("INSERT INTO 映射(ID, Fmt, Map) VALUES('1', ?, 'x')", {name});
    store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES(?, 'x')", {name + "=>自定义类型1"});
    store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES(?, 'x')", {name + "_列顺序"});
}

// What is left of every format, table by table, as the sqlite3 shell sees it.
QString Remaining() {
    return dbtest::Shell(
        "SELECT 'Fmt', Fmt FROM Fmt UNION ALL SELECT '历史', Fmt FROM 历史 UNION ALL "
        "SELECT '默认', Fmt FROM 默认 UNION ALL SELECT '映射', Fmt FROM 映射 UNION ALL "
        "SELECT '参数', Var FROM 参数 WHERE Var <> '格式树' ORDER BY 1, 2");
}

class DeleteFmtTest : public testing::Test {
protected:
    void SetUp() override {
        dbtest::MakeDatabase();
        for (const QString& name : kFormats)
            AddFormatRows(name);
        platform::SetAskYesNoHandler([this](const QString& q) {
            questions << q;
            return answer;
        });
    }
    void TearDown() override { platform::SetAskYesNoHandler({}); }

    bool Delete(const QString& name, const QString& open = "AB") {
        return store::DeleteFmt(name, open, [this](const QString& n) { removedNodes << n; });
    }

    bool answer = true;
    QStringList questions;
    QStringList removedNodes;
    dbtest::MessageLog messages;
};

TEST_F(DeleteFmtTest, RemovesEveryRowAndKeyOfThatNameOnly) {
    const QString before = Remaining();
    for (const QString name : {"A%", "a_b", "it's"}) {
        ASSERT_TRUE(Delete(name)) << name.toStdString();
        EXPECT_EQ(store::SelResult, name);
    }
    EXPECT_EQ(removedNodes, (QStringList{"A%", "a_b", "it's"}));
    EXPECT_EQ(questions.first(), "您确定要删除格式：“A%”？");
    // Left: the three others, and the history column order of the deleted
    // ones (not a "<format>=>" key).
    QStringList expected;
    for (const QString& line : before.split('\n')) {
        const bool deleted = line.endsWith("|A%") || line.endsWith("|a_b") || line.endsWith("|it's") ||
                             line.contains("|A%=>") || line.contains("|a_b=>") || line.contains("|it's=>");
        if (!deleted)
            expected << line;
    }
    EXPECT_EQ(Remaining(), expected.join('\n'));
    EXPECT_TRUE(Remaining().contains("参数|A%B=>自定义类型1"));
    EXPECT_TRUE(Remaining().contains("参数|axb=>自定义类型1"));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(DeleteFmtTest, NamesCompareAsTheDatabaseComparesThem) {
    ASSERT_TRUE(Delete("ab", "A%"));
    const QStringList left = Remaining().split('\n');
    for (const QString& line : left)
        EXPECT_FALSE(line.endsWith("|AB") || line.contains("|AB=>")) << line.toStdString();
    EXPECT_TRUE(left.contains("参数|AB_列顺序"));
}

TEST_F(DeleteFmtTest, RefusedOrDeclinedDeletesNothing) {
    const QString before = Remaining();

    EXPECT_FALSE(Delete("AB", "AB"));
    EXPECT_EQ(messages.Texts(), QStringList{"此格式为当前格式，不允许删除！"});
    EXPECT_TRUE(questions.isEmpty()) << "the open format is refused before asking";

    answer = false;
    EXPECT_FALSE(Delete("axb"));
    EXPECT_EQ(questions, QStringList{"您确定要删除格式：“axb”？"});
    EXPECT_EQ(store::SelResult, "axb");

    EXPECT_TRUE(removedNodes.isEmpty());
    EXPECT_EQ(Remaining(), before);
}

// A format whose bills wait for their jobs: the clerk is told they would
// be filed nowhere before being asked; a number alone (a job that ended
// without printing) is no bill, nor is a bill of another format.
TEST_F(DeleteFmtTest, BillsWaitingForTheirJobsAreToldBeforeAsking) {
    dbtest::Shell("INSERT INTO 待存单据(Fmt, ID, Queue, Job, Con) VALUES"
                  "('axb', 3, 'q', 7, '[[1,\"x\"]]'), ('AXB', 4, 'q', 7, '[[1,\"y\"]]'), ('axb', 5, '', 0, '[]'), "
                  "('A%B', 1, 'q', 8, '[[1,\"z\"]]')");
    answer = false;
    EXPECT_FALSE(Delete("axb"));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], store::DeleteFmtWithHeldBillsQuestion("axb", 2));
    EXPECT_TRUE(questions[0].contains("2张单据")) << questions[0].toStdString();
    EXPECT_TRUE(questions[0].endsWith(store::DeleteFmtQuestion("axb")));
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM 待存单据"), "4");

    answer = true;
    EXPECT_TRUE(Delete("axb"));
    EXPECT_EQ(dbtest::Shell("SELECT group_concat(Fmt) FROM 待存单据"), "A%B");
    EXPECT_TRUE(Delete("it's"));
    EXPECT_EQ(questions.last(), store::DeleteFmtQuestion("it's"));
}

TEST_F(DeleteFmtTest, AFailingPartKeepsEverything) {
    // A table that cannot be emptied: the rows already removed come back.
    dbtest::Shell("CREATE TRIGGER keep BEFORE DELETE ON Fmt BEGIN SELECT RAISE(ABORT, 'kept'); END");
    const QString before = Remaining();
    EXPECT_FALSE(Delete("axb"));
    EXPECT_EQ(Remaining(), before);
    EXPECT_EQ(messages.Texts(), QStringList{"格式“axb”未能删除，数据没有任何改动！"});
    EXPECT_TRUE(removedNodes.isEmpty());
}

}  // namespace
