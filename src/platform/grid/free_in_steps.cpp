/*
 * Destroys long lists of texts a slice at a time, so that the event loop keeps running in between.
 * FreeInSteps queues a list and arms a timer; each Step frees one slice and arms the next until
 * the queue is empty. WaitUntilFreed empties it in one go.
 */
#include "platform/grid/free_in_steps.h"

#include "platform/memory/heap_tuning.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <limits>

namespace platform {
namespace {

// Texts freed in one turn of the event loop: about ten milliseconds.
constexpr qsizetype kTextsPerStep = 200000;

struct Waiting {
    std::deque<QVector<QString>> lists;
    qsizetype next = 0;  // the first text of the front list not yet freed
    // True while a timer is pending, so that several lists share one chain of steps.
    bool stepDue = false;
};

Waiting& TheWaiting() {
    static Waiting waiting;
    return waiting;
}

// Frees up to limit texts; true once nothing waits.
bool FreeSome(qsizetype limit) {
    Waiting& w = TheWaiting();
    while (!w.lists.empty() && limit > 0) {
        QVector<QString>& front = w.lists.front();
        // A list of 500,000 texts ends its slices at 200,000, 400,000 and 500,000: three turns.
        const qsizetype end = w.next + std::min(front.size() - w.next, limit);
        for (qsizetype i = w.next; i < end; ++i)
            front[i] = QString();
        limit -= end - w.next;
        w.next = end;
        if (w.next == front.size()) {
            w.lists.pop_front();
            w.next = 0;
        }
    }
    return w.lists.empty();
}

void Step() {
    Waiting& w = TheWaiting();
    w.stepDue = false;
    if (FreeSome(kTextsPerStep)) {
        GiveBackFreedMemory();
        return;
    }
    w.stepDue = true;
    QTimer::singleShot(0, QCoreApplication::instance(), Step);
}

bool OnTheApplicationsThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

void FreeInSteps(QVector<QString>&& texts) {
    if (!OnTheApplicationsThread()) {
        // The queue has no lock, so other threads free their list at once instead of adding to it.
        QVector<QString>().swap(texts);
        return;
    }
    Waiting& w = TheWaiting();
    w.lists.push_back(std::move(texts));
    if (!w.stepDue) {
        w.stepDue = true;
        QTimer::singleShot(0, QCoreApplication::instance(), Step);
    }
}

void WaitUntilFreed() {
    // A step still pending finds the queue empty and ends the chain.
    if (!FreeSome(std::numeric_limits<qsizetype>::max()))
        return;
    GiveBackFreedMemory();
}

}  // namespace platform
