// Filing bills in the print history: numbers per format, what is stored of
// each box, and a bill filed whole or not at all. The sqlite3 shell reads
// back what the table holds and plays the other writer.
#include "history/save_history.h"

#include "automation/held_bills.h"
#include "automation/next_auto_number.h"
#include "history/kept_bills_text.h"
#include "store/db_operate.h"
#include "store/delete_fmt.h"
#include "store/db_test_support.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using history::BillRows;
using history::SaveHistory;

// The table row by row as the shell sees it; line breaks made visible and
// the storage class of the numbers shown (they must stay whole numbers).
QString Table() {
    return dbtest::Shell(QStringLiteral(
        "SELECT Fmt, ID, typeof(ID), CID, typeof(CID), "
        "replace(replace(Con, char(13), '<CR>'), char(10), '<LF>') FROM 历史 ORDER BY rowid"));
}

QString Row(const QString& fmt, qint64 id, qint64 cid, const QString& con) {
    return QStringLiteral("%1|%2|integer|%3|integer|%4").arg(fmt).arg(id).arg(cid).arg(con);
}

class SaveHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cases share one process: each starts from a new file.
        dbtest::MakeFreshDatabase();
    }
};

// One bill filed after the other; the numbers, and the rows they leave.
struct BillCase {
    const char* what;
    QString fmt;
    BillRows rows;
    std::optional<qint64> number;
    QStringList stored;  // rows the bill adds, in order
};

TEST_F(SaveHistoryTest, BillsAreNumberedPerFormatAndStoredBoxByBox) {
    const QString in = QStringLiteral("进货单");
    const QString out = QStringLiteral("出货单");
    const std::vector<BillCase> cases = {
        {"first bill of a format: text, blanks, line break, greyed and ticked check, picture",
         in,
         {{11, QStringLiteral("甲公司")},
          {12, QStringLiteral("   ")},
          {13, QStringLiteral("第一行\r\n第二行")},
          {21, QStringLiteral("2")},
          {22, QStringLiteral("1")},
          {31, QStringLiteral("/home/a/章.JPG")}},
         1,
         {Row(in, 1, 11, QStringLiteral("甲公司")), Row(in, 1, 12, QStringLiteral("   ")),
          Row(in, 1, 13, QStringLiteral("第一行<CR><LF>第二行")), Row(in, 1, 21, QStringLiteral("2")),
          Row(in, 1, 22, QStringLiteral("1")), Row(in, 1, 31, QStringLiteral("/home/a/章.JPG"))}},
        {"another format starts at 1", out, {{41, QStringLiteral("x")}}, 1, {Row(out, 1, 41, QStringLiteral("x"))}},
        {"a bill of empty boxes is not filed", in, {{11, QString()}, {21, QString()}}, 0, {}},
        {"nor a bill without boxes", in, {}, 0, {}},
        {"the next bill takes the number the empty one did not; empty boxes left out",
         in,
         {{11, QString()}, {12, QStringLiteral("乙")}},
         2,
         {Row(in, 2, 12, QStringLiteral("乙"))}},
        {"an unsaved box keeps its negative identity; same-label boxes are two rows",
         in,
         {{-3, QStringLiteral("新")}, {14, QStringLiteral("同")}, {15, QStringLiteral("同")}},
         3,
         {Row(in, 3, -3, QStringLiteral("新")), Row(in, 3, 14, QStringLiteral("同")),
          Row(in, 3, 15, QStringLiteral("同"))}},
        {"quotes and wildcards in texts are plain characters",
         QStringLiteral("O'Neil_50%"),
         {{1, QStringLiteral("it's 100%_'")}},
         1,
         {Row(QStringLiteral("O'Neil_50%"), 1, 1, QStringLiteral("it's 100%_'"))}},
        {"a name is no pattern: \"O%\" after \"O'Neil_50%\" is a format of its own",
         QStringLiteral("O%"),
         {{1, QStringLiteral("a")}},
         1,
         {Row(QStringLiteral("O%"), 1, 1, QStringLiteral("a"))}},
        {"\"O_Neil_50%\" neither", QStringLiteral("O_Neil_50%"), {{1, QStringLiteral("b")}}, 1,
         {Row(QStringLiteral("O_Neil_50%"), 1, 1, QStringLiteral("b"))}},
        {"the quoted name counts on", QStringLiteral("O'Neil_50%"), {{1, QStringLiteral("c")}}, 2,
         {Row(QStringLiteral("O'Neil_50%"), 2, 1, QStringLiteral("c"))}},
    };
    QStringList expected;
    for (const BillCase& c : cases) {
        EXPECT_EQ(SaveHistory(c.fmt, c.rows), c.number) << c.what;
        expected << c.stored;
        EXPECT_EQ(Table(), expected.join(QLatin1Char('\n'))) << c.what;
    }
}

