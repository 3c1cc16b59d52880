#pragma once
// A key press as a Windows text box reports it to its handlers: every key
// by its virtual-key code (`KeyDown`), and the keys that type a character
// by that character's code (`KeyPress`), Backspace and Enter included.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace mainwin {

// The virtual-key code of a Qt key: letters and digits as they are, the
// keypad digits and operators, arrows, editing and function keys, the
// modifiers, the punctuation of a US keyboard. 0 for a key that has none.
int VirtualKeyCode(int qtKey, bool keypad);

// The modifier mask of `KeyDown`: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftMask(Qt::KeyboardModifiers modifiers);

// The button mask of the mouse handlers: 1 left, 2 right, 4 middle. A press
// names its one button; a move reports every button held, and several
// held count as none of the single buttons.
int ButtonMask(Qt::MouseButtons buttons);

// The text a key types, when it is a character key: Backspace ("\b"),
// Enter ("\r"), or a key whose text holds no control character. The
// navigation and editing keys, Tab, Escape, the function keys, a modifier
// alone and a Ctrl shortcut type nothing, whatever text the platform
// hands along with them (X11 gives Delete "\x7f" and Ctrl+C "\x03",
// others give Ctrl+C "c"). Ctrl with Alt is AltGr on some keyboards and
// types what its text says.
std::optional<QString> TypedText(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace mainwin
