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

}  // namespace

void SetMainWindow(QWidget* window) { Main() = window; }

QWidget* MainWindow() { return Main(); }

QWidget* WorkOwner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return MainWindow();
}

QWidget* BoxOwner() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return MainWindow();
}

}  // namespace platform
