// The completion's look-up in 历史: the one distinct earlier content of a
// box that begins with the typed text, exactly (letter case, "%", "_",
// "'" as they are), read through its index. The sqlite3 shell is the
// judge: it answers the same question by brute force over the table, and
// tells which plan the statement gets.
#include "mainwin/typing/auto_find_query.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using mainwin::AutoFindMatch;

QString Shell(const QString& sql) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {store::DatabasePath(), sql});
    EXPECT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().constData();
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

void AddHistory(const QString& format, qint64 bill, qint64 cid, const QVariant& content) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)"),
                      {format, bill, cid, content});
}

class AutoFindQueryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store::CreateDatabase(store::DatabasePath())); }
    void TearDown() override { store::ReleaseConnection(); }
};

TEST_F(AutoFindQueryTest, OneDistinctContentBeginningWithTheText) {
    const QString bill = QStringLiteral("收款单");
    const QStringList box7 = {"张三丰", "张三丰", "张四", "O'Neil", "100", "a_c", "abc", "ABX",
                              "第一行\r\n第二行", "𠀀甲"};
    int n = 0;
    for (const QString& content : box7)
        AddHistory(bill, ++n, 7, content);
    AddHistory(bill, ++n, 7, QVariant());  // a NULL begins with nothing
    AddHistory(bill, ++n, 8, QStringLiteral("张三丰丰"));
    AddHistory(QStringLiteral("别的单"), ++n, 7, QStringLiteral("张三丰年"));
    AddHistory(QStringLiteral("Bill"), ++n, 7, QStringLiteral("Z1"));

    struct Case {
        QString format;
        qint64 cid;
        QString typed;
        std::optional<QString> found;
    };
    const Case cases[] = {
        {bill, 7, "张三", "张三丰"},  // twice in the box; other boxes and formats apart
        {bill, 7, "张", std::nullopt},
        {bill, 7, "O'", "O'Neil"},
        {bill, 7, "10%", std::nullopt},
        {bill, 7, "1", "100"},
        {bill, 7, "100", "100"},  // equal: the caller leaves the text alone
        {bill, 7, "a", std::nullopt},
        {bill, 7, "a_", "a_c"},
        {bill, 7, "ab", "abc"},
        {bill, 7, "AB", "ABX"},
        {bill, 7, "Ab", std::nullopt},
        {bill, 7, "%", std::nullopt},
        {bill, 7, "_", std::nullopt},
        {bill, 7, "第一行\r\n", "第一行\r\n第二行"},
        {bill, 7, "𠀀", "𠀀甲"},
        {bill, 7, "", std::nullopt},
        {bill, 7, QString(), std::nullopt},
        {bill, 8, "", "张三丰丰"},
        {bill, 8, QString(), "张三丰丰"},
        {bill, 9, "", std::nullopt},
        {QStringLiteral("BILL"), 7, "", "Z1"},  // format names without letter case, as everywhere
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoFindMatch(c.format, c.cid, c.typed), c.found) << qPrintable(c.format) << " " << c.cid << " " << qPrintable(c.typed);
}

// Random contents over an alphabet of the troublesome characters, every
// short prefix asked, the answers compared with the shell's brute force
// (distinct by bytes, prefix by bytes, every row read).
TEST_F(AutoFindQueryTest, AgreesWithBruteForceInTheShell) {
    const QStringList alphabet = {"a", "A", "b", "%", "_", "'", "张", "\r\n", "𠀀"};
    QRandomGenerator random(20240611);
    const QString format = QStringLiteral("F");
    ASSERT_TRUE(store::RunInTransaction([&] {
        for (int i = 0; i < 400; ++i) {
            QString content;
            const int length = 1 + random.bounded(4);
            for (int k = 0; k < length; ++k)
                content += alphabet[random.bounded(alphabet.size())];
            AddHistory(i % 3 ? format : format.toLower(), i, 1 + random.bounded(2), content);
        }
    }));
    QStringList prefixes = {QString()};
    for (const QString& a : alphabet) {
        prefixes << a;
        for (const QString& b : alphabet) {
            prefixes << a + b;
            for (const char* c : {"a", "张", "'"})
                prefixes << a + b + c;
        }
    }
    store::ExecuteSQL(QStringLiteral("CREATE TABLE P(n INTEGER, t TEXT)"));
    for (int i = 0; i < prefixes.size(); ++i)
        store::ExecuteSQL(QStringLiteral("INSERT INTO P VALUES(?, ?)"), {i, prefixes[i]});

    const QString judged = Shell(QStringLiteral(
        "SELECT n, (SELECT CASE WHEN count(DISTINCT hex(Con))=1 THEN max(hex(Con)) ELSE '-' END FROM 历史"
        " WHERE Fmt='F' AND CID=1 AND hex(substr(Con,1,length(t)))=hex(t)) FROM P ORDER BY n"));
    const QStringList lines = judged.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), prefixes.size());
    int completing = 0;
    for (int i = 0; i < prefixes.size(); ++i) {
        const QString hex = lines[i].section(QLatin1Char('|'), 1);
        const std::optional<QString> expected =
            hex == QLatin1String("-") ? std::nullopt
                                      : std::optional<QString>(QString::fromUtf8(QByteArray::fromHex(hex.toLatin1())));
        completing += expected.has_value();
        EXPECT_EQ(AutoFindMatch(format, 1, prefixes[i]), expected) << qPrintable(prefixes[i]);
    }
    EXPECT_GT(completing, 20) << "the data should let many prefixes complete";
}

