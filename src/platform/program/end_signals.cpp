#include "platform/program/end_signals.h"

#include "platform/program/warn.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// [0] is written by the handler, [1] read by the event loop.
int g_pipe[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno kept.
void OnSignal(int signal) {
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

bool InstallHandler(int signal) {
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(signal, &action, nullptr) == 0;
}

}  // namespace

void EndOnSignals(std::function<void()> end) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        Warn(QStringLiteral("no pipe for the end signals: ") + QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    auto* notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, end = std::move(end)] {
        char bytes[16];
        [[maybe_unused]] const ssize_t read = ::read(g_pipe[1], bytes, sizeof bytes);
        // The end runs once; a shutdown that sends SIGTERM again (or
        // SIGHUP after it) finds it under way.
        notifier->setEnabled(false);
        end();
    });
    for (const int signal : kEndSignals)
        if (!InstallHandler(signal))
            Warn(QStringLiteral("signal %1 ends the program without its close").arg(signal));
}

}  // namespace platform
