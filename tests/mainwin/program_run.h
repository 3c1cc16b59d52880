#pragma once
// The built program run in a process of its own on the display of a
// window session (support/window_session.h), as the clerk starts it, and
// its windows as the window manager holds them.
#include "support/x_judges.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace testsupport {

// One run of the program, as the clerk starts it.
class Program {
public:
    Program() {
        // Its standard error goes on into the test's output, so that what a
        // sanitizer reports there is seen.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(VELMORA_BINARY), {});
        EXPECT_TRUE(process_.waitForStarted(-1)) << process_.errorString().toStdString();
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(-1);
        }
    }

    bool Ended() const { return process_.state() == QProcess::NotRunning; }

    // Its process, for signals and for the windows it owns.
    qint64 ProcessId() const { return process_.processId(); }

    // Waits at most boundMs for the program to end, however it ends; false,
    // failing the test with what was waited for, when it is still running.
    bool WaitForEnd(int boundMs, const QString& what) {
        const bool ended = process_.waitForFinished(boundMs) || Ended();
        EXPECT_TRUE(ended) << "still running " << boundMs << " ms after " << what.toStdString();
        return ended;
    }
    QProcess::ExitStatus ExitStatus() const { return process_.exitStatus(); }
    int ExitCode() const { return process_.exitCode(); }

    // Its window of that title once the window manager shows it; 0 when
    // the program ended first.
    quint64 Window(const QString& title) {
        QList<quint64> windows;
        WaitFor([&] { return !(windows = ManagedWindowsOf(process_.processId(), title)).isEmpty(); },
                QStringLiteral("the window “%1”").arg(title), [this] { return Ended(); });
        return windows.isEmpty() ? 0 : windows.last();
    }

    bool Shows(const QString& title) { return !ManagedWindowsOf(process_.processId(), title).isEmpty(); }

    bool Activate(quint64 window, const QString& title) {
        return testsupport::Activate(window, QStringLiteral("“%1”").arg(title), [this] { return Ended(); });
    }

    void CloseByWindowManager(quint64 window, const QString& title) {
        testsupport::CloseByWindowManager(window, QStringLiteral("“%1”").arg(title), [this] { return Ended(); });
    }

    // Waits until the program has ended. A program that stays on is the
    // fault itself; the suite's bound on a test ends that wait, and the
    // test fails there.
    void WaitUntilEnded() {
        process_.waitForFinished(-1);
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process_.exitCode(), 0);
    }

private:
    QProcess process_;
};

}  // namespace testsupport
