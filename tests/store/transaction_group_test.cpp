// Transaction groups: the RunInTransaction calls made inside one are kept
// or undone each on its own, but reach the file only with the group's
// commit. The sqlite3 shell, a connection of its own, sees only what was
// committed.
#include "db_test_support.h"

#include "store/db_operate.h"

#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

using dbtest::Shell;

class TransactionGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbtest::MakeFreshDatabase();
        // a is unique, so that a statement can fail; child rows need a
        // parent by the time of the commit.
        store::ExecuteSQL(QStringLiteral("CREATE TABLE t(a INTEGER UNIQUE)"));
        store::ExecuteSQL(QStringLiteral("INSERT INTO t(a) VALUES(1)"));
        store::ExecuteSQL(QStringLiteral("CREATE TABLE parent(id INTEGER PRIMARY KEY)"));
        store::ExecuteSQL(QStringLiteral(
            "CREATE TABLE child(pid INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)"));
    }
    void TearDown() override { store::ExecuteSQL(QStringLiteral("PRAGMA foreign_keys=OFF")); }

    static void Insert(int a) { store::ExecuteSQL(QStringLiteral("INSERT INTO t(a) VALUES(?)"), {a}); }
    // Both file as one unit, as a bill does.
    static bool Unit(int a, int b) {
        return store::RunInTransaction([&] {
            Insert(a);
            Insert(b);
        });
    }
    static QString Committed() { return Shell(QStringLiteral("SELECT group_concat(a) FROM (SELECT a FROM t WHERE a>1 ORDER BY a)")); }
    static QString Seen() {
        return store::OpenRs(QStringLiteral("SELECT group_concat(a) FROM (SELECT a FROM t WHERE a>1 ORDER BY a)"))
            .Field(0)
            .toString();
    }
};

TEST_F(TransactionGroupTest, UnitsAreKeptOrUndoneAloneAndReachTheFileWithTheCommit) {
    struct Case {
        const char* what;
        std::function<void()> before;      // run before the group opens
        std::function<bool()> lastUnit;    // the third unit in the group
        bool lastKept;
        QString lastRows;                  // what it adds to t when kept
        std::function<bool(store::TransactionGroup&)> end;  // commits, or not
        bool groupKept;
        bool warns;  // a unit or the commit refused
    };
    const auto commit = [](store::TransactionGroup& g) { return g.Commit(); };
    const Case cases[] = {
        {"every unit kept, then committed", nullptr, [] { return Unit(30, 31); }, true, ",30,31", commit, true, false},
        {"a unit failing on its second row goes alone", nullptr, [] { return Unit(30, 1); }, false, "", commit,
         true, true},
        {"a unit whose body throws goes alone", nullptr,
         [] {
             return store::RunInTransaction([] {
                 Insert(30);
                 throw std::runtime_error("stop");
             });
         },
         false, "", commit, true, true},
        {"a nested failure inside a unit undoes the unit", nullptr,
         [] {
             return store::RunInTransaction([] {
                 Insert(30);
                 store::RunInTransaction([] { Insert(1); });
             });
         },
         false, "", commit, true, true},
        {"no commit: all undone", nullptr, [] { return Unit(30, 31); }, true, ",30,31",
         [](store::TransactionGroup&) { return false; }, false, false},
        {"the commit refused (a child without parent): all undone",
         [] { store::ExecuteSQL(QStringLiteral("PRAGMA foreign_keys=ON")); },
         [] { return store::RunInTransaction([] { store::ExecuteSQL(QStringLiteral("INSERT INTO child(pid) VALUES(9)")); }); },
         true, "", commit, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store::ExecuteSQL(QStringLiteral("DELETE FROM t WHERE a>1"));
        store::ExecuteSQL(QStringLiteral("DELETE FROM child"));
        if (c.before) c.before();
        testing::internal::CaptureStderr();
        bool ended = false;
        {
            store::TransactionGroup group;
            ASSERT_TRUE(group.Active());
            EXPECT_TRUE(Unit(10, 11));
            EXPECT_TRUE(Unit(20, 21));
            EXPECT_EQ(c.lastUnit(), c.lastKept);
            EXPECT_EQ(Committed(), QString()) << "nothing reaches the file before the commit";
            EXPECT_EQ(Seen(), QStringLiteral("10,11,20,21") + c.lastRows) << "our own connection sees the units kept";
            ended = c.end(group);
        }
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ended, c.groupKept);
        QString expected;
        if (c.groupKept) expected = QStringLiteral("10,11,20,21") + c.lastRows;
        EXPECT_EQ(Committed(), expected);
        EXPECT_EQ(Seen(), expected) << "an undone group leaves nothing on our side either";
        EXPECT_EQ(!warnings.empty(), c.warns) << warnings;
        store::ExecuteSQL(QStringLiteral("PRAGMA foreign_keys=OFF"));
        // Outside the group every statement commits on its own again.
        Insert(99);
        EXPECT_EQ(Shell(QStringLiteral("SELECT count(*) FROM t WHERE a=99")), QStringLiteral("1"));
        store::ExecuteSQL(QStringLiteral("DELETE FROM t WHERE a=99"));
    }
}