TEST_F(SaveHistoryTest, TopNumbersFreedByDeletionAreGivenAgainGapsStay) {
    const QString fmt = QStringLiteral("收据");
    for (qint64 n = 1; n <= 5; ++n)
        ASSERT_EQ(SaveHistory(fmt, {{1, QString::number(n)}}), n);
    // Bill 2 (a gap lower down) and the newest two go.
    dbtest::Shell(QStringLiteral("DELETE FROM 历史 WHERE ID IN (2, 4, 5)"));
    EXPECT_EQ(SaveHistory(fmt, {{1, QStringLiteral("新")}}), 4);
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT group_concat(ID || '=' || Con, ',') FROM "
                                           "(SELECT ID, Con FROM 历史 ORDER BY rowid)")),
              QStringLiteral("1=1,3=3,4=新"));
}

// Bills printed on a job that has not completed hold their numbers: a
// bill filed meanwhile is numbered past them, they are filed under their
// own numbers whenever their job completes, and the automatic numbers
// count on from them while they wait, and the store holds them as long as
// they are held. A number released unused stays taken: a gap.
TEST_F(SaveHistoryTest, HeldBillsKeepTheirNumbersFromBillsFiledMeanwhile) {
    const QString fmt = QStringLiteral("收据");
    const auto ordered = [] {
        return dbtest::Shell(QStringLiteral("SELECT group_concat(ID || '=' || Con, ',') FROM "
                                            "(SELECT ID, Con FROM 历史 ORDER BY ID, rowid)"));
    };
    const auto newest = [&] { return automation::NextAutoNumber(fmt, 1).value_or(QStringLiteral("-")); };
    ASSERT_EQ(SaveHistory(fmt, {{1, QStringLiteral("A")}}), 1);
    const std::vector<BillRows> waiting = {{{1, QStringLiteral("B")}}, {{1, QString()}}, {{1, QStringLiteral("C")}}};
    const auto stored = [] {
        return dbtest::Shell(QStringLiteral("SELECT group_concat(ID || ' ' || Queue || ' ' || Job || ' ' || Con, ',') "
                                            "FROM (SELECT * FROM 待存单据 ORDER BY ID)"));
    };
    EXPECT_EQ(history::HoldBills(fmt, waiting, {QStringLiteral("slow"), 17}), (std::vector<qint64>{2, 0, 3}))
        << "an empty bill takes none";
    EXPECT_EQ(stored(), QStringLiteral("2 slow 17 [[1,\"B\"]],3 slow 17 [[1,\"C\"]]"));
    EXPECT_EQ(newest(), QStringLiteral("C"));
    EXPECT_EQ(SaveHistory(QStringLiteral("别的格式"), {{1, QStringLiteral("x")}}), 1) << "held per format";
    EXPECT_EQ(SaveHistory(fmt, {{1, QStringLiteral("D")}}), 4);
    EXPECT_EQ(newest(), QStringLiteral("D"));
    EXPECT_TRUE(history::FileHeldBills(fmt, {2, 0, 3}));
    EXPECT_EQ(ordered(), QStringLiteral("1=A,1=x,2=B,3=C,4=D"));
    EXPECT_EQ(newest(), QStringLiteral("D")) << "filed late, still older than D";
    EXPECT_EQ(stored(), QString()) << "filed, held no more";

    EXPECT_EQ(history::HoldBills(fmt, {{{1, QStringLiteral("E")}}}, {QStringLiteral("slow"), 18}),
              (std::vector<qint64>{5}));
    EXPECT_EQ(newest(), QStringLiteral("E"));
    history::ReleaseHeldBills(fmt, {5});
    EXPECT_EQ(newest(), QStringLiteral("D"));
    EXPECT_EQ(stored(), QStringLiteral("5  0 []")) << "the number alone";
    EXPECT_EQ(SaveHistory(fmt, {{1, QStringLiteral("F")}}), 6);
    EXPECT_TRUE(history::FileHeldBills(fmt, {5})) << "a released bill is filed no more";
    EXPECT_EQ(ordered(), QStringLiteral("1=A,1=x,2=B,3=C,4=D,6=F"));
}