// However the planner is informed, both look-ups search the index; no
// scan of 历史, no sort.
TEST_F(AutoFindQueryTest, SearchesTheIndex) {
    ASSERT_TRUE(store::RunInTransaction([&] {
        for (int i = 0; i < 3000; ++i)
            AddHistory(QStringLiteral("单%1").arg(i % 3), i / 10, i % 10, QStringLiteral("内容%1").arg(i % 700));
    }));
    store::ReleaseConnection();
    const QString explain = QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(mainwin::kAutoFindSql);
    for (const QString& before : {QString(), QStringLiteral("ANALYZE;")}) {
        const QString plan = Shell(before + explain);
        EXPECT_EQ(plan.count(QStringLiteral("SEARCH 历史 USING COVERING INDEX 历史_CID_Fmt_Con "
                                            "(CID=? AND Fmt=? AND Con>? AND Con<?)")),
                  2)
            << qPrintable(plan);
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN 历史"))) << qPrintable(plan);
        EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << qPrintable(plan);
    }
}

// An older file gets the index at the next start, once, in place of the
// ones it replaces: the file as first made (历史_CID beside 历史_Fmt_ID)
// and the one that had the content index led by Fmt. The rows stay.
TEST_F(AutoFindQueryTest, StartUpUpgradeReplacesTheOlderIndexes) {
    const struct {
        const char* name;
        const char* olderIndexes;
    } kFiles[] = {
        {"as first made", "DROP INDEX 历史_CID_Fmt_Con; CREATE INDEX 历史_CID ON 历史(CID);"},
        {"with the content index by format",
         "DROP INDEX 历史_CID_Fmt_Con; CREATE INDEX 历史_CID ON 历史(CID);"
         " CREATE INDEX 历史_Fmt_CID_Con ON 历史(Fmt, CID, Con COLLATE BINARY, ID);"},
    };
    const QString indexes = QStringLiteral(
        "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='历史'"
        " ORDER BY name)");
    for (const auto& file : kFiles) {
        ASSERT_TRUE(store::RunInTransaction([&] {
            store::ExecuteSQL(QStringLiteral("DELETE FROM 历史"));
            for (int i = 0; i < 50; ++i)
                AddHistory(QStringLiteral("单%1").arg(i % 2), i / 10, i % 10, QStringLiteral("内容%1").arg(i));
        }));
        store::ReleaseConnection();
        Shell(QString::fromUtf8(file.olderIndexes));
        ASSERT_NE(Shell(indexes), "历史_CID_Fmt_Con,历史_Fmt_ID") << file.name;
        const QString rows = Shell(QStringLiteral("SELECT group_concat(Fmt||ID||CID||Con) FROM 历史"));
        store::UpgradeFmtSchema();
        store::UpgradeFmtSchema();
        store::ReleaseConnection();
        EXPECT_EQ(Shell(indexes), "历史_CID_Fmt_Con,历史_Fmt_ID") << file.name;
        EXPECT_EQ(Shell(QStringLiteral("SELECT group_concat(Fmt||ID||CID||Con) FROM 历史")), rows) << file.name;
        EXPECT_EQ(Shell(QStringLiteral("PRAGMA integrity_check")), "ok") << file.name;
        EXPECT_EQ(AutoFindMatch(QStringLiteral("单1"), 3, QStringLiteral("内容1")), QStringLiteral("内容13"))
            << file.name;
    }
}

}  // namespace
