#include "platform/windows/open_forms.h"

#include "platform/windows/window_system.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>

namespace platform {
namespace {

// Ends a nested event loop once the caption is gone. It looks again after
// every event that can end a window (closing, hiding, a new caption,
// destruction), never by polling.
class CaptionWaiter : public QObject {
public:
    explicit CaptionWaiter(const QString& caption) : caption_(caption) {}

    void Run() {
        qApp->installEventFilter(this);
        WatchWindows();
        loop_.exec();
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Close:
        case QEvent::Hide:
        case QEvent::Show:
        case QEvent::WindowTitleChange:
            if (watched->isWidgetType())
                LookAgainSoon();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The event that triggers a look has not finished its work yet (a
    // close event comes before the window hides); look once it has.
    void LookAgainSoon() {
        QMetaObject::invokeMethod(this, [this] { LookAgain(); }, Qt::QueuedConnection);
    }

    void LookAgain() {
        if (!IsFormOpen(caption_))
            loop_.quit();
        else
            WatchWindows();
    }

    void WatchWindows() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowTitle() != caption_ || watched_.contains(window))
                continue;
            watched_ << window;
            connect(window, &QObject::destroyed, this, [this, window] {
                watched_.removeAll(window);
                LookAgainSoon();
            });
        }
    }

    QString caption_;
    QEventLoop loop_;
    QList<QObject*> watched_;
};

// Qt marks an object the moment its deletion is posted (a dialog closed
// with WA_DeleteOnClose, or deleteLater). Read through a pointer to the
// protected member, the one lawful way in from outside.
struct DeletionPosted : QObject {
    static bool Of(const QObject* object) {
        constexpr auto data = &DeletionPosted::d_ptr;
        return (object->*data)->deleteLaterCalled;
    }
};

}  // namespace

bool IsFormLoaded(const QWidget* window) {
    // A closed dialog waits for its deletion until control returns to the
    // event loop that closed it, which may be below a waiting one: it is
    // unloaded already.
    return window != nullptr && !DeletionPosted::Of(window);
}

bool IsFormOpen(const QString& caption) {
    if (!HasWidgets())
        return false;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == caption && IsFormLoaded(window))
            return true;
    }
    return false;
}

void WaitWhileFormOpen(const QString& caption) {
    if (!IsFormOpen(caption))
        return;
    CaptionWaiter waiter(caption);
    waiter.Run();
}

}  // namespace platform
