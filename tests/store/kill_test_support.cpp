/*
 * Runs store operations in a separate child process and gathers what it printed and how it ended
 * into a ChildRun. One path starts the child with --once and waits for its end; the other lets it
 * loop, waits for "ready" and kills it after a delay. The kill loop first times one run, then
 * repeats the second path with random delays and hands each result to the caller's check. Problems
 * are reported as gtest failures, so these helpers belong inside a running test.
 */
#include "kill_test_support.h"

#include "platform/files/program_folder.h"
#include "support/child_kill.h"
#include "support/wait_bound.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>
#include <csignal>
#include <random>
#include <sys/stat.h>

namespace killtest {
namespace {

QStringList Args(const QString& op, bool once) {
    QStringList args{op, platform::ProgramFolder()};
    if (once)
        args << QStringLiteral("--once");
    return args;
}

void ReadLines(QProcess& child, ChildRun& run) {
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
        run.lines << line;
}

// Starts the operation looping and waits until it said "ready" before
// anything else.
bool StartLooping(testsupport::ChildToKill& child, const QString& op) {
    return child.Start(QStringLiteral(STORE_KILL_CHILD), Args(op, false)) &&
           !child.WaitForLine(QStringLiteral("ready")).isEmpty() && child.Lines().first() == QLatin1String("ready");
}

// Kills the child with SIGKILL; what it printed and how it ended into run.
void KillInto(testsupport::ChildToKill& child, ChildRun& run) {
    // SIGKILL cannot be caught, so the child gets no chance to roll back, flush or close anything.
    child.Kill(SIGKILL);
    run.lines = child.Lines();
    // An exit code has meaning only after a normal exit; an end by signal is recorded as -1.
    run.exitCode = child.Process().exitStatus() == QProcess::NormalExit ? child.Process().exitCode() : -1;
    const QString err = QString::fromUtf8(child.Process().readAllStandardError());
    if (!err.isEmpty())
        std::cerr << "kill child: " << err.toStdString();
    run.killed = child.Process().exitStatus() == QProcess::CrashExit;
}

void Finish(QProcess& child, ChildRun& run) {
    // Waiting comes first because the output is read in a single go, and a line still being
    // written would be cut in two.
    testsupport::WaitEnded(child, QStringLiteral(STORE_KILL_CHILD));
    ReadLines(child, run);
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    const QString err = QString::fromUtf8(child.readAllStandardError());
    if (!err.isEmpty())
        std::cerr << "kill child: " << err.toStdString();
}

}  // namespace

QStringList ChildRun::Messages() const {
    QStringList texts;
    // "message " is eight characters long, so "message Saved" gives "Saved".
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("message ")))
            texts << line.mid(8);
    return texts;
}

int ChildRun::RunsDone() const {
    int done = 0;
    for (const QString& line : lines)
        done += line.startsWith(QLatin1String("done ")) ? 1 : 0;
    return done;
}

// The modifier must be set before start, since it runs in the forked child. A failed start is
// recorded without leaving the function, so a ChildRun comes back in either case.
ChildRun RunOnce(const QString& op, const std::function<void()>& inChild) {
    QProcess child;
    if (inChild)
        child.setChildProcessModifier(inChild);
    child.start(QStringLiteral(STORE_KILL_CHILD), Args(op, true));
    ChildRun run;
    EXPECT_TRUE(testsupport::WaitStarted(child, QStringLiteral(STORE_KILL_CHILD))) << child.errorString().toStdString();
    Finish(child, run);
    return run;
}

ChildRun RunAndKill(const QString& op, int delayMs) {
    testsupport::ChildToKill child(QStringLiteral(STORE_KILL_CHILD));
    ChildRun run;
    EXPECT_TRUE(StartLooping(child, op)) << child.Lines().join('\n').toStdString();
    QThread::usleep(static_cast<unsigned long>(delayMs) * 1000);
    KillInto(child, run);
    return run;
}

void KillLoop(const QString& op, int runs, const std::function<void(int, const ChildRun&)>& check) {
    // One run let finish tells how long the operation takes here; the
    // kills then fall anywhere in the first two or three runs.
    testsupport::ChildToKill timing(QStringLiteral(STORE_KILL_CHILD));
    ASSERT_TRUE(StartLooping(timing, op));
    QElapsedTimer clock;
    clock.start();
    timing.WaitForLine(QStringLiteral("done "));
    // At least 1 ms, so that a very quick operation still leaves a range of delays to draw from.
    const qint64 runMs = std::max<qint64>(clock.elapsed(), 1);
    ChildRun first;
    KillInto(timing, first);
    // The timing child is checked too, under the number -1, after being killed some time past its
    // first "done".
    check(-1, first);

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // Both ends are included: a run of 40 ms gives delays from 0 to 100 ms.
    std::uniform_int_distribution<int> delay(0, int(runMs * 5 / 2));
    int beforeFirstDone = 0;
    // A fatal assertion inside check returns from check alone, so the loop looks for it here and
    // stops before another child changes the store.
    for (int i = 0; i < runs && !::testing::Test::HasFatalFailure(); ++i) {
        SCOPED_TRACE(QStringLiteral("kill %1 of %2, seed %3").arg(i + 1).arg(runs).arg(seed).toStdString());
        const ChildRun run = RunAndKill(op, delay(random));
        EXPECT_TRUE(run.killed) << run.lines.join('\n').toStdString();
        beforeFirstDone += run.RunsDone() == 0 ? 1 : 0;
        check(i, run);
    }
    std::cout << op.toStdString() << ": " << runs << " kills (seed " << seed << "), one run about " << runMs
              << " ms, " << beforeFirstDone << " before the first run finished\n";
}

QStringList ShellLines(const QString& path, const QStringList& commands) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), QStringList{QStringLiteral("-batch"), path} + commands);
    const bool finished = testsupport::WaitEnded(shell, QStringLiteral("sqlite3"));
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    // Error text fails the test even when the shell exits with 0.
    EXPECT_TRUE(finished && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0 && err.isEmpty())
        << "sqlite3 " << commands.join(' ').toStdString() << ": " << err.toStdString();
    // Empty lines are dropped, so a row that prints as nothing is missing from the result.
    return QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

int FileMode(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask strips the file type and keeps the permission, setuid, setgid and sticky bits:
    // 0100600 becomes 0600.
    return int(st.st_mode & 07777);
}

}  // namespace killtest
