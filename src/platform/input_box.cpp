/*
 * Asks the user for a line of text: an installed handler answers first, then a modal dialog where
 * there is a window system, and otherwise the question is logged and counts as cancelled.
 */
#include "platform/input_box.h"

#include "platform/app_identity.h"
#include "platform/warn.h"
#include "platform/window_system.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>

namespace platform {
namespace {

// Built on first use, so a handler can be set even during static initialisation.
InputBoxHandler& Handler() {
    static InputBoxHandler handler;
    return handler;
}

// The dialog lives on the heap for the same reason as the message boxes:
// handlers that run while it waits may destroy the window it sits on.
std::optional<QString> ExecDialog(const QString& prompt, const QString& title, const QString& defaultText) {
    QPointer<QInputDialog> dialog = new QInputDialog(QApplication::activeWindow());
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setTextValue(defaultText);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    std::optional<QString> text;
    // Null if the dialog was destroyed while it waited; the result is then a cancel, and nothing
    // is left to delete.
    if (dialog) {
        if (accepted)
            text = dialog->textValue();
        delete dialog.data();
    }
    return text;
}

}  // namespace

void SetInputBoxHandler(InputBoxHandler handler) { Handler() = std::move(handler); }

std::optional<QString> InputBoxOrCancel(const QString& prompt, const QString& title, const QString& defaultText) {
    const QString shownTitle = title.isEmpty() ? kAppTitle : title;
    if (Handler()) {
        const QString answer = Handler()(prompt, shownTitle, defaultText);
        // A null string means cancel; an empty but non-null one is an answer.
        return answer.isNull() ? std::nullopt : std::optional<QString>(answer);
    }
    if (HasWindowSystem())
        return ExecDialog(prompt, shownTitle, defaultText);
    Warn(QStringLiteral("input box cancelled: ") + prompt);
    return std::nullopt;
}

// Cancel and an empty answer look the same here; InputBoxOrCancel tells them apart.
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return InputBoxOrCancel(prompt, title, defaultText).value_or(QString());
}

}  // namespace platform
