// Start-up when the instance lock file cannot be made: the user is told
// why, and the program ends with a failure code (a second copy, which
// finds the lock held, still ends quietly: see startup_test.cpp).
#include "mainwin/startup.h"
#include "platform/program/single_instance.h"
#include "platform/tell/message_box.h"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <iostream>

namespace {

// The lock's name taken by a folder: no lock file can be made there, even
// by root, for whom file permissions would not stop it.
void BlockLockPath() {
    ASSERT_TRUE(QDir().mkpath(platform::SingleInstance::LockPath()));
}

TEST(StartupLock, UnusableLockFileIsToldAndEndsWithAFailureCode) {
    BlockLockPath();
    QStringList messages;
    platform::SetMsgBoxHandler([&](const QString& text) { messages << text; });
    int mainWindows = 0;
    mainwin::StartResult start = mainwin::Main([&] { ++mainWindows; });
    platform::SetMsgBoxHandler({});

    EXPECT_FALSE(start.keepRunning);
    EXPECT_NE(start.exitCode, 0);
    EXPECT_EQ(mainWindows, 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), mainwin::LockFileMessage(platform::SingleInstance::LockPath()));
    EXPECT_TRUE(messages.front().contains(platform::SingleInstance::LockPath()));
    QDir(platform::SingleInstance::LockPath()).removeRecursively();
}

// The built program, with no window system: the message goes to standard
// error and the exit code says it failed.
TEST(StartupLock, TheProgramItselfEndsWithAFailureCode) {
    BlockLockPath();
    QProcess program;
    program.start(QStringLiteral(VELMORA_BINARY), {});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    std::cerr << errors.toStdString();  // what a sanitizer reported, too
    EXPECT_TRUE(errors.contains(QStringLiteral("无法建立锁定文件"))) << errors.toStdString();
    QDir(platform::SingleInstance::LockPath()).removeRecursively();
}

}  // namespace
