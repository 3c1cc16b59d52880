/*
 * Tells the user something, or asks a yes/no question, by the first means at hand: the handler set
 * for it, else a modal box when a QApplication runs, else a line through Warn. The two handlers
 * are held apart, so setting one leaves the other call as it was.
 */
#include "platform/message_box.h"

#include "platform/app_identity.h"
#include "platform/warn.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

MsgBoxHandler& Handler() {
    static MsgBoxHandler handler;
    return handler;
}

AskYesNoHandler& QuestionHandler() {
    static AskYesNoHandler handler;
    return handler;
}

}  // namespace

void SetMsgBoxHandler(MsgBoxHandler handler) { Handler() = std::move(handler); }

void MsgBox(const QString& text) {
    if (Handler()) {
        Handler()(text);
        return;
    }
    // The cast gives null both without an application object and with a plain QCoreApplication; a
    // widget needs a QApplication.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        // Owned by the active window, so it shows above a topmost dialog.
        QMessageBox box(QMessageBox::NoIcon, kAppTitle, text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
        return;
    }
    Warn(QStringLiteral("message: ") + text);
}

void SetAskYesNoHandler(AskYesNoHandler handler) { QuestionHandler() = std::move(handler); }

bool AskYesNo(const QString& text) {
    if (QuestionHandler())
        return QuestionHandler()(text);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QMessageBox box(QMessageBox::NoIcon, kAppTitle, text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        // Escape counts as No, the box's one button with the No role.
        return box.exec() == QMessageBox::Yes;
    }
    Warn(QStringLiteral("question answered No: ") + text);
    return false;
}

}  // namespace platform
