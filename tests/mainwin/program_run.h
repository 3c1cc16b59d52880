#pragma once
// The built program run in a process of its own on the display of a
// window session (support/window_session.h), as the clerk starts it, and
// its windows as the window manager holds them.
#include "support/wait_bound.h"
#include "support/x_judges.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// One run of the program, as the clerk starts it, in env (the test's own
// environment unless given).
class Program {
public:
    explicit Program(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        // Its standard error goes on into the test's output, so that what a
        // sanitizer reports there is seen.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setProcessEnvironment(env);
        process_.start(QStringLiteral(VELMORA_BINARY), {});
        WaitStarted(process_, QStringLiteral("the program"));
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kWaitBoundMs);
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

    // Its window of that title once the window manager shows it; 0, the
    // test failed, when the program ended first or it did not come.
    quint64 Window(const QString& title) {
        QList<quint64> windows;
        const qint64 pid = process_.processId();
        WaitFor([&] { return !(windows = ManagedWindowsOf(pid, title)).isEmpty(); },
                QStringLiteral("the window “%1”").arg(title), [this] { return Ended(); });
        if (windows.isEmpty() && Ended())
            ADD_FAILURE() << "the program had ended, " << HowEnded();
        return windows.isEmpty() ? 0 : windows.last();
    }

    bool Shows(const QString& title) { return !ManagedWindowsOf(process_.processId(), title).isEmpty(); }

    // Waits until no window of that title shows; false, the test failed,
    // when it stays.
    bool WaitGone(const QString& title) {
        return WaitFor([&] { return !Shows(title); }, QStringLiteral("the window “%1” to close").arg(title));
    }

    bool Activate(quint64 window, const QString& title) {
        return testsupport::Activate(window, QStringLiteral("“%1”").arg(title), [this] { return Ended(); });
    }

    // Keys to its window of that title once it shows, made the active one;
    // false, the test failed, when the window did not come.
    bool KeysTo(const QString& title, const QStringList& keys) {
        const quint64 window = Window(title);
        if (window == 0 || !Activate(window, title))
            return false;
        PressKeys(keys);
        return true;
    }

    void CloseByWindowManager(quint64 window, const QString& title) {
        testsupport::CloseByWindowManager(window, QStringLiteral("“%1”").arg(title), [this] { return Ended(); });
    }

    // Waits until the program has ended, by itself and cleanly; a program
    // that stays on is the fault itself, and fails the test.
    void WaitUntilEnded() {
        if (!WaitEnded(process_, QStringLiteral("the program")))
            return;
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process_.exitCode(), 0);
    }

private:
    std::string HowEnded() const {
        return process_.exitStatus() == QProcess::CrashExit ? "killed by a signal"
                                                            : "exit code " + std::to_string(process_.exitCode());
    }

    QProcess process_;
};

}  // namespace testsupport
