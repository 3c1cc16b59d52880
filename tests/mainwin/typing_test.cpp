// Typing into the text boxes of an open format on the main window: the key
// filter of the numeric data types, which keys are characters, the
// completion from the print history 50 ms after a key, input methods,
// pastes, the tick of "只打√" boxes, and leaving a box.
#include "open_format_fixture.h"

#include "boxes/box_param_columns.h"
#include "mainwin/typing/mf_next_bill.h"
#include "store/db_test_support.h"

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace {

using namespace openfmt;

const QString kBill = QStringLiteral("收款单");

// Keys as a keyboard gives them, one press and release per character;
// a character no key of a US keyboard has comes with its text alone.
void Type(QWidget* widget, const QString& keys) {
    for (const QChar c : keys) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

class TypingTest : public OpenFormatTest {
protected:
    // The format of `count` text boxes opened as the last one at start-up,
    // its window active so that the focus moves as for the user.
    void OpenBoxes(int count) {
        ids = WriteFormat(kBill, TextBoxes(count));
        store::WriteProgramState(kBill, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kBill);
        ASSERT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), count);
        QApplication::setActiveWindow(mf);
        ASSERT_TRUE(QTest::qWaitForWindowActive(mf));
    }
    boxes::TextBox* Box(int index) const { return mf->TT.at(index); }
    // The data-type code as stored in the box's row.
    void SetType(int index, const QString& code) {
        mf->BoxParamGrid.SetTextMatrix(boxes::BoxParamGrid::RowOfBox(Box(index)), boxes::kColCash, code);
    }
    void SetType(int index, int code) { SetType(index, QString::number(code)); }
    // The box edited with its text, the caret at the end.
    QPlainTextEdit* Edit(int index, const QString& text = QString()) {
        Box(index)->setFocus(Qt::MouseFocusReason);
        QPlainTextEdit* editor = Box(index)->Editor();
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        Box(index)->SetText(text);
        editor->moveCursor(QTextCursor::End);
        mf->AutoFind->stop();
        return editor;
    }
    // Where a click puts the caret before character `caret` of the box's
    // text, in the window: half a character's width short of it.
    QPoint CaretPlace(int index, const QString& text, int caret) const {
        const QFontMetrics metrics(Box(index)->font());
        const int x = 2 + metrics.horizontalAdvance(text.left(caret)) - metrics.horizontalAdvance(u'0') / 3;
        return Box(index)->mapTo(mf.data(), QPoint(x, 2 + metrics.height() / 2));
    }
    // Earlier bills: contents of box index of this format, and of other
    // boxes and another format that must never count.
    void History(int index, const QStringList& contents) {
        store::ExecuteSQL(QStringLiteral("DELETE FROM 历史"));
        qint64 bill = 0;
        const auto add = [&](const QString& format, qint64 cid, const QString& content) {
            store::ExecuteSQL(QStringLiteral("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)"),
                              {format, ++bill, cid, content});
        };
        for (const QString& content : contents)
            add(kBill, ids[index - 1], content);
        for (const QString& noise : {QStringLiteral("张三丰年"), QStringLiteral("12x"), QStringLiteral("ABC公司甲")}) {
            add(kBill, ids[index - 1] + 1000, noise);
            add(QStringLiteral("别的单"), ids[index - 1], noise);
        }
    }
    static std::pair<int, int> Selection(const QPlainTextEdit& editor) {
        return {editor.textCursor().selectionStart(), editor.textCursor().selectionEnd()};
    }

    std::vector<qint64> ids;
};

