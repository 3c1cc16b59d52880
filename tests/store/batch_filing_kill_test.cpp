// A batch's filing killed at random moments, over and over
// (kill_child/batch_filing_op.cpp): the history holds each batch whole or
// not at all - never its first bill alone - every bill whole, the bill
// numbers without a gap, and DATA.mdb sound.
#include "db_test_support.h"
#include "kill_test_support.h"
#include "store/db_operate.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBills = 20;
constexpr int kRows = 40;
constexpr int kKills = 40;

TEST(BatchFilingKill, EachBatchIsFiledWholeOrNotAtAll) {
    dbtest::MakeDatabase();
    store::ReleaseConnection();
    dbtest::MessageLog messages;
    int lastBatches = 0;
    killtest::KillLoop("batchfile", kKills, [&](int, const killtest::ChildRun& run) {
        EXPECT_TRUE(run.Messages().isEmpty()) << run.Messages().join('\n').toStdString();
        const QStringList state = killtest::ShellLines(
            store::DatabasePath(),
            {"PRAGMA integrity_check",
             "SELECT count(DISTINCT ID), ifnull(min(ID), 0), ifnull(max(ID), 0) FROM 历史 WHERE Fmt='批'",
             "SELECT count(*) FROM (SELECT ID FROM 历史 WHERE Fmt='批' GROUP BY ID HAVING count(*) <> 40)",
             // The batches a run's rows name, and how many bills each holds.
             "SELECT count(*), ifnull(min(n), 0), ifnull(max(n), 0) FROM (SELECT substr(Con, 1, instr(Con, '-') - 1) "
             "AS batch, count(DISTINCT ID) AS n FROM 历史 WHERE Fmt='批' GROUP BY batch)"});
        ASSERT_EQ(state.size(), 4) << state.join('\n').toStdString();
        EXPECT_EQ(state[0], "ok");
        const QStringList bills = state[1].split('|');
        const int filed = bills.value(0).toInt();
        EXPECT_EQ(filed % kBills, 0) << "bills filed: " << filed;
        if (filed > 0) {
            EXPECT_EQ(bills.value(1), "1");
            EXPECT_EQ(bills.value(2).toInt(), filed) << "the bill numbers have no gap";
        }
        EXPECT_EQ(state[2], "0") << "a bill of other than " << kRows << " rows";
        const QStringList batches = state[3].split('|');
        const int batchCount = batches.value(0).toInt();
        EXPECT_EQ(batchCount * kBills, filed);
        if (batchCount > 0) {
            EXPECT_EQ(batches.value(1).toInt(), kBills);
            EXPECT_EQ(batches.value(2).toInt(), kBills);
        }
        EXPECT_GE(batchCount, lastBatches);
        lastBatches = batchCount;
    });
    EXPECT_GT(lastBatches, 0);
}

}  // namespace
