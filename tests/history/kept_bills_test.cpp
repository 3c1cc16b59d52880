// The bills held for their jobs are held again at the next start only
// where the stored row is one the program writes: a number that is no bill
// number (beyond a Long, fractional, not positive, no number at all), a
// job CUPS never gives, or a row that names no box is forgotten with a
// warning, never held, so that it cannot number every later bill past it.
// A job name or creation time CUPS never gives is refused alike. A number
// whose job ended without printing (a gap) goes once a filed bill
// has passed it; a bill that may be on paper stays. The bills an older
// version kept in its settings move into the table. The sqlite3 shell
// writes the store as a damaged or hand-edited file holds it.
#include "history/kept_bills.h"

#include "automation/held_bills.h"
#include "history/save_history.h"
#include "platform/printing/cups_job_identity.h"
#include "store/db_test_support.h"
#include "store/schema.h"

#include <gtest/gtest.h>

namespace {

const QString kFormat = QStringLiteral("收据");

void FreshStore(const QString& rows) {
    dbtest::MakeFreshDatabase();
    dbtest::Shell(QStringLiteral("INSERT INTO Fmt(Fmt, ID, LBL) VALUES('收据', 7, '单位');") + rows);
}

QString Row(const QString& id, const QString& queue, const QString& job, const QString& con,
            const QString& jobName = QStringLiteral("NULL"), const QString& jobCreated = QStringLiteral("NULL")) {
    return QStringLiteral("INSERT INTO 待存单据(Fmt, ID, Queue, Job, Con, JobName, JobCreated) "
                          "VALUES('收据', %1, %2, %3, %4, %5, %6);")
        .arg(id, queue, job, con, jobName, jobCreated);
}

TEST(KeptBills, OnlyAStoredBillWithinTheLimitsIsHeldAgain) {
    const QString box = QStringLiteral("'[[7,\"甲\"]]'");
    const QString slow = QStringLiteral("'slow'");
    const struct {
        const char* what;
        QString row;
        qint64 held;  // the number held again; 0 for none
    } cases[] = {
        {"sound", Row("3", slow, "17", box), 3},
        {"the largest Long", Row("2147483647", slow, "17", box), 2147483647},
        {"no job to ask after", Row("3", "''", "0", box), 3},
        {"a gap", Row("3", "''", "0", "'[]'"), 3},
        {"beyond a Long", Row("2147483648", slow, "17", box), 0},
        {"1e15", Row("1e15", slow, "17", box), 0},
        {"beyond a double", Row("1e999", slow, "17", box), 0},
        {"fraction", Row("2.5", slow, "17", box), 0},
        {"zero", Row("0", slow, "17", box), 0},
        {"negative", Row("-4", slow, "17", box), 0},
        {"text", Row("'5号'", slow, "17", box), 0},
        {"no number", Row("NULL", slow, "17", box), 0},
        {"job beyond an int", Row("3", slow, "2147483648", box), 0},
        {"job as text", Row("3", slow, "'十七'", box), 0},
        {"job without a queue", Row("3", "''", "17", box), 0},
        {"queue beyond CUPS's names", Row("3", "'" + QString(128, u'q') + "'", "17", box), 0},
        {"box ID beyond any box", Row("3", slow, "17", "'[[1e300,\"甲\"]]'"), 0},
        {"box ID as text", Row("3", slow, "17", "'[[\"7\",\"甲\"]]'"), 0},
        {"content no text", Row("3", slow, "17", "'[[7,5]]'"), 0},
        {"rows no list", Row("3", slow, "17", "'甲'"), 0},
        {"a named job", Row("3", slow, "17", box, "'Velmora-00ff'", "1797272878"), 3},
        {"job name beyond IPP's names", Row("3", slow, "17", box, "'" + QString(256, u'n') + "'", "1"), 0},
        {"job name no text", Row("3", slow, "17", box, "X'0506'", "1"), 0},
        {"creation time negative", Row("3", slow, "17", box, "'Velmora-00ff'", "-1"), 0},
        {"creation time beyond an int", Row("3", slow, "17", box, "'Velmora-00ff'", "2147483648"), 0},
        {"creation time fractional", Row("3", slow, "17", box, "'Velmora-00ff'", "1.5"), 0},
        {"creation time as text", Row("3", slow, "17", box, "'Velmora-00ff'", "'昨天'"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStore(c.row);
        history::HoldStoredBills();
        EXPECT_EQ(automation::HighestHeldNumber(kFormat), c.held);
        EXPECT_EQ(history::SaveHistory(kFormat, {{7, QStringLiteral("乙")}}), c.held + 1);
        EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(*) FROM 待存单据")), c.held ? "1" : "0")
            << "a refused row is forgotten";
    }
}

// Filed past, a gap numbers nothing any more; a bill that may be on paper
// keeps its number whatever is filed after it and whatever of that is
// deleted later.
TEST(KeptBills, AGapGoesOnceFiledPastAndABillThatMayBeOnPaperStays) {
    const QString gap = Row("2", "''", "0", "'[]'");
    const QString kept = Row("4", "''", "0", "'[[7,\"甲\"]]'");
    FreshStore(gap + kept +
               "INSERT INTO 历史(Fmt, ID, CID, Con) VALUES('收据', 1, 7, '甲'), ('收据', 5, 7, '乙');");
    history::HoldStoredBills();
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT ID FROM 待存单据")), QStringLiteral("4"));
    ASSERT_TRUE(automation::FindHeldBill(kFormat, 4));
    EXPECT_FALSE(automation::FindHeldBill(kFormat, 2));
    dbtest::Shell(QStringLiteral("DELETE FROM 历史 WHERE ID=5;"));
    EXPECT_EQ(history::SaveHistory(kFormat, {{7, QStringLiteral("丙")}}), 5);
}

// An older version kept the bills still held at close in one settings
// value: they move into the table, without a job to ask after; those it
// could not have written are forgotten.
TEST(KeptBills, AnOlderVersionsKeptBillsMoveIntoTheTable) {
    FreshStore(QStringLiteral(
        "INSERT INTO 参数(Var, Con) VALUES('留在打印队列中的单据', "
        "'[{\"fmt\":\"收据\",\"number\":3,\"rows\":[[7,\"甲\"]]},{\"fmt\":\"收据\",\"number\":1e15,\"rows\":[]},"
        "{\"fmt\":\"收据\",\"number\":2.5,\"rows\":[]}]');"));
    history::HoldStoredBills();
    EXPECT_EQ(automation::HighestHeldNumber(kFormat), 3);
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Fmt || ' ' || ID || ' ' || Queue || ' ' || Job || ' ' || Con "
                                           "FROM 待存单据")),
              QStringLiteral("收据 3  0 [[7,\"甲\"]]"));
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(*) FROM 参数 WHERE Var='留在打印队列中的单据'")),
              QStringLiteral("0"));
}

