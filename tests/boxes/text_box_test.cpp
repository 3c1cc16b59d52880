// The text box paints its text itself and hosts an editor only while the
// user edits it; to the user and to the program it is one text box.
#include "boxes/text_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using boxes::TextBox;

// A window with two text boxes and another widget, active, so that the
// focus moves as it does for the user.
class TextBoxEditing : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 200);
        first->Move(150, 150, 3000, 600);   // 200 x 40 pixels at (10, 10)
        second->Move(150, 1050, 3000, 600);  // below it
        other->setGeometry(10, 150, 100, 20);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus(Qt::OtherFocusReason);
    }

    QWidget window;
    TextBox* first = new TextBox(&window);
    TextBox* second = new TextBox(&window);
    QLineEdit* other = new QLineEdit(&window);
};

TEST_F(TextBoxEditing, TheFocusBringsTheEditorAndTakesItAway) {
    QSignalSpy got(first, &TextBox::GotFocus);
    QSignalSpy lost(first, &TextBox::LostFocus);
    QSignalSpy changed(first, &TextBox::TextChanged);
    first->SetText("甲\r\n乙");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(first->Editor(), nullptr) << "none until the box is edited";

    first->setFocus(Qt::OtherFocusReason);
    QPlainTextEdit* editor = first->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->toPlainText(), "甲\n乙");
    EXPECT_EQ(editor->geometry(), first->rect());
    EXPECT_EQ(got.count(), 1);

    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "x");
    EXPECT_EQ(first->Text(), "甲\r\n乙x") << "while it is edited";
    EXPECT_EQ(changed.count(), 2);
    first->SetText("丁");
    EXPECT_EQ(editor->toPlainText(), "丁") << "a text set shows in the editor";
    EXPECT_EQ(changed.count(), 3);

    other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(first->Editor(), nullptr);
    EXPECT_FALSE(first->hasFocus());
    EXPECT_EQ(first->Text(), "丁");
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(got.count(), 1);
}

TEST_F(TextBoxEditing, ThePopupOfTheEditorKeepsItEditing) {
    first->setFocus(Qt::OtherFocusReason);
    QPlainTextEdit* editor = first->Editor();
    QSignalSpy lost(first, &TextBox::LostFocus);
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(editor, &popupOut);
    EXPECT_EQ(first->Editor(), editor);
    EXPECT_EQ(lost.count(), 1) << "told, as a text edit tells it";
}

TEST_F(TextBoxEditing, TabMovesFromBoxToBoxBothWays) {
    first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(first->Editor(), Qt::Key_Tab);
    ASSERT_NE(second->Editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), second->Editor());
    EXPECT_EQ(first->Editor(), nullptr);
    QTest::keyClick(second->Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_NE(first->Editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), first->Editor());
}

TEST_F(TextBoxEditing, TheClickThatStartsEditingPlacesTheCaret) {
    first->SetText("abcdef");
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(190, 10));  // right of the text
    ASSERT_NE(first->Editor(), nullptr);
    EXPECT_EQ(first->Editor()->textCursor().position(), 6);
    other->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(2, 10));  // before it
    ASSERT_NE(first->Editor(), nullptr);
    EXPECT_EQ(first->Editor()->textCursor().position(), 0);
}

// A window manager may activate the window only once the click that
// activates it is over: the press reaches the box while the window is not
// active, and the focus follows with the activation. The click still
// places the caret, and a double click is still one.
TEST_F(TextBoxEditing, TheClickThatActivatesTheWindowPlacesTheCaret) {
    QSignalSpy doubles(first, &TextBox::DoubleClicked);
    QWindow* handle = window.windowHandle();
    const QPoint behind = first->mapTo(&window, QPoint(190, 10));
    const QPoint before = first->mapTo(&window, QPoint(2, 10));
    struct Case {
        const char* what;
        QPoint at;
        bool twice;
        int caret;
    };
    const Case cases[] = {{"behind the text", behind, false, 6},
                          {"before it", before, false, 0},
                          {"a double click behind it", behind, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first->SetText("abcdef");
        other->setFocus(Qt::OtherFocusReason);
        doubles.clear();
        QApplication::setActiveWindow(nullptr);
        ASSERT_FALSE(window.isActiveWindow());
        if (c.twice)
            QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, c.at);
        else
            QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, c.at);
        QApplication::setActiveWindow(&window);
        ASSERT_NE(first->Editor(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), first->Editor());
        EXPECT_EQ(first->Editor()->textCursor().position(), c.caret);
        EXPECT_EQ(doubles.count(), c.twice ? 1 : 0);
        QTest::keyClicks(first->Editor(), "x");
        EXPECT_EQ(first->Text().indexOf('x'), c.caret);
    }
}