// Statements outside any unit join the group too; a failing one is
// skipped with a warning, as outside a group, and ends nothing.
TEST_F(TransactionGroupTest, LooseStatementsJoinTheGroupAndFailWithoutThrowing) {
    store::TransactionGroup group;
    ASSERT_TRUE(group.Active());
    Insert(10);
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Insert(1));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(Unit(20, 21));
    EXPECT_EQ(Committed(), QString());
    EXPECT_TRUE(group.Commit());
    EXPECT_EQ(Committed(), QStringLiteral("10,20,21"));
}

// A group made inside a running transaction leaves the outcome to it.
TEST_F(TransactionGroupTest, GroupInsideATransactionJoinsIt) {
    for (bool outerFails : {false, true}) {
        SCOPED_TRACE(outerFails);
        store::ExecuteSQL(QStringLiteral("DELETE FROM t WHERE a>1"));
        testing::internal::CaptureStderr();
        const bool kept = store::RunInTransaction([&] {
            store::TransactionGroup group;
            EXPECT_FALSE(group.Active());
            EXPECT_TRUE(Unit(10, 11));
            EXPECT_TRUE(group.Commit());
            if (outerFails) Insert(1);
        });
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(kept, !outerFails);
        EXPECT_EQ(Committed(), outerFails ? QString() : QStringLiteral("10,11"));
    }
}

// The connection closed under the group (as before the file is replaced)
// takes its transaction with it: later units are refused rather than
// committed behind the group's back, and the commit says the group is lost.
TEST_F(TransactionGroupTest, GroupLostWithItsConnectionRefusesUnitsAndCommit) {
    testing::internal::CaptureStderr();
    store::TransactionGroup group;
    ASSERT_TRUE(group.Active());
    EXPECT_TRUE(Unit(10, 11));
    store::ReleaseConnection();
    EXPECT_FALSE(Unit(20, 21));
    EXPECT_FALSE(group.Commit());
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(Committed(), QString());
    EXPECT_TRUE(Unit(30, 31)) << "after the group, units commit on their own";
    EXPECT_EQ(Committed(), QStringLiteral("30,31"));
}

// Another program holding the write lock: the group does not start, and
// says why.
TEST_F(TransactionGroupTest, WriteLockHeldElsewhereLeavesTheGroupInactive) {
    QProcess holder;
    holder.start(QStringLiteral("sqlite3"), {store::DatabasePath()});
    ASSERT_TRUE(holder.waitForStarted());
    holder.write("BEGIN IMMEDIATE; SELECT 'locked';\n");
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    testing::internal::CaptureStderr();
    {
        store::TransactionGroup group;
        EXPECT_FALSE(group.Active());
        EXPECT_FALSE(group.Commit());
    }
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    holder.write("ROLLBACK;\n.quit\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
}

}  // namespace
