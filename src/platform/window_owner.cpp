#include "platform/window_owner.h"

#include <QApplication>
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

// The window whose work runs, while it is on screen: one the user closed
// during its wait only hides, and must not carry what comes after.
QWidget* ShownWorker() {
    QWidget* worker = Worker();
    return worker != nullptr && worker->isVisible() ? worker : nullptr;
}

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
// in front of it. A hidden active window (the progress window just
// closed, before the window system has moved the focus on) is no owner:
// the box would be out of sight, and deleted with it.
QWidget* BoxOwner() {
    if (QWidget* worker = ShownWorker()) {
        QWidget* modal = QApplication::activeModalWidget();
        return modal != nullptr ? modal : worker;
    }
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible())
        return active;
    return MainWindow();
}

WorkFor::WorkFor(QWidget* window) : outer_(Worker()) { Worker() = window; }

WorkFor::~WorkFor() { Worker() = outer_; }

}  // namespace platform
