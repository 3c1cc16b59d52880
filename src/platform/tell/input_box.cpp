/*
 * Puts a one-line question to the installed handler first, then to a window on screen, and
 * otherwise warns and counts it as cancelled.
 */
#include "platform/tell/input_box.h"

#include "platform/program/app_identity.h"
#include "platform/program/warn.h"
#include "platform/tell/box_window.h"

namespace platform {
namespace {

InputBoxHandler& Handler() {
    static InputBoxHandler handler;
    return handler;
}

}  // namespace

void SetInputBoxHandler(InputBoxHandler handler) { Handler() = std::move(handler); }

std::optional<QString> InputBoxOrCancel(const QString& prompt, const QString& title, const QString& defaultText) {
    const QString shownTitle = title.isEmpty() ? kAppTitle : title;
    // Opened before the handler is asked, so the box window also lives while a handler answers in
    // its place.
    const std::unique_ptr<BoxWindow> window = OpenBoxWindow();
    if (Handler()) {
        const QString answer = Handler()(prompt, shownTitle, defaultText);
        // An empty but non-null answer, such as QString(""), passes as OK with nothing typed.
        return answer.isNull() ? std::nullopt : std::optional<QString>(answer);
    }
    if (CanShow(window.get()))
        return window->Input(prompt, shownTitle, defaultText);
    Warn(QStringLiteral("input box cancelled: ") + prompt);
    return std::nullopt;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return InputBoxOrCancel(prompt, title, defaultText).value_or(QString());
}

}  // namespace platform