// The box edited when the window lost its activation hears nothing of a
// click into another box that comes before the window is active again: it
// ends its editing all the same, as a click in an active window ends it.
TEST_F(TextBoxEditing, TheClickThatActivatesTheWindowEndsTheOtherBoxsEditing) {
    second->setFocus(Qt::OtherFocusReason);
    ASSERT_NE(second->Editor(), nullptr);
    QSignalSpy lost(second, &TextBox::LostFocus);
    QApplication::setActiveWindow(nullptr);
    ASSERT_FALSE(window.isActiveWindow());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, first->mapTo(&window, QPoint(2, 10)));
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(second->Editor(), nullptr) << "two boxes in editing";
    EXPECT_GE(lost.count(), 1);
    ASSERT_NE(first->Editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), first->Editor());
}

// The box looks the same whether it is being edited or not, whatever its
// text, alignment, border, font and colours.
TEST_F(TextBoxEditing, TheBoxLooksAsItsEditor) {
    struct Case {
        const char* text;
        int alignment;
        int border;
        const char* font;
        double size;
        qint32 fore, back;
    };
    const Case cases[] = {
        {"WW", 0, 0, "Arial", 10.5, 0x000000, 0xFFFFFF},
        {"WW", 1, 1, "Arial", 10.5, 0xFF0000, 0xD0D0D0},
        {"一百二十三元整", 2, 1, "宋体", 12, 0x0000FF, 0xFFFFFF},
        {"第一行\r\n\r\n第三行的文字很长很长，到了框的右边就换到下一行去", 0, 0, "宋体", 9, 0, 0xFFFFFF},
        {"right aligned words that wrap at the box's width", 1, 0, "Arial", 9, 0, 0xFFFFFF},
        {"", 0, 1, "Arial", 9, 0, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        other->setFocus(Qt::OtherFocusReason);
        first->SetText(c.text);
        first->SetAlignment(c.alignment);
        first->SetBorderStyle(c.border);
        first->SetFontName(c.font);
        first->SetFontSize(c.size);
        first->SetForeColor(c.fore);
        first->SetBackColor(c.back);
        const QImage painted = first->grab().toImage();
        first->setFocus(Qt::OtherFocusReason);
        ASSERT_NE(first->Editor(), nullptr);
        first->Editor()->setCursorWidth(0);  // no caret in the picture
        const QImage edited = first->grab().toImage();
        EXPECT_EQ(painted, edited);
    }
}

// A mouse event of the window system, with its own time stamp.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, ulong time) {
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent event(type, QPointF(at), global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    event.setTimestamp(time);
    QApplication::sendEvent(widget, &event);
}

// The first click of a double click starts the editor; the second lands on
// the editor, which Qt delivers as a plain press. It still counts as the
// double click, once, and its release no click; a press long after it is
// a click again.
TEST_F(TextBoxEditing, ADoubleClickThatStartsTheEditorIsOne) {
    QSignalSpy doubles(first, &TextBox::DoubleClicked);
    QSignalSpy clicks(first, &TextBox::Clicked);
    const QPoint at(20, 10);
    first->setFocus(Qt::MouseFocusReason);
    SendMouse(first, QEvent::MouseButtonPress, at, 100000);
    SendMouse(first, QEvent::MouseButtonRelease, at, 100050);
    ASSERT_NE(first->Editor(), nullptr);
    QWidget* viewport = first->Editor()->viewport();
    EXPECT_EQ(clicks.count(), 1);
    SendMouse(viewport, QEvent::MouseButtonPress, at, 100150);
    SendMouse(viewport, QEvent::MouseButtonRelease, at, 100200);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(clicks.count(), 1) << "the double click's release is no click";
    SendMouse(viewport, QEvent::MouseButtonPress, at, 100300);
    SendMouse(viewport, QEvent::MouseButtonRelease, at, 100350);
    EXPECT_EQ(doubles.count(), 1);
    SendMouse(viewport, QEvent::MouseButtonPress, at, 200000);
    SendMouse(viewport, QEvent::MouseButtonRelease, at, 200050);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(clicks.count(), 3);
}

// While the box is edited it hands its mouse to the editor. What the
// editor leaves unhandled (a right press) stops there, reported once,
// instead of climbing back to the box to be handed on again until the
// stack overflows.
TEST_F(TextBoxEditing, WhatTheEditorLeavesNeverComesBackToTheBox) {
    QSignalSpy pressed(first, &TextBox::MousePressed);
    first->setFocus(Qt::OtherFocusReason);
    ASSERT_NE(first->Editor(), nullptr);
    const QPointF at(20, 10);
    struct Case {
        const char* what;
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        int presses;
    };
    const Case cases[] = {
        {"a right press", QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 1},
        {"a right release", QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, 0},
        {"a move with no button", QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressed.clear();
        QMouseEvent event(c.type, at, first->mapToGlobal(at), c.button, c.buttons, Qt::ControlModifier);
        QApplication::sendEvent(first, &event);
        EXPECT_EQ(pressed.count(), c.presses);
    }
}

}  // namespace
