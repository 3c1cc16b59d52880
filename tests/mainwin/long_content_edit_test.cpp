// A remembered content longer than the editor shows: whatever the clerk
// does to it in the editor, the box files what the editor showed, as the
// next start's remembered content (judged with the sqlite3 shell).
#include "open_format_fixture.h"

#include "boxes/shown_text.h"
#include "store/db_test_support.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

using namespace openfmt;

// Opens a format whose first box remembers more text than its editor shows, edits it in four ways,
// and checks what is stored after closing. Each case runs a whole cycle: remembered content,
// Start, edit, focus moved away, Close, then a query of the database. The order matters, because
// the editor's text must be read before the focus leaves and the database only after the window
// has closed.
const QString kBill = QStringLiteral("长内容单");

class LongContentEdit : public OpenFormatTest {};

TEST_F(LongContentEdit, TheBoxFilesWhatItsEditorShows) {
    const std::vector<qint64> ids = WriteFormat(kBill, TextBoxes(2));
    // Makes this format the one that Start opens.
    store::WriteProgramState(kBill, QString());
    // The shown part, and the 4,465 characters beyond it.
    const QString content = QString(boxes::kMaxShownChars, u'甲') + QString(4465, u'乙');
    // edit works on the open editor and must change the length of its text, since the guard below
    // compares sizes.
    struct Case {
        const char* what;
        std::function<void(QPlainTextEdit*)> edit;
    };
    const Case cases[] = {
        {"Ctrl+A and a key",
         [](QPlainTextEdit* editor) {
             QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(editor, Qt::Key_X);
         }},
        {"Shift+End from the start and a key",
         [](QPlainTextEdit* editor) {
             editor->moveCursor(QTextCursor::Start);
             QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
             QTest::keyClick(editor, Qt::Key_Y);
         }},
        {"select all and Delete",
         [](QPlainTextEdit* editor) {
             editor->selectAll();
             QTest::keyClick(editor, Qt::Key_Delete);
         }},
        {"paste over a selection",
         [](QPlainTextEdit* editor) {
             QApplication::clipboard()->setText(QStringLiteral("贴上"));
             QTextCursor cursor = editor->textCursor();
             // Selects the 7 characters from 3 to 10. The two pasted ones replace them, so the
             // shown text becomes 5 shorter.
             cursor.setPosition(3);
             cursor.setPosition(10, QTextCursor::KeepAnchor);
             editor->setTextCursor(cursor);
             QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
         }},
    };
    for (const Case& c : cases) {
        // Removes what the previous case stored, so only this case's content is remembered at the
        // next Start.
        store::ExecuteSQL(QStringLiteral("DELETE FROM 默认"));
        Remember(kBill, ids[0], content);
        Start();
        ASSERT_EQ(OpenFormat(), kBill);
        // A widget gets keyboard focus only in an active window, and the editor depends on that
        // focus.
        QApplication::setActiveWindow(mf);
        ASSERT_TRUE(QTest::qWaitForWindowActive(mf));
        boxes::TextBox* box = mf->TT.at(1);
        ASSERT_EQ(box->Text(), content) << c.what;
        box->setFocus(Qt::MouseFocusReason);
        QPlainTextEdit* editor = box->Editor();
        ASSERT_NE(editor, nullptr) << c.what;
        // The box holds the whole content, but its editor only the first part.
        ASSERT_EQ(editor->toPlainText().size(), boxes::kMaxShownChars) << c.what;
        c.edit(editor);
        // Read now because the editor is gone once the focus moves to the second box.
        const QString shown = editor->toPlainText();
        ASSERT_NE(shown.size(), boxes::kMaxShownChars) << c.what << ": the edit changed nothing";
        mf->TT.at(2)->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(box->Editor(), nullptr) << c.what;
        Close();
        const QString stored =
            dbtest::Shell(QStringLiteral("SELECT Con FROM 默认 WHERE Fmt='%1' AND ID=%2").arg(kBill).arg(ids[0]));
        // Compared whole, told by their lengths: 70,000 characters say little.
        EXPECT_TRUE(stored == shown) << c.what << ": stored " << stored.size() << " characters, shown "
                                     << shown.size();
    }
}

}  // namespace
