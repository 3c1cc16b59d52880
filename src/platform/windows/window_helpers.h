#pragma once
#include <QChar>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace platform {

// `SetFormTopmost`: keeps the window above all other windows, without
// moving or resizing it and without changing whether it is shown.
void SetFormTopmost(QWidget* form);

// Makes window owner's: a child window of it, so the window manager keeps
// it above owner, and it goes with owner. A plain window becomes a dialog
// (the kind the window manager is told the owner of); its place and its
// buttons stay; a null owner leaves it as it is.
void OwnWindow(QWidget* window, QWidget* owner);

// Escape anywhere in window does what cancel does when clicked, or closes
// the window like its title bar when there is no cancel button.
void CloseOnEscape(QWidget* window, QAbstractButton* cancel = nullptr);

// Widens window, where it may, to hold its whole title in its title bar
// beside the window manager's buttons: a window sized to a narrow content
// had its title cut to "条…".
void KeepTitleWhole(QWidget* window);

// A text box that shows mask for every character typed (the password
// character of the box), the same glyph on every desktop style.
void SetPasswordChar(QLineEdit* box, QChar mask);

}  // namespace platform
