#pragma once
// A child process a test kills at a moment it chose: started, waited for
// until it says (one line of its output) that it reached that moment,
// sent a signal, and waited for until it ended. Each wait is bounded and
// fails the test naming what it waited for.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class ChildToKill {
public:
    // what names the child in a failure.
    explicit ChildToKill(QString what) : what_(std::move(what)) {}
    // A child still running is killed and waited for.
    ~ChildToKill();
    ChildToKill(const ChildToKill&) = delete;
    ChildToKill& operator=(const ChildToKill&) = delete;

    // Its process, to set its environment and channels before Start.
    QProcess& Process() { return process_; }

    // Starts program with args; false, the test failed, when it did not.
    bool Start(const QString& program, const QStringList& args);

    // Waits until the child printed a line that starts with prefix; that
    // line, trimmed. Empty, the test failed, when the child ended or the
    // bound passed before it said so.
    QString WaitForLine(const QString& prefix);

    // Sends signal and waits for the end; false, the test failed, when the
    // child did not end within the bound.
    bool Kill(int signal);

    // Every line the child printed up to its end, or up to the line waited
    // for while it runs.
    const QStringList& Lines() const { return lines_; }

private:
    QString what_;
    QProcess process_;
    QStringList lines_;
};

}  // namespace testsupport
