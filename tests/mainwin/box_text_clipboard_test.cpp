// "复制文本" and "粘贴文本" on a text box, through the user's own keys,
// right press and menu pick.
#include "box_menu_fixture.h"

#include "designer/popup_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using namespace boxmenu;

class TextClipboardTest : public BoxMenuTest {
protected:
    void SetUp() override {
        BoxMenuTest::SetUp();
        Open(TextBoxes(2));
        // Active, so that the focus moves as for the user.
        QApplication::setActiveWindow(mf);
        ASSERT_TRUE(QTest::qWaitForWindowActive(mf));
        designer::SetPopupMenuChooser([this](QMenu& menu, QPoint) -> QAction* {
            return menu.findChild<QAction*>(choose);
        });
    }
    void TearDown() override {
        designer::SetPopupMenuChooser({});
        BoxMenuTest::TearDown();
    }

    // The user clicks into the box, puts the caret after `from` characters
    // and selects `count` with Shift and the right arrow.
    QPlainTextEdit* SelectInBox(boxes::TextBox* box, int from, int count) {
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QPlainTextEdit* editor = box->Editor();
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < from; ++i)
            QTest::keyClick(editor, Qt::Key_Right);
        for (int i = 0; i < count; ++i)
            QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        return editor;
    }
    void PickOnRightPress(QWidget* where, const char* item) {
        choose = QLatin1String(item);
        QTest::mousePress(where, Qt::RightButton, {}, QPoint(3, 3));
        QTest::mouseRelease(where, Qt::RightButton, {}, QPoint(3, 3));
        QCoreApplication::processEvents();
    }

    QString choose;
};

TEST_F(TextClipboardTest, PasteReplacesTheSelectionOrGoesInAtTheCaret) {
    struct Case {
        const char* text;
        int from, count;
        const char* clipboard;
        const char* expected;
    };
    const Case cases[] = {
        {"北京市海淀区", 2, 3, "朝阳", "北京朝阳区"},  // three selected characters replaced
        {"ABCDEF", 6, 0, "12", "ABCDEF12"},             // at the caret, at the end
        {"ABCDEF", 0, 0, "12", "12ABCDEF"},             // at the caret, at the start
        {"ABCDEF", 1, 2, "", "ABCDEF"},                 // nothing on the clipboard
    };
    boxes::TextBox* box = mf->TT.at(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        box->SetText(QString::fromUtf8(c.text));
        const QString rowBefore = Rows({boxes::kColLBL, boxes::kColMem}).join(QLatin1Char(';'));
        QPlainTextEdit* editor = SelectInBox(box, c.from, c.count);
        ASSERT_NE(editor, nullptr);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        PickOnRightPress(editor->viewport(), "mPaste");
        EXPECT_EQ(editor->toPlainText(), QString::fromUtf8(c.expected));
        EXPECT_EQ(Rows({boxes::kColLBL, boxes::kColMem}).join(QLatin1Char(';')), rowBefore) << "no row touched";
        mf->TT.at(2)->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(box->Text(), QString::fromUtf8(c.expected));
    }
}

TEST_F(TextClipboardTest, CopyTakesTheSelectionOrTheWholeText) {
    struct Case {
        const char* text;
        int from, count;
        const char* expected;  // on the clipboard afterwards
    };
    const Case cases[] = {
        {"人民币壹佰元", 3, 3, "壹佰元"},
        {"人民币壹佰元", 2, 0, "人民币壹佰元"},
        {"", 0, 0, "留在剪贴板"},  // an empty box leaves the clipboard alone
    };
    boxes::TextBox* box = mf->TT.at(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        box->SetText(QString::fromUtf8(c.text));
        QGuiApplication::clipboard()->setText(QStringLiteral("留在剪贴板"));
        QPlainTextEdit* editor = SelectInBox(box, c.from, c.count);
        ASSERT_NE(editor, nullptr);
        PickOnRightPress(editor->viewport(), "mCopy");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.expected));
        mf->TT.at(2)->setFocus();
        QCoreApplication::processEvents();
    }
}

}  // namespace
