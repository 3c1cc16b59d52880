/*
 * Drives one child process from its start to a forced end and gathers its output in one list,
 * first the lines read while waiting for a marker, then the rest after the kill.
 */
#include "support/child_kill.h"

#include "support/wait_bound.h"

#include <gtest/gtest.h>

#include <csignal>

namespace testsupport {

ChildToKill::~ChildToKill() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(kWaitBoundMs);
}

bool ChildToKill::Start(const QString& program, const QStringList& args) {
    process_.start(program, args);
    return WaitStarted(process_, what_);
}

QString ChildToKill::WaitForLine(const QString& prefix) {
    for (;;) {
        // Lines already buffered are searched before waiting: a child that printed the line and
        // then fell silent would give nothing more to wait for.
        while (process_.canReadLine()) {
            lines_ << QString::fromUtf8(process_.readLine()).trimmed();
            if (lines_.last().startsWith(prefix))
                return lines_.last();
        }
        if (!process_.waitForReadyRead(kWaitBoundMs))
            break;
    }
    ADD_FAILURE() << what_.toStdString() << " ended, or did not say “" << prefix.toStdString() << "” within "
                  << kWaitBoundMs / 1000 << " s";
    return {};
}

bool ChildToKill::Kill(int signal) {
    // A child that has ended has process id 0, and kill with 0 would signal the test's own process
    // group.
    if (process_.state() != QProcess::NotRunning)
        EXPECT_EQ(::kill(pid_t(process_.processId()), signal), 0) << what_.toStdString();
    const bool ended = WaitEnded(process_, what_ + QStringLiteral(" killed by signal %1").arg(signal));
    // What it printed after the line waited for, a partial last line too.
    for (const QString& line : QString::fromUtf8(process_.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        lines_ << line;
    return ended;
}

}  // namespace testsupport