// A change of the held bills that the store refuses changes nothing: the
// held bills as the numbering reads them and table 待存单据 (read by the
// sqlite3 shell) agree after it, as after a change the store took.
TEST_F(SaveHistoryTest, HeldBillsInTheRunFollowTheStore) {
    const QString fmt = QStringLiteral("收据");
    const auto inStore = [] {
        return dbtest::Shell(
            QStringLiteral("SELECT Fmt, ID, Queue, Job, Con, JobName, JobCreated FROM 待存单据 ORDER BY rowid"));
    };
    const auto inRun = [] {
        QStringList rows;
        for (const automation::HeldBill& bill : automation::HeldBills(QStringLiteral("收据"))) {
            const history::StoredHeldBill row = history::StoredColumns(bill);
            rows << QStringList{row.fmt.toString(), row.id.toString(),      row.queue.toString(),     row.job.toString(),
                                row.con.toString(), row.jobName.toString(), row.jobCreated.toString()}
                        .join(u'|');
        }
        return rows.join(u'\n');
    };
    const struct {
        const char* what;
        bool (*change)(const QString&, const std::vector<qint64>&);
        const char* statement;  // the one the change writes
        const char* after;      // the stored row once changed
    } cases[] = {
        {"released", history::ReleaseHeldBills, "UPDATE", "收据|1||0|[]||0"},
        {"unheld", history::UnholdBills, "DELETE", ""},
        {"job dropped", history::DropHeldBillsJob, "UPDATE", "收据|1|slow|0|[[1,\"B\"]]|Velmora-17|1797272878"},
    };
    for (const auto& c : cases)
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (refused ? ", refused" : ", taken"));
            dbtest::MakeFreshDatabase();
            const platform::CupsJobIdentity job{QStringLiteral("slow"), 17, QStringLiteral("Velmora-17"), 1797272878};
            ASSERT_EQ(history::HoldBills(fmt, {{{1, QStringLiteral("B")}}}, job), (std::vector<qint64>{1}));
            const QString held = inStore();
            if (refused)
                dbtest::Shell(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON 待存单据 "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(QString::fromUtf8(c.statement)));
            EXPECT_EQ(c.change(fmt, {1}), !refused);
            EXPECT_EQ(inStore(), refused ? held : QString::fromUtf8(c.after));
            EXPECT_EQ(inRun(), inStore());
        }
}

// The store is the held bills' one owner: what another writer (the sqlite3
// shell) does to table 待存单据 is what the numbering and the filing see
// next, with nothing in memory to disagree.
TEST_F(SaveHistoryTest, HeldBillsAreReadFromTheStoreEachTime) {
    const QString fmt = QStringLiteral("收据");
    ASSERT_EQ(history::HoldBills(fmt, {{{1, QStringLiteral("CK0007")}}}, {QStringLiteral("slow"), 17}),
              (std::vector<qint64>{1}));
    EXPECT_EQ(automation::NextAutoNumber(fmt, 1), QStringLiteral("CK0008"));
    dbtest::Shell(QStringLiteral("UPDATE 待存单据 SET Con='[[1,\"CK0040\"]]'"));
    EXPECT_EQ(automation::NextAutoNumber(fmt, 1), QStringLiteral("CK0041"));
    EXPECT_TRUE(history::FileHeldBills(fmt, {1}));
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT ID || ' ' || Con FROM 历史")), QStringLiteral("1 CK0040"));

    ASSERT_EQ(history::HoldBills(fmt, {{{1, QStringLiteral("CK0041")}}}, {QStringLiteral("slow"), 18}),
              (std::vector<qint64>{2}));
    dbtest::Shell(QStringLiteral("DELETE FROM 待存单据"));
    EXPECT_EQ(SaveHistory(fmt, {{1, QStringLiteral("CK0041")}}), 2) << "a bill the store no longer holds keeps no number";
}

