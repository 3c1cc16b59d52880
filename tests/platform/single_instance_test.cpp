#include "platform/program/single_instance.h"

#include "support/fresh_dirs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

// The lock is between processes, so the tests start this test program a
// second time as a child that runs only SingleInstanceChild.Run, told by
// environment variables what to do with the lock and which program folder
// to use (its own start gives it fresh folders).
namespace {

const char* const kModeVar = "VELMORA_LOCK_CHILD";
const char* const kDataHomeVar = "VELMORA_LOCK_DATA_HOME";

void Report(const char* what) {
    std::printf("LOCK:%s\nPATH:%s\n", what, qPrintable(platform::SingleInstance::LockPath()));
    std::fflush(stdout);
}

// Child side. probe: try the lock and tell. hold: take it, tell, keep it
// until standard input closes. die: take it and end without letting go,
// as a crashed copy would.
TEST(SingleInstanceChild, Run) {
    const QByteArray mode = qgetenv(kModeVar);
    if (mode.isEmpty())
        GTEST_SKIP() << "only runs as the child of the other tests";
    ::setenv("XDG_DATA_HOME", qgetenv(kDataHomeVar).constData(), 1);

    auto instance = std::make_unique<platform::SingleInstance>();
    const bool acquired = instance->TryAcquire();
    Report(acquired ? "acquired" : "busy");
    if (mode == "die" && acquired)
        std::_Exit(0);
    if (mode == "hold")
        while (std::getchar() != EOF) {
        }
}

struct Child {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString answer;
    QString lockPath;
};

// Starts the child and reads its answer.
Child StartChild(const char* mode) {
    Child child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kModeVar, mode);
    env.insert(kDataHomeVar, qEnvironmentVariable("XDG_DATA_HOME"));
    env.insert("VELMORA_TEST_TMP_BASE", testsupport::FreshRoot());  // cleaned with ours
    child.process->setProcessEnvironment(env);
    // Its standard error goes on into this test's output, so that what a
    // sanitizer reports there is seen.
    child.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.process->start(QCoreApplication::applicationFilePath(),
                         {"--gtest_filter=SingleInstanceChild.Run"});
    EXPECT_TRUE(child.process->waitForStarted(10000));

    QString out;
    while (!out.contains("PATH:") || !out.endsWith('\n')) {
        if (!child.process->waitForReadyRead(20000))
            break;
        out += QString::fromLocal8Bit(child.process->readAllStandardOutput());
    }
    child.answer = QRegularExpression("LOCK:(\\w+)").match(out).captured(1);
    child.lockPath = QRegularExpression("PATH:([^\\n]*)").match(out).captured(1);
    EXPECT_EQ(child.lockPath, platform::SingleInstance::LockPath()) << "child used another folder";
    return child;
}

void Finish(Child& child) {
    child.process->closeWriteChannel();
    EXPECT_TRUE(child.process->waitForFinished(20000));
}

TEST(SingleInstance, SecondProcessFindsTheLockHeld) {
    platform::SingleInstance first;
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.TryAcquire());  // asking again keeps it

    Child second = StartChild("probe");
    Finish(second);
    EXPECT_EQ(second.answer, "busy");
}

TEST(SingleInstance, LockIsFreedWhenTheHolderEnds) {
    Child holder = StartChild("hold");
    ASSERT_EQ(holder.answer, "acquired");
    {
        platform::SingleInstance second;
        EXPECT_FALSE(second.TryAcquire());
    }
    Finish(holder);

    platform::SingleInstance later;
    EXPECT_TRUE(later.TryAcquire());
}

TEST(SingleInstance, LockOfADeadProcessIsTakenOver) {
    Child crashed = StartChild("die");
    Finish(crashed);
    ASSERT_EQ(crashed.answer, "acquired");
    ASSERT_TRUE(QFileInfo::exists(platform::SingleInstance::LockPath()));

    platform::SingleInstance next;
    EXPECT_TRUE(next.TryAcquire());
}

}  // namespace
