/*
 * Turns a Qt key press into the two things a Windows text box tells its handlers: a virtual-key
 * code with its modifier mask, and the text typed, if there is one. Codes come by arithmetic where
 * Qt and Windows number their keys in the same order, and from two constant tables for the rest.
 * Nothing here keeps state, and the code and the text are worked out independently, so a key such
 * as Delete has a code and yet types nothing.
 */
#include "mainwin/typing/typed_keys.h"

#include <QChar>

#include <algorithm>
#include <iterator>

namespace mainwin {
namespace {

struct KeyPair {
    int qt;
    int vk;
};

// Keys whose Qt value is not their virtual-key code (winuser.h VK_*).
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},  {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},     {Qt::Key_Shift, 0x10},    {Qt::Key_Control, 0x11},  {Qt::Key_Alt, 0x12},
    {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14}, {Qt::Key_Escape, 0x1B},   {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},      {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27},    {Qt::Key_Down, 0x28},
    {Qt::Key_Print, 0x2C},     {Qt::Key_Insert, 0x2D},   {Qt::Key_Delete, 0x2E},   {Qt::Key_Meta, 0x5B},
    {Qt::Key_Menu, 0x5D},      {Qt::Key_NumLock, 0x90},  {Qt::Key_ScrollLock, 0x91},
    // The punctuation keys of a US layout, shifted or not.
    {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA},    {Qt::Key_Equal, 0xBB},    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},     {Qt::Key_Less, 0xBC},     {Qt::Key_Minus, 0xBD},    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},    {Qt::Key_Greater, 0xBE},  {Qt::Key_Slash, 0xBF},    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC}, {Qt::Key_Bar, 0xDC},      {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE}, {Qt::Key_QuoteDbl, 0xDE},
    // Shifted digits of a US layout.
    {Qt::Key_Exclam, 0x31},    {Qt::Key_At, 0x32},       {Qt::Key_NumberSign, 0x33}, {Qt::Key_Dollar, 0x34},
    {Qt::Key_Percent, 0x35},   {Qt::Key_AsciiCircum, 0x36}, {Qt::Key_Ampersand, 0x37}, {Qt::Key_Asterisk, 0x38},
    {Qt::Key_ParenLeft, 0x39}, {Qt::Key_ParenRight, 0x30},
};

// The keypad's own codes: VK_NUMPAD0.. and the operators.
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B}, {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F},
};

// Scans from the front, so the first entry for a Qt key wins. An empty result means the key is not
// in this table, which lets the caller go on to another rule.
std::optional<int> Lookup(const KeyPair* begin, const KeyPair* end, int qtKey) {
    const auto found = std::find_if(begin, end, [qtKey](const KeyPair& k) { return k.qt == qtKey; });
    if (found == end)
        return std::nullopt;
    return found->vk;
}

// Keys that never type, even where the platform gives them a text.
bool IsCommandKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;
    default:
        // Both tests rely on Qt's enum order: Shift to ScrollLock is one unbroken run that also
        // holds Control, Meta, Alt, CapsLock and NumLock.
        return (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35) || (qtKey >= Qt::Key_Shift && qtKey <= Qt::Key_ScrollLock);
    }
}

}  // namespace

int VirtualKeyCode(int qtKey, bool keypad) {
    // The keypad is tried first because its keys share Qt values with the main block: Key_Asterisk
    // is 0x6A here but 0x38 from the main table. Keypad 7 gives 0x60 + 7 = 0x67. Keypad keys not
    // listed, such as Enter and the arrows, fall through to the general rules.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 0x60 + (qtKey - Qt::Key_0);
        if (const auto vk = Lookup(std::begin(kKeypad), std::end(kKeypad), qtKey))
            return *vk;
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;  // the same codes
    // F5 gives 0x70 + 4 = 0x74. F25 and above miss this range and the table, and so give 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + (qtKey - Qt::Key_F1);
    return Lookup(std::begin(kKeys), std::end(kKeys), qtKey).value_or(0);
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
    // Modifiers held together add up: Shift with Alt gives 1 | 4 = 5. Meta has no bit.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int ButtonMask(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

std::optional<QString> TypedText(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Tested before Backspace and Enter, so those type nothing with Ctrl held.
    const bool shortcut =
        (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier);
    if (shortcut)
        return std::nullopt;
    // Backspace and Enter are answered by key, since the control-character test below would drop
    // their text.
    if (qtKey == Qt::Key_Backspace)
        return QStringLiteral("\b");
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        return QStringLiteral("\r");
    if (IsCommandKey(qtKey) || text.isEmpty())
        return std::nullopt;
    const bool control = std::any_of(text.begin(), text.end(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    if (control)
        return std::nullopt;
    return text;
}

}  // namespace mainwin
