/*
 * Drives the login prompt and the change-password dialog with key and mouse events, then checks
 * the message boxes raised, the password left in the 参数 table and which windows are still open. A
 * test stores a password first, opens the dialog through ShowSingle, types, and submits by Enter
 * or a click. A closed dialog goes only when its deferred deletion is delivered, so Settle comes
 * before a check that it is gone. The fixture collects the messages, and the tests about the
 * program's end run the event loop under a time limit.
 */
#include "mainwin/modi_psd.h"
#include "mainwin/psd_con.h"

#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/schema.h"
#include "store/settings_table.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

using mainwin::ModiPSD;
using mainwin::PSDCon;

const QString kKey = QStringLiteral("软件密码");
const QString kWrongPassword = QStringLiteral("密码错误！");
const QString kMismatch = QStringLiteral("两次输入的新密码不相符！");

// A fresh DATA.mdb with the password key as given: nullopt leaves the key
// out of the table altogether.
void StorePassword(const std::optional<QString>& password) {
    ASSERT_TRUE(store::EnsureDatabase());
    // Deleting the row first keeps "no key" apart from "empty key": with nullopt nothing is
    // written back, with "" a row holding an empty password is. The change dialog has a case for
    // each.
    store::ExecuteSQL(QStringLiteral("DELETE FROM 参数 WHERE Var=?"), {kKey});
    if (password)
        store::SetParam(kKey, *password);
}

class PasswordDialogs : public testing::Test {
protected:
    void SetUp() override {
        // The handler holds a pointer to this fixture, so TearDown has to take it out again before
        // the fixture is destroyed.
        platform::SetMsgBoxHandler([this](const QString& text) { messages.append(text); });
    }
    void TearDown() override {
        platform::SetMsgBoxHandler({});
        // ShowSingle hands back a dialog that is still open, so one left by a failed login or a
        // looks test would otherwise turn up in the next test with its old text.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs deferred deletions, as the event loop would after a close.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Texts of the message boxes in the order raised; a test that loops over cases clears it
    // before each one.
    QStringList messages;
};

// Types text into a box key by key. QTest::keyClicks knows only ASCII
// keys; other characters arrive as a key event carrying the text, as an
// input method delivers them.
void Type(QLineEdit* box, const QString& text) {
    // For "秘密ab" the first two characters go through sendKeyEvent and the last two through
    // keyClick. The loop steps by UTF-16 unit, so each test text has to stay within characters of
    // one unit.
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(box, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Runs the event loop until the program quits by itself (0) or, failing
// that, until limitMs have passed (99).
int RunEventLoop(int limitMs) {
    QTimer::singleShot(limitMs, qApp, [] { QCoreApplication::exit(99); });
    // Closing the last window that counts makes exec() return 0; the timer's exit(99) makes it
    // return 99.
    return QApplication::exec();
}

// How a row submits: Enter in a text box (its index) or a click on COM.
constexpr int kClick = -1;

// A click ignores box. For Enter the index in how is not looked at here: the caller has already
// picked the box by it.
void Submit(QLineEdit* box, QPushButton* button, int how) {
    if (how == kClick)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(box, Qt::Key_Return);
}

TEST_F(PasswordDialogs, LoginPromptLooksAsDesigned) {
    StorePassword("pw");
    PSDCon* prompt = PSDCon::ShowSingle([] {});
    EXPECT_EQ(prompt->windowTitle(), "请输入密码");
    EXPECT_EQ(prompt->Label1->text(), "密码：");
    EXPECT_EQ(prompt->COM->text(), "确    定");
    EXPECT_TRUE(prompt->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Type(prompt->T, "秘密ab");
    EXPECT_EQ(prompt->T->displayText(), "****");
    // A second call while the prompt is open gives the same window, not another one on top.
    EXPECT_EQ(PSDCon::ShowSingle([] {}), prompt);
}

TEST_F(PasswordDialogs, LoginPromptComparesExactly) {
    struct Case {
        const char* typed;
        int how;
        bool accepted;
    };
    // The two accepted cases come first, and each closes its prompt. The five refused ones after
    // them then share a single prompt, which stays open from case to case.
    const Case cases[] = {
        {"Open Sesame", kClick, true},
        {"Open Sesame", 0, true},       // Enter in T
        {"open sesame", kClick, false}, // letter case
        {"OPEN SESAME", 0, false},
        {"Open Sesame ", kClick, false}, // trailing blank
        {" Open Sesame", 0, false},
        {"", kClick, false},
    };
    StorePassword("Open Sesame");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        int shown = 0;
        QPointer<PSDCon> prompt = PSDCon::ShowSingle([&shown] { ++shown; });
        // A refused prompt keeps its text, so without this the next case would type behind the
        // previous one.
        prompt->T->clear();
        Type(prompt->T, QString::fromUtf8(c.typed));
        Submit(prompt->T, prompt->COM, c.how);
        Settle();
        if (c.accepted) {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(shown, 1);
            EXPECT_TRUE(prompt.isNull()) << "the prompt should be gone";
        } else {
            // A refusal means exactly one message and no call of the callback that would show the
            // main window.
            EXPECT_EQ(messages, QStringList{kWrongPassword});
            EXPECT_EQ(shown, 0);
            ASSERT_FALSE(prompt.isNull());
            EXPECT_TRUE(prompt->isVisible());
            EXPECT_EQ(prompt->T->text(), QString::fromUtf8(c.typed)) << "typed text kept";
        }
    }
}

TEST_F(PasswordDialogs, LoginPromptReadsThePasswordAtEveryTry) {
    StorePassword("first");
    int shown = 0;
    PSDCon* prompt = PSDCon::ShowSingle([&shown] { ++shown; });
    // The password changes after the prompt is already open. Had the prompt kept "first" from its
    // opening, typing "second" would be refused.
    store::SetParam(kKey, "second");
    Type(prompt->T, "second");
    QTest::keyClick(prompt->T, Qt::Key_Enter);  // keypad Enter too
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(messages.isEmpty());
}

// The prompt is the only window while it is open: closing it without the
// right password ends the program.
TEST_F(PasswordDialogs, ClosingThePromptEndsTheProgram) {
    StorePassword("pw");
    PSDCon* prompt = PSDCon::ShowSingle([] {});
    // The close is put off until exec() is running: a quit asked for before the loop starts has no
    // effect, and the loop would then run to its limit.
    QTimer::singleShot(0, prompt, [prompt] { prompt->close(); });
    EXPECT_EQ(RunEventLoop(5000), 0);
}

TEST_F(PasswordDialogs, RightPasswordLeavesTheMainWindowRunning) {
    StorePassword("pw");
    QWidget mainWindow;  // stands in for MF
    PSDCon* prompt = PSDCon::ShowSingle([&mainWindow] { mainWindow.show(); });
    QTimer::singleShot(0, prompt, [prompt] {
        Type(prompt->T, "pw");
        QTest::keyClick(prompt->T, Qt::Key_Return);
    });
    // Here 99 is the good result. The callback shows the main window as the prompt goes, so a
    // window remains and the loop must last the whole 300 ms; 0 would mean the prompt took the
    // program with it.
    EXPECT_EQ(RunEventLoop(300), 99) << "the program ended with the prompt";
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(PasswordDialogs, ChangeDialogDoesNotKeepTheProgramRunning) {
    StorePassword("pw");
    QWidget mainWindow;  // stands in for MF
    mainWindow.show();
    ModiPSD::ShowSingle();
    // Only the main window is closed and the change dialog stays open, so 0 shows that the dialog
    // does not count among the windows that keep the loop alive.
    QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.close(); });
    EXPECT_EQ(RunEventLoop(5000), 0);
}

TEST_F(PasswordDialogs, ChangeDialogLooksAsDesigned) {
    StorePassword(std::nullopt);
    ModiPSD* dialog = ModiPSD::ShowSingle();
    EXPECT_EQ(dialog->windowTitle(), "修改密码");
    EXPECT_EQ(dialog->COM->text(), "确  定");
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const char* labels[] = {"原有密码：", "新的密码：", "再次输入："};
    const char* tips[] = {"原始密码为空", "不输内容表示去除密码", ""};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog->Label1[i]->text(), QString::fromUtf8(labels[i]));
        EXPECT_EQ(dialog->T[i]->toolTip(), QString::fromUtf8(tips[i]));
        Type(dialog->T[i], "ab");
        EXPECT_EQ(dialog->T[i]->displayText(), "**");
    }
    EXPECT_EQ(ModiPSD::ShowSingle(), dialog);
    dialog->close();
    Settle();
    // After the deletion ShowSingle has to make a new dialog; a kept pointer to the old one would
    // be dangling.
    EXPECT_NE(ModiPSD::ShowSingle(), nullptr);
}

