#pragma once
// A message box with an OK button, the warning icon and a title of its
// own, for the few messages that name what went wrong in their title.
#include <QString>
#include <functional>

namespace platform {

// Shown over the active window. With no window system (tests, the
// benchmarks) the title and text go to the installed handler, or else the
// text goes on as MsgBox's does, so that a test that watches MsgBox sees it.
void WarningBox(const QString& title, const QString& text);

// Replaces where WarningBox sends its title and text; an empty handler
// restores the default.
using WarningBoxHandler = std::function<void(const QString& title, const QString& text)>;
void SetWarningBoxHandler(WarningBoxHandler handler);

}  // namespace platform