// A store of the version before job names: the start adds the two
// columns, empty in its rows, and a bill it held is known again by the
// name that version gave every job, never by its number alone; a bill
// held from now on stores its job's own name and creation time.
TEST(KeptBills, AHeldBillOfTheVersionBeforeJobNamesKeepsItsJob) {
    FreshStore(QStringLiteral("DROP TABLE 待存单据;"
                              "CREATE TABLE 待存单据(Fmt TEXT COLLATE NOCASE, ID LONG, Queue TEXT, Job LONG, Con TEXT);") +
               QStringLiteral("INSERT INTO 待存单据 VALUES('收据', 3, 'slow', 17, '[[7,\"甲\"]]');"));
    store::UpgradeFmtSchema();
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT ID || ' ' || typeof(JobName) || ' ' || typeof(JobCreated) FROM 待存单据")),
              QStringLiteral("3 null null"));
    history::HoldStoredBills();
    const std::optional<automation::HeldBill> older = automation::FindHeldBill(kFormat, 3);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->job, 17);
    EXPECT_EQ(older->jobName, platform::kUnnamedJobsName);
    EXPECT_EQ(older->jobCreated, 0);

    const platform::CupsJobIdentity job{QStringLiteral("slow"), 18, QStringLiteral("Velmora-0123456789abcdef"), 1797272878};
    EXPECT_EQ(history::HoldBills(kFormat, {{{7, QStringLiteral("乙")}}}, job), (std::vector<qint64>{4}));
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT ID || ' ' || Job || ' ' || JobName || ' ' || JobCreated FROM 待存单据 "
                                           "WHERE ID=4")),
              QStringLiteral("4 18 Velmora-0123456789abcdef 1797272878"));
    const std::optional<automation::HeldBill> again = automation::FindHeldBill(kFormat, 4);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->jobName, job.name);
    EXPECT_EQ(again->jobCreated, job.created);
}

}  // namespace
