#include "platform/windows/window_owner.h"

#include "platform/windows/window_system.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QPointer>
#include <QWidget>

namespace platform {
namespace {

QPointer<QWidget>& Main() {
    static QPointer<QWidget> main;
    return main;
}

QPointer<QWidget>& Worker() {
    static QPointer<QWidget> worker;
    return worker;
}

// The owner of the box that is up now.
QPointer<QWidget>& OpenBoxOwner() {
    static QPointer<QWidget> owner;
    return owner;
}

// The window a box that has just closed gives the focus back to. It holds
// only until the window system has put the focus on a shown window of the
// program (the owner, or another the user chose meanwhile): from then on
// the active window tells.
QPointer<QWidget>& FocusReturning() {
    static QPointer<QWidget> returning;
    return returning;
}

void ForgetReturnOnceFocused() {
    static QPointer<QGuiApplication> watched;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr || watched == app)
        return;
    watched = app;
    QObject::connect(app, &QGuiApplication::focusWindowChanged, app, [](QWindow* focused) {
        if (focused != nullptr && focused->isVisible())
            FocusReturning().clear();
    });
}

QWidget* IfShown(QWidget* window) { return window != nullptr && window->isVisible() ? window : nullptr; }

// The window whose work runs, while it is on screen: one the user closed
// during its wait only hides, and must not carry what comes after.
QWidget* ShownWorker() { return IfShown(Worker()); }

}  // namespace

void SetMainWindow(QWidget* window) { Main() = window; }

QWidget* MainWindow() { return Main(); }

QWidget* WorkOwner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* worker = ShownWorker())
        return worker;
    return MainWindow();
}

// The box of a window's work sits on that window, or on the modal window
// in front of it. A hidden active window (a box or the progress window
// just closed, before the window system has moved the focus on) is no
// owner: the box would be out of sight, and deleted with it.
QWidget* BoxOwner() {
    // A program without widgets (a benchmark, a helper) has no windows to
    // ask about.
    if (!HasWidgets())
        return MainWindow();
    if (QWidget* worker = ShownWorker()) {
        QWidget* modal = QApplication::activeModalWidget();
        return modal != nullptr ? modal : worker;
    }
    if (QWidget* active = IfShown(QApplication::activeWindow()))
        return active;
    if (QWidget* returning = IfShown(FocusReturning()))
        return returning;
    if (QWidget* modal = IfShown(QApplication::activeModalWidget()))
        return modal;
    return MainWindow();
}

BoxFor::BoxFor(QWidget* owner) : owner_(owner != nullptr ? owner : BoxOwner()), outer_(OpenBoxOwner()) {
    OpenBoxOwner() = owner_;
}

BoxFor::~BoxFor() {
    OpenBoxOwner() = outer_;
    if (owner_.isNull())
        return;
    FocusReturning() = owner_;
    ForgetReturnOnceFocused();
    // Where the focus goes when a window closes is the window manager's
    // choice, not always the window it belonged to: the keys the user
    // types next belong to the owner.
    if (shown_ && owner_->isVisible())
        owner_->activateWindow();
}

QWidget* BoxFor::Owner() const { return owner_; }

// A window made over a disabled one is disabled with it, unless told
// otherwise; a window, unlike a widget inside one, may be.
void BoxFor::Shown(QWidget* box) {
    shown_ = true;
    box->setEnabled(true);
}

QWidget* ShownBoxOwner() { return OpenBoxOwner(); }

WorkFor::WorkFor(QWidget* window) : outer_(Worker()) { Worker() = window; }

WorkFor::~WorkFor() { Worker() = outer_; }

}  // namespace platform
