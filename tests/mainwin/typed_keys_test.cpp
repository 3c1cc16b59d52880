// What a key press means to a text box's handlers: its virtual-key code
// for the designer, the character it types (if any) for the key filter,
// and what the numeric data types let through.
#include "mainwin/typing/numeric_entry.h"
#include "mainwin/typing/typed_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace mainwin;

// The keypad flag decides between keys that share one Qt code: minus is 0x6D on the keypad and
// 0xBD elsewhere, and a keypad 7 is 0x67, not the 0x37 of the top row. Return and Enter both give
// 0x0D, and an unknown key gives 0.
TEST(TypedKeys, VirtualKeyCodes) {
    struct Case {
        int key;
        bool keypad;
        int vk;
    };
    const Case cases[] = {
        {Qt::Key_A, false, 0x41},      {Qt::Key_Z, false, 0x5A},       {Qt::Key_0, false, 0x30},
        {Qt::Key_7, true, 0x67},       {Qt::Key_Period, true, 0x6E},   {Qt::Key_Minus, true, 0x6D},
        {Qt::Key_Minus, false, 0xBD},  {Qt::Key_Period, false, 0xBE}, {Qt::Key_Left, false, 0x25},
        {Qt::Key_Up, false, 0x26},     {Qt::Key_Right, false, 0x27},   {Qt::Key_Down, false, 0x28},
        {Qt::Key_Delete, false, 0x2E}, {Qt::Key_Home, false, 0x24},    {Qt::Key_End, false, 0x23},
        {Qt::Key_PageUp, false, 0x21}, {Qt::Key_Return, false, 0x0D},  {Qt::Key_Enter, true, 0x0D},
        {Qt::Key_Backspace, false, 8}, {Qt::Key_F1, false, 0x70},      {Qt::Key_F12, false, 0x7B},
        {Qt::Key_Shift, false, 0x10},  {Qt::Key_Control, false, 0x11}, {Qt::Key_unknown, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyCode(c.key, c.keypad), c.vk) << std::hex << c.key;
}

// Shift counts 1, Control and Alt together 6, and the keypad modifier adds nothing.
TEST(TypedKeys, ShiftMask) {
    EXPECT_EQ(ShiftMask(Qt::NoModifier), 0);
    EXPECT_EQ(ShiftMask(Qt::ShiftModifier), 1);
    EXPECT_EQ(ShiftMask(Qt::ControlModifier | Qt::AltModifier), 6);
    EXPECT_EQ(ShiftMask(Qt::ShiftModifier | Qt::KeypadModifier), 1);
}

// Only keys that type reach the key filter: a numeric box would swallow
// Delete, the arrows or Ctrl+C if they came as characters.
TEST(TypedKeys, CharacterKeys) {
    struct Case {
        int key;
        const char* text;
        // nullopt means that the key types nothing, which differs from a typed string.
        std::optional<QString> typed;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    // The text alone does not decide. Backspace and Enter type "\b" and "\r" even when the event
    // has no text, while Delete, Tab and Escape type nothing although theirs holds a control
    // character. Control or Meta alone suppresses the character, even for Backspace, but Control
    // with Alt lets "€" through, since AltGr arrives as that pair.
    const Case cases[] = {
        {Qt::Key_A, "a", QStringLiteral("a")},
        {Qt::Key_unknown, "张", QStringLiteral("张")},
        {Qt::Key_Space, " ", QStringLiteral(" ")},
        {Qt::Key_Apostrophe, "'", QStringLiteral("'")},
        {Qt::Key_Backspace, "\b", QStringLiteral("\b")},
        {Qt::Key_Backspace, "", QStringLiteral("\b")},
        {Qt::Key_Return, "\r", QStringLiteral("\r")},
        {Qt::Key_Enter, "", QStringLiteral("\r")},
        {Qt::Key_Delete, "\x7f", std::nullopt},
        {Qt::Key_Left, "", std::nullopt},
        {Qt::Key_Home, "", std::nullopt},
        {Qt::Key_PageDown, "", std::nullopt},
        {Qt::Key_Tab, "\t", std::nullopt},
        {Qt::Key_Escape, "\x1b", std::nullopt},
        {Qt::Key_F5, "", std::nullopt},
        {Qt::Key_Shift, "", std::nullopt},
        {Qt::Key_C, "\x03", std::nullopt, Qt::ControlModifier},  // X11
        {Qt::Key_C, "c", std::nullopt, Qt::ControlModifier},
        {Qt::Key_V, "v", std::nullopt, Qt::MetaModifier},
        {Qt::Key_Backspace, "", std::nullopt, Qt::ControlModifier},
        {Qt::Key_A, "A", QStringLiteral("A"), Qt::ShiftModifier},
        {Qt::Key_5, "5", QStringLiteral("5"), Qt::KeypadModifier},
        {Qt::Key_E, "€", QStringLiteral("€"), Qt::ControlModifier | Qt::AltModifier},  // AltGr
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedText(c.key, c.modifiers, QString::fromUtf8(c.text)), c.typed) << std::hex << c.key;
}

// Codes 104 and 109 sit just outside the range 105 to 108 and must leave their text untouched, as
// must 0 and a negative code.
TEST(NumericEntry, TypesAndText) {
    struct Case {
        qint32 code;
        const char* text;
        const char* kept;
    };
    // Characters are dropped one by one and the rest is not checked as a number: "年12月a3.5-" loses
    // 年, 月 and a, and keeps its trailing minus as "123.5-". Line breaks and "\b" inside a text go
    // too, so "1\r\n2" becomes "12".
    const Case cases[] = {
        {1, "年12月a3.5-", "123.5-"},  {99, "x9", "9"},         {105, "一2三", "2"},
        {106, "2024年", "2024"},       {107, "1\r\n2", "12"},   {108, "\b3", "3"},
        {0, "年12", "年12"},           {100, "ab", "ab"},       {104, "￥1", "￥1"},
        {109, "ab", "ab"},             {115, "√", "√"},         {211, "a1", "a1"},
        {311, "a1", "a1"},             {-5, "a", "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumericEntryText(c.code, QString::fromUtf8(c.text)), QString::fromUtf8(c.kept)) << c.code;
        // Ties the predicate to the same table, so a code that filters its text is also reported
        // as numeric, and the others are not.
        EXPECT_EQ(IsNumericEntryType(c.code), c.code == 1 || c.code == 99 || (c.code >= 105 && c.code <= 108))
            << c.code;
    }
}

}  // namespace