// The numeric types swallow what is no digit, ".", "-" or Backspace; the
// others take any key. A swallowed key still arms the completion.
TEST_F(TypingTest, KeyFilterByDataType) {
    OpenBoxes(1);
    struct Case {
        const char* code;
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {"107", "a1b2.-", "12.-"}, {"11", "x9", "9"},       {"99", "元5", "5"},      {"105", "a5", "5"},
        {"106", "年2024", "2024"}, {"108", "d1", "1"},      {"107", "\r", ""},       {"107.4", "a1", "1"},
        {"104", "a1", "a1"},       {"211", "a1", "a1"},     {"311", "a1", "a1"},     {"0", "a\rb", "a\r\nb"},
        {"100", "ab", "ab"},       {"109", "ab", "ab"},     {"115", "a", "a"},       {"", "ab", "ab"},
        {"甲", "ab", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.keys);
        SetType(1, QString::fromUtf8(c.code));
        QPlainTextEdit* editor = Edit(1);
        ASSERT_NE(editor, nullptr);
        mf->AutoFindBox = 0;
        Type(editor, QString::fromUtf8(c.keys));
        EXPECT_EQ(Box(1)->Text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(mf->AutoFind->isActive());
        EXPECT_EQ(mf->AutoFindBox, 1);
    }
}

// Arrows, Delete, Home, End and shortcuts are no characters: they work in
// a numeric box and arm nothing; nor does Backspace.
TEST_F(TypingTest, KeysThatTypeNothing) {
    OpenBoxes(1);
    SetType(1, 107);
    QPlainTextEdit* editor = Edit(1, QStringLiteral("123"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(Box(1)->Text(), "12");
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_PageUp);
    QTest::keyClick(editor, Qt::Key_F2);
    EXPECT_EQ(Box(1)->Text(), "");
    Box(1)->SetText(QStringLiteral("345"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->textCursor().selectedText(), "345");
    EXPECT_FALSE(mf->AutoFind->isActive());
    QTest::keyClick(editor, Qt::Key_6);
    EXPECT_EQ(Box(1)->Text(), "6");
    EXPECT_TRUE(mf->AutoFind->isActive());
}

// What the tick does after the keys, one case a row: the typed text is
// completed only when exactly one distinct earlier content of this box in
// this format begins with it, exactly, and then the added part is selected.
TEST_F(TypingTest, CompletionAfterTheKeys) {
    OpenBoxes(2);
    struct Case {
        const char* name;
        int code;
        QStringList history;
        const char* keys;
        const char* text;
        int selStart, selEnd;  // in the editor, a line break one character
    };
    const Case cases[] = {
        {"one content, twice", 0, {"张三丰", "张三丰", "张四方"}, "张三", "张三丰", 2, 3},
        {"two distinct", 0, {"张三丰", "张四方"}, "张", "张", 1, 1},
        {"typed on until one", 0, {"ABC公司", "ABD公司"}, "ABC", "ABC公司", 3, 5},
        {"letter case counts", 0, {"abc", "ABD"}, "a", "abc", 1, 3},
        {"equal: nothing selected", 0, {"100"}, "100", "100", 3, 3},
        {"apostrophe", 0, {"O'Neil"}, "O'", "O'Neil", 2, 6},
        {"percent is plain", 0, {"100"}, "10%", "10%", 3, 3},
        {"underscore is plain", 0, {"abc"}, "a_", "a_", 2, 2},
        {"underscore matches itself", 0, {"a_c", "abc"}, "a_", "a_c", 2, 3},
        {"swallowed letter, box empty", 107, {"12"}, "x", "12", 0, 2},
        {"Enter into an empty numeric box", 107, {"12"}, "\r", "12", 0, 2},
        {"cell amount filtered then completed", 11, {"1250.00"}, "1a2", "1250.00", 2, 7},
        {"content of two lines", 0, {"第一行\r\n第二行"}, "第", "第一行\r\n第二行", 1, 7},
        {"typed across the line break", 0, {"第一行\r\n第二行"}, "第一行\r第", "第一行\r\n第二行", 5, 7},
        {"nothing earlier", 0, {}, "张", "张", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetType(1, c.code);
        History(1, c.history);
        QPlainTextEdit* editor = Edit(1);
        ASSERT_NE(editor, nullptr);
        Type(editor, QString::fromUtf8(c.keys));
        ASSERT_TRUE(mf->AutoFind->isActive());
        mf->AutoFind_Timer();
        EXPECT_EQ(Box(1)->Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(Selection(*editor), std::make_pair(c.selStart, c.selEnd));
        EXPECT_FALSE(mf->AutoFind->isActive());
    }
}

// Backspace removes a completion and never brings it back; typing on
// over the selection replaces it.
TEST_F(TypingTest, BackspaceNeverCompletes) {
    OpenBoxes(1);
    History(1, {QStringLiteral("张三丰")});
    QPlainTextEdit* editor = Edit(1);
    ASSERT_NE(editor, nullptr);
    Type(editor, QStringLiteral("张"));
    mf->AutoFind_Timer();
    ASSERT_EQ(Box(1)->Text(), QStringLiteral("张三丰"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(Box(1)->Text(), QStringLiteral("张"));
    EXPECT_FALSE(mf->AutoFind->isActive());
    Type(editor, QStringLiteral("三"));
    mf->AutoFind_Timer();
    EXPECT_EQ(Box(1)->Text(), QStringLiteral("张三丰"));
    Type(editor, QStringLiteral("x"));
    EXPECT_EQ(Box(1)->Text(), QStringLiteral("张三x"));
}

// A composition is no key and the completion leaves it alone; its commit
// is typed as keys are, the timer then completing on its own; a commit
// into a numeric box keeps only what the filter lets through.
TEST_F(TypingTest, InputMethod) {
    OpenBoxes(2);
    History(1, {QStringLiteral("张三")});
    SetType(2, 107);
    ASSERT_NE(Edit(1), nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, Box(1)->Editor());

    QInputMethodEvent composing(QStringLiteral("zhang"), {});
    QCoreApplication::sendEvent(focus, &composing);
    EXPECT_EQ(Box(1)->Text(), "");
    EXPECT_FALSE(mf->AutoFind->isActive());
    mf->AutoFindBox = 1;
    mf->AutoFind_Timer();
    EXPECT_EQ(Box(1)->Text(), "") << "the empty box would take the one content";

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("张"));
    QCoreApplication::sendEvent(focus, &commit);
    EXPECT_EQ(Box(1)->Text(), QStringLiteral("张"));
    EXPECT_TRUE(mf->AutoFind->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Box(1)->Text() == QStringLiteral("张三"); }, 5000));
    EXPECT_EQ(Box(1)->Editor()->textCursor().selectedText(), QStringLiteral("三"));

    ASSERT_NE(Edit(2), nullptr);
    QInputMethodEvent numbers(QStringLiteral("san"), {});
    numbers.setCommitString(QStringLiteral("一2三"));
    QCoreApplication::sendEvent(QApplication::focusWidget(), &numbers);
    EXPECT_EQ(Box(2)->Text(), "2");
    EXPECT_EQ(Box(2)->Editor()->textCursor().block().layout()->preeditAreaText(), "san");
    EXPECT_TRUE(mf->AutoFind->isActive());
    EXPECT_EQ(mf->AutoFindBox, 2);
}

// A paste goes through the same filter, and arms no completion.
TEST_F(TypingTest, PasteIsFiltered) {
    OpenBoxes(2);
    SetType(1, 108);
    struct Case {
        int index;
        const char* text;
    };
    const Case cases[] = {{1, "12"}, {2, "年12月a3"}};
    QApplication::clipboard()->setText(QStringLiteral("年12月a3"));
    ASSERT_EQ(QApplication::clipboard()->text(), QStringLiteral("年12月a3"));
    for (const Case& c : cases) {
        QPlainTextEdit* editor = Edit(c.index);
        ASSERT_NE(editor, nullptr);
        editor->paste();
        EXPECT_EQ(Box(c.index)->Text(), QString::fromUtf8(c.index == 1 ? "123" : c.text));
        EXPECT_FALSE(mf->AutoFind->isActive());
    }
}

// Leaving a box stops its completion: otherwise it would put the typed
// text back, unconverted, after the links ran. A popup menu or another
// window borrowing the focus is no leave.
TEST_F(TypingTest, LeavingStopsTheCompletion) {
    OpenBoxes(2);
    History(1, {QStringLiteral("张三丰")});
    struct Case {
        Qt::FocusReason reason;
        bool left;
    };
    for (const Case c : {Case{Qt::PopupFocusReason, false}, Case{Qt::ActiveWindowFocusReason, false}}) {
        QPlainTextEdit* editor = Edit(1);
        ASSERT_NE(editor, nullptr);
        Type(editor, QStringLiteral("张"));
        QFocusEvent borrowed(QEvent::FocusOut, c.reason);
        QCoreApplication::sendEvent(editor, &borrowed);
        EXPECT_EQ(Box(1)->Editor(), editor) << c.reason;
        EXPECT_TRUE(mf->AutoFind->isActive()) << c.reason;
        QFocusEvent back(QEvent::FocusIn, c.reason);
        QCoreApplication::sendEvent(editor, &back);
    }

    // The leave handling run for another box leaves this one's alone.
    mf->TT_LostFocus(2);
    EXPECT_TRUE(mf->AutoFind->isActive());

    Box(2)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Box(1)->Editor(), nullptr);
    EXPECT_FALSE(mf->AutoFind->isActive());
    EXPECT_EQ(mf->AutoFindBox, 1);
    QTest::qWait(120);  // the tick would have come by now
    EXPECT_EQ(Box(1)->Text(), QStringLiteral("张"));
}

// "只打√": each click puts the tick in or takes it out; any click hides
// the drop-down.
TEST_F(TypingTest, TickToggleOfTickOnlyBoxes) {
    OpenBoxes(1);
    struct Case {
        const char* code;
        bool toggles;
    };
    const Case cases[] = {{"115", true}, {"115.6", true}, {"116", false}, {"0", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetType(1, QString::fromUtf8(c.code));
        Box(1)->SetText(QString());
        QStringList seen;
        for (int click = 0; click < 3; ++click) {
            mf->COMB->show();
            QWidget* target = Box(1)->Editor() ? Box(1)->Editor()->viewport() : static_cast<QWidget*>(Box(1));
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
            seen << Box(1)->Text();
            EXPECT_TRUE(mf->COMB->isHidden());
        }
        EXPECT_EQ(seen, c.toggles ? QStringList({"√", "", "√"}) : QStringList({"", "", ""}));
    }
}

// The click that starts the editing puts the caret where it was, through
// the window as the user clicks, in a date box that shows its date: behind
// the text, and between its characters.
TEST_F(TypingTest, TheFirstClickIntoABoxPlacesTheCaret) {
    OpenBoxes(2);
    SetType(1, 111);
    const QString date = QStringLiteral("2024-05-06");
    for (int caret : {10, 4, 7}) {
        SCOPED_TRACE(caret);
        Box(1)->SetText(date);
        Box(2)->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(Box(1)->Editor(), nullptr);
        const QPoint at = CaretPlace(1, date, caret);
        QTest::mouseMove(mf->windowHandle(), at - QPoint(3, 0));  // the pointer comes over the box first
        QTest::mouseMove(mf->windowHandle(), at);
        QTest::mouseClick(mf->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        ASSERT_NE(Box(1)->Editor(), nullptr);
        EXPECT_EQ(Box(1)->Editor()->textCursor().position(), caret);
    }
}

// A window manager that activates the window once the click is over: the
// press reaches the date box before the focus does. The click behind the
// date still puts the caret there, and the day mended there is the clerk's.
TEST_F(TypingTest, TheClickThatActivatesTheWindowPlacesTheCaret) {
    OpenBoxes(2);
    SetType(1, 111);
    const QString date = QStringLiteral("2024-05-06");
    Box(1)->SetText(date);
    Box(2)->setFocus(Qt::MouseFocusReason);
    QApplication::setActiveWindow(nullptr);
    ASSERT_FALSE(mf->isActiveWindow());
    const QPoint at = CaretPlace(1, date, date.size());
    QTest::mouseMove(mf->windowHandle(), at);
    QTest::mouseClick(mf->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::setActiveWindow(mf);
    ASSERT_TRUE(QTest::qWaitForWindowActive(mf));
    ASSERT_NE(Box(1)->Editor(), nullptr);
    EXPECT_EQ(Box(1)->Editor()->textCursor().position(), date.size());
    QPlainTextEdit* editor = Box(1)->Editor();
    QTest::keyClick(editor, Qt::Key_Backspace);
    Type(editor, QStringLiteral("7"));
    Box(2)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Box(1)->Text(), QStringLiteral("2024-05-07"));
}

// A date typed with dots, as eight digits or in full-width characters is
// still the clerk's date when the box is left; what reads as no date goes.
TEST_F(TypingTest, LeavingADateBoxKeepsEveryLayoutOfADate) {
    OpenBoxes(2);
    SetType(1, 111);
    const std::pair<const char*, const char*> cases[] = {
        {"2024.5.6", "2024-05-06"},
        {"20240506", "2024-05-06"},
        {"２０２４－５－６", "2024-05-06"},
        {"2024-5-62026年12月13日", ""},
    };
    for (const auto& [typed, left] : cases) {
        SCOPED_TRACE(typed);
        QPlainTextEdit* editor = Edit(1);
        ASSERT_NE(editor, nullptr);
        Type(editor, QString::fromUtf8(typed));
        Box(2)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Box(1)->Text(), QString::fromUtf8(left));
    }
}

// A content longer than the box's editor shows, as a batch record or a
// paste brings it: clicked into, left and filed, it reaches the history
// whole, as the sqlite3 shell reads it.
TEST_F(TypingTest, ALongContentClickedIntoAndLeftIsFiledWhole) {
    OpenBoxes(2);
    const QString content = QStringLiteral("头") + QString(69998, u'中') + QStringLiteral("尾");
    Box(1)->SetText(content);
    Box(2)->setFocus(Qt::MouseFocusReason);
    const QPoint inside = Box(1)->mapTo(mf.data(), QPoint(4, 4));
    QTest::mouseClick(mf->windowHandle(), Qt::LeftButton, Qt::NoModifier, inside);
    QCoreApplication::processEvents();
    ASSERT_NE(Box(1)->Editor(), nullptr);
    QTest::mouseClick(mf->windowHandle(), Qt::LeftButton, Qt::NoModifier, Box(2)->mapTo(mf.data(), QPoint(4, 4)));
    QCoreApplication::processEvents();
    ASSERT_EQ(Box(1)->Editor(), nullptr);

    mainwin::AddNextBill();
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT length(Con) || ' ' || substr(Con, 1, 2) || ' ' || substr(Con, -2) "
                                           "FROM 历史 WHERE CID = %1").arg(ids[0])),
              QStringLiteral("70000 头中 中尾"));
}

}  // namespace

