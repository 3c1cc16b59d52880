// Compaction killed at random moments, over and over: each time DATA.mdb
// is a sound database holding exactly what it held before, private and in
// write-ahead mode, and backup.mdb, when there, is whole.
#include "compaction_fixture.h"

#include <QFile>

namespace {

using compaction::ContentHash;

TEST(CompactKill, EveryKillLeavesTheWholeDatabase) {
    dbtest::MessageLog messages;
    compaction::FillDatabase(10000);
    const QString data = store::DatabasePath();
    const QString backup = store::CompactBackupPath();
    const QStringList whole = {"ok", "wal", ContentHash(data)};
    killtest::KillLoop("compact", 50, [&](int, const killtest::ChildRun& run) {
        EXPECT_TRUE(run.Messages().isEmpty()) << run.Messages().join('\n').toStdString();
        ASSERT_EQ(compaction::FileState(data), whole);
        EXPECT_EQ(killtest::FileMode(data), 0600);
        if (QFile::exists(backup)) {
            ASSERT_EQ(compaction::FileState(backup), whole);
        }
    });
    // Whatever the kills left, the next run clears and finishes.
    const killtest::ChildRun last = killtest::RunOnce("compact");
    EXPECT_EQ(last.RunsDone(), 1);
    EXPECT_TRUE(last.Messages().isEmpty()) << last.Messages().join('\n').toStdString();
    EXPECT_EQ(compaction::FileState(data), whole);
    EXPECT_FALSE(QFile::exists(store::CompactScratchPath(data)));
}

}  // namespace
