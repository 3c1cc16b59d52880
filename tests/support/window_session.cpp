#include "support/window_session.h"

#include "support/wait_bound.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>
#include <gtest/gtest.h>

namespace testsupport {
namespace {

constexpr char kSessionVariable[] = "VELMORA_WINDOW_SESSION";
// How long a server asked to stop may take before it is killed.
constexpr int kStopWaitMs = 10000;

void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kStopWaitMs)) {
        process.kill();
        process.waitForFinished();
    }
}

// Xvfb on the first free display with openbox on it, stopped in reverse
// order when it goes. Ready() says whether both came up; Failure() why not.
class Display {
public:
    explicit Display(QSize screen) {
        if (StartServer(screen))
            StartWindowManager();
    }
    ~Display() {
        Stop(windowManager_);
        Stop(server_);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool Ready() const { return failure_.isEmpty(); }
    QString Failure() const { return failure_; }
    QString Name() const { return name_; }

private:
    // -displayfd: the server picks a free display and writes its number
    // once it takes connections.
    bool StartServer(QSize screen) {
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"),
                              QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                              QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-noreset")});
        server_.start();
        if (!server_.waitForStarted(kWaitBoundMs)) {
            failure_ = QStringLiteral("Xvfb cannot start: ") + server_.errorString();
            return false;
        }
        QByteArray line;
        while (!line.contains('\n') && server_.waitForReadyRead(kWaitBoundMs))
            line += server_.readAllStandardOutput();
        bool ok = false;
        const int number = line.trimmed().toInt(&ok);
        if (!ok) {
            failure_ = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(server_.readAllStandardError());
            return false;
        }
        name_ = QStringLiteral(":") + QString::number(number);
        return true;
    }

    // The window manager has taken the screen when the root window names
    // its check window.
    void StartWindowManager() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name_);
        windowManager_.setProcessEnvironment(env);
        windowManager_.setProcessChannelMode(QProcess::MergedChannels);
        windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!windowManager_.waitForStarted(kWaitBoundMs)) {
            failure_ = QStringLiteral("openbox cannot start: ") + windowManager_.errorString();
            return;
        }
        const QDeadlineTimer bound(kWaitBoundMs);
        for (;;) {
            QProcess xprop;
            xprop.setProcessEnvironment(env);
            xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            if (!xprop.waitForStarted(kWaitBoundMs) || !xprop.waitForFinished(kWaitBoundMs)) {
                failure_ = QStringLiteral("xprop did not answer: ") + xprop.errorString();
                return;
            }
            if (xprop.readAllStandardOutput().contains("window id #"))
                return;
            // The pause ends at once when openbox ends.
            if (windowManager_.waitForFinished(20) || windowManager_.state() == QProcess::NotRunning) {
                failure_ = QStringLiteral("openbox ended: ") + QString::fromLocal8Bit(windowManager_.readAll());
                return;
            }
            if (bound.hasExpired()) {
                failure_ = QStringLiteral("openbox did not take the screen: ") +
                           QString::fromLocal8Bit(windowManager_.readAll());
                return;
            }
        }
    }

    QProcess server_;
    QProcess windowManager_;
    QString name_;
    QString failure_;
};

}  // namespace

bool InWindowSession() { return std::getenv(kSessionVariable) != nullptr; }

void RunCurrentTestInWindowSession(const WindowSessionDesk& desk) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const Display display(desk.screen);
    if (!display.Ready())
        GTEST_SKIP() << "no window session: " << display.Failure().toStdString();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.Name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kSessionVariable), QStringLiteral("1"));
    for (const auto& [name, value] : desk.environment)
        env.insert(name, value);
    QProcess child;
    child.setProcessEnvironment(env);
    // Its standard error goes on into this test's output as it comes, so
    // that what a sanitizer reports there is seen whatever the outcome.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
    ASSERT_TRUE(child.waitForStarted(kWaitBoundMs)) << child.errorString().toStdString();
    // Twice one wait's bound: a child whose wait hangs past it is ended
    // here with what it wrote so far, inside ctest's limit.
    if (!child.waitForFinished(2 * kWaitBoundMs)) {
        child.kill();
        child.waitForFinished(kWaitBoundMs);
        FAIL() << "the test on display " << display.Name().toStdString() << " had not ended after "
               << 2 * kWaitBoundMs / 1000 << " s; it wrote:\n"
               << child.readAll().toStdString();
    }
    const QByteArray output = child.readAll();
    if (output.contains("[  SKIPPED ] 1 test"))
        GTEST_SKIP() << output.toStdString();
    EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                output.contains("[  PASSED  ] 1 test"))
        << "on display " << display.Name().toStdString() << ":\n"
        << output.toStdString();
}

}  // namespace testsupport
