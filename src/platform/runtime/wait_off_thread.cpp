#include "platform/runtime/wait_off_thread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <memory>

namespace platform {
namespace {

// How often cancelled is asked: the user's close of the progress window
// ends the wait within this.
constexpr int kCancelPollMs = 100;

bool HasEventLoop() {
    return QCoreApplication::instance() != nullptr && QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

bool WaitOffThread(const std::function<void(const std::atomic<bool>& stop)>& work,
                   const std::function<bool()>& cancelled) {
    std::atomic<bool> stop{false};
    // Without a way to cancel there is no progress window to keep: the
    // caller's windows stay as they were, and nothing can be clicked twice.
    if (!cancelled || !HasEventLoop()) {
        work(stop);
        return false;
    }
    const std::unique_ptr<QThread> thread(QThread::create([&work, &stop] { work(stop); }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    bool saidCancel = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!saidCancel && cancelled()) {
            saidCancel = true;
            stop = true;
        }
    });
    poll.start(kCancelPollMs);
    thread->start();
    loop.exec();
    // The loop also ends when the program quits: the work is stopped then,
    // and waited for all the same, as it uses what this frame holds.
    if (!thread->isFinished())
        stop = true;
    thread->wait();
    return saidCancel;
}

}  // namespace platform
