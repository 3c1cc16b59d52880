#pragma once
#include <QChar>

class QLineEdit;
class QWidget;

namespace platform {

// `SetFormTopmost`: keeps the window above all other windows, without
// moving or resizing it and without changing whether it is shown.
void SetFormTopmost(QWidget* form);

// A text box that shows mask for every character typed (the password
// character of the box), the same glyph on every desktop style.
void SetPasswordChar(QLineEdit* box, QChar mask);

}  // namespace platform
