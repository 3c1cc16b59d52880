#pragma once
#include <QString>
#include <functional>

namespace platform {

// A message box with an OK button only and no icon, titled with the
// program's title. With no window system (tests, the benchmark) the text
// goes to the installed handler, or to standard error.
void MsgBox(const QString& text);

// Replaces where MsgBox sends its text; an empty handler restores the
// default. Tests use it to see which messages a step shows.
using MsgBoxHandler = std::function<void(const QString&)>;
void SetMsgBoxHandler(MsgBoxHandler handler);

// A question with Yes and No buttons and no icon, titled with the
// program's title; true for Yes. Return answers Yes and Escape No under
// every desktop theme. With no window system the installed handler
// answers, or the answer is No.
bool AskYesNo(const QString& text);
// The same under a title of its own.
bool AskYesNo(const QString& text, const QString& title);
// The title of the question asked last, for tests that answer it.
QString LastQuestionTitle();

// Replaces who answers AskYesNo; an empty handler restores the default.
// Tests use it to see the question and give the user's answer.
using AskYesNoHandler = std::function<bool(const QString&)>;
void SetAskYesNoHandler(AskYesNoHandler handler);

}  // namespace platform
