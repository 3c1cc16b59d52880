#include "platform/windows/warning_box.h"

#include "platform/windows/message_box.h"
#include "platform/windows/window_owner.h"
#include "platform/windows/window_system.h"

#include <QMessageBox>
#include <QPointer>

namespace platform {
namespace {

WarningBoxHandler& Handler() {
    static WarningBoxHandler handler;
    return handler;
}

}  // namespace

void SetWarningBoxHandler(WarningBoxHandler handler) { Handler() = std::move(handler); }

void WarningBox(const QString& title, const QString& text) {
    BoxFor owner;
    if (Handler()) {
        Handler()(title, text);
        return;
    }
    if (!HasWindowSystem()) {
        MsgBox(text);
        return;
    }
    // On the heap: a handler running while the box waits may destroy the
    // window it sits on, and Qt deletes the box with it.
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok,
                                                owner.Owner());
    // Named, so that Return and Escape close it on every desktop theme.
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    owner.Shown(box);
    box->exec();
    delete box.data();
}

}  // namespace platform
