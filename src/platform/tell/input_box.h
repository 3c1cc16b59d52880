#pragma once
// The program's one-line question: a prompt, a text box prefilled with a
// default, OK and Cancel.
#include <QString>
#include <functional>
#include <optional>

namespace platform {

// `InputBox`: the typed text, or "" when the user cancels. An empty title
// shows the program's title. With no window system the installed handler
// answers, or the answer is "" (cancelled).
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

// The same where a cancel must not read as an empty answer: nullopt when
// the user cancels, the typed text (perhaps empty) for OK. A handler
// cancels by answering a null QString().
std::optional<QString> InputBoxOrCancel(const QString& prompt, const QString& title = QString(),
                                        const QString& defaultText = QString());

// Replaces who answers InputBox; an empty handler restores the dialog.
// Tests use it to see the prompt and type the user's answer.
using InputBoxHandler =
    std::function<QString(const QString& prompt, const QString& title, const QString& defaultText)>;
void SetInputBoxHandler(InputBoxHandler handler);

}  // namespace platform