TEST_F(PasswordDialogs, ChangeDialogChecksInOrder) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        const char* current;
        const char* fresh;
        const char* again;
        int how;
        QStringList expectMessages;
        QString expectStored;  // GetParam afterwards
        bool expectOpen;
    };
    // The two new entries are compared before the current password is checked: with "bad" as
    // current and "new" against "new " only the mismatch is told. An empty new password is a valid
    // change and leaves "" stored, and every refusal leaves "old" in place.
    const Case cases[] = {
        {"first password, no key", std::nullopt, "", "新密码", "新密码", kClick, {}, "新密码", false},
        {"first password, empty key", "", "", "abc", "abc", 2, {}, "abc", false},
        {"change", "old", "old", "new", "new", 1, {}, "new", false},
        {"remove", "old", "old", "", "", 0, {}, "", false},
        {"mismatch, right current", "old", "old", "new", "New", kClick, {kMismatch}, "old", true},
        {"mismatch first, wrong current", "old", "bad", "new", "new ", 0, {kMismatch}, "old", true},
        {"wrong current: letter case", "old", "OLD", "new", "new", 1, {kWrongPassword}, "old", true},
        {"wrong current: trailing blank", "old", "old ", "new", "new", kClick, {kWrongPassword},
         "old", true},
        {"wrong current: empty", "old", "", "", "", 2, {kWrongPassword}, "old", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorePassword(c.stored);
        messages.clear();
        QPointer<ModiPSD> dialog = ModiPSD::ShowSingle();
        const char* texts[] = {c.current, c.fresh, c.again};
        for (int i = 0; i < 3; ++i) {
            dialog->T[i]->clear();
            Type(dialog->T[i], QString::fromUtf8(texts[i]));
        }
        // kClick is -1 and no index into T, so T[0] fills the argument that a click does not use.
        Submit(c.how == kClick ? dialog->T[0] : dialog->T[c.how], dialog->COM, c.how);
        Settle();
        EXPECT_EQ(messages, c.expectMessages);
        EXPECT_EQ(store::GetParam(kKey), c.expectStored);
        // An accepted change deletes the dialog and empties the QPointer, so isNull is asked
        // before isVisible.
        EXPECT_EQ(!dialog.isNull() && dialog->isVisible(), c.expectOpen);
        // A refused dialog is still open; closing it gives the next case a new one.
        if (dialog)
            dialog->close();
        Settle();
    }
}

}  // namespace
