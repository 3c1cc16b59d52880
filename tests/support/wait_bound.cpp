/*
 * Bounded waits on a QProcess that report a failed start or a hang as a non-fatal GoogleTest
 * failure, so the test runs on and the caller has to look at the result.
 */
#include "support/wait_bound.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace testsupport {

bool WaitStarted(QProcess& process, const QString& what) {
    if (process.waitForStarted(kWaitBoundMs))
        return true;
    ADD_FAILURE() << what.toStdString() << " did not start: " << process.errorString().toStdString();
    return false;
}

bool WaitEnded(QProcess& process, const QString& what) {
    if (process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart) {
        ADD_FAILURE() << what.toStdString() << " did not start: " << process.errorString().toStdString();
        return false;
    }
    // waitForFinished gives false for a process that has already ended, so the state is asked
    // first. A crash or a non-zero exit code still counts as ended.
    if (process.state() == QProcess::NotRunning || process.waitForFinished(kWaitBoundMs))
        return true;
    ADD_FAILURE() << what.toStdString() << " had not ended after " << kWaitBoundMs / 1000 << " s; killed";
    process.kill();
    process.waitForFinished(kWaitBoundMs);
    return false;
}

}  // namespace testsupport