// A held bill whose format is deleted before its job completes (the clerk
// was told) is filed nowhere when the job completes, and the run holds it
// no more; a bill of another format held meanwhile is filed as ever.
TEST_F(SaveHistoryTest, AHeldBillOfADeletedFormatIsFiledNowhere) {
    const QString gone = QStringLiteral("旧格式"), kept = QStringLiteral("收据");
    ASSERT_EQ(history::HoldBills(gone, {{{1, QStringLiteral("A")}}}, {QStringLiteral("slow"), 17}),
              (std::vector<qint64>{1}));
    ASSERT_EQ(history::HoldBills(kept, {{{1, QStringLiteral("B")}}}, {QStringLiteral("slow"), 17}),
              (std::vector<qint64>{1}));
    dbtest::Shell(QStringLiteral("INSERT INTO Fmt(Fmt, LBL) VALUES('旧格式', 'x')"));
    ASSERT_TRUE(store::DeleteFormatRows(gone));
    EXPECT_TRUE(history::FileHeldBills(gone, {1}));
    EXPECT_TRUE(history::FileHeldBills(kept, {1}));
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT group_concat(Fmt || ID || Con) FROM 历史")), QStringLiteral("收据1B"));
    EXPECT_FALSE(automation::FindHeldBill(gone, 1));
    EXPECT_FALSE(automation::FindHeldBill(kept, 1));
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(*) FROM 待存单据")), QStringLiteral("0"));
}

// Bills of every size around the statement chunks (32, 16, ... rows a
// statement): each row lands once, in box order, under its own box, and
// the empty boxes in between are left out wherever they fall.
TEST_F(SaveHistoryTest, BillsOfAnySizeAreStoredWholeInBoxOrder) {
    const QString fmt = QStringLiteral("大单");
    qint64 number = 0;
    for (int boxes : {1, 2, 3, 15, 16, 17, 31, 32, 33, 40, 63, 64, 65, 130}) {
        SCOPED_TRACE(boxes);
        BillRows bill;
        QStringList expected;
        for (int k = 1; k <= boxes; ++k) {
            // every seventh box empty
            const QString con = k % 7 == 0 ? QString() : QStringLiteral("%1号-%2").arg(boxes).arg(k);
            bill.push_back({1000 + k, con});
            if (!con.isEmpty()) expected << QStringLiteral("%1|%2").arg(1000 + k).arg(con);
        }
        ASSERT_EQ(SaveHistory(fmt, bill), ++number);
        EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT CID || '|' || Con FROM 历史 WHERE ID=%1 ORDER BY rowid").arg(number)),
                  expected.join(QLatin1Char('\n')));
    }
}

// A bill refused on its third row leaves none of its rows, says so, and
// the next bill takes the number it would have had.
TEST_F(SaveHistoryTest, RowRefusedMidBillLeavesNoneOfIt) {
    const QString fmt = QStringLiteral("发票");
    ASSERT_EQ(SaveHistory(fmt, {{1, QStringLiteral("前")}}), 1);
    dbtest::Shell(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON 历史 "
                                 "WHEN (SELECT COUNT(*) FROM 历史 WHERE Fmt=NEW.Fmt AND ID=NEW.ID) = 2 "
                                 "BEGIN SELECT RAISE(ABORT, 'third row refused'); END"));
    const BillRows bill = {{1, QStringLiteral("甲")}, {2, QStringLiteral("乙")}, {3, QStringLiteral("丙")},
                           {4, QStringLiteral("丁")}};
    EXPECT_EQ(SaveHistory(fmt, bill), std::nullopt);
    EXPECT_EQ(Table(), Row(fmt, 1, 1, QStringLiteral("前")));

    dbtest::Shell(QStringLiteral("DROP TRIGGER refuse_third"));
    EXPECT_EQ(SaveHistory(fmt, bill), 2);
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE ID=2")), QStringLiteral("4"));
}

// Another program holding the write lock: the bill is refused whole, not
// stored in part after the lock is gone.
TEST_F(SaveHistoryTest, DatabaseLockedByAnotherWriterFilesNothing) {
    const QString fmt = QStringLiteral("锁定");
    QProcess holder;
    holder.start(QStringLiteral("sqlite3"), {store::DatabasePath()});
    ASSERT_TRUE(holder.waitForStarted());
    holder.write("BEGIN IMMEDIATE; SELECT 'locked';\n");
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    EXPECT_EQ(SaveHistory(fmt, {{1, QStringLiteral("甲")}}), std::nullopt);
    holder.write("ROLLBACK;\n.quit\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(Table(), QString());
}

}  // namespace
