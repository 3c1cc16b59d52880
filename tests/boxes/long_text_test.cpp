// A label or a content far longer than a format file can hold (a damaged
// or foreign DATA.mdb) is shown cut, and kept whole: measuring or drawing
// 20 MB of text would hold the window for minutes.
#include "boxes/name_label.h"
#include "boxes/shown_text.h"
#include "boxes/text_box.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString& HugeText() {
    static const QString text = QStringLiteral("户名").repeated(10'000'000);
    return text;
}

TEST(LongTexts, ALabelIsMeasuredAndDrawnOnItsShownPart) {
    boxes::NameLabel huge, cut;
    for (boxes::NameLabel* label : {&huge, &cut})
        label->SetAutoSize(true);
    huge.SetCaption(HugeText());
    cut.SetCaption(HugeText().left(boxes::kMaxShownChars));

    EXPECT_EQ(huge.Caption().size(), HugeText().size());
    EXPECT_EQ(huge.Width(), cut.Width());
    EXPECT_EQ(huge.Height(), cut.Height());
    EXPECT_EQ(huge.sizeHint(), cut.sizeHint());
    EXPECT_EQ(huge.grab().toImage(), cut.grab().toImage());
}

TEST(LongTexts, ATextBoxPaintsItsShownPartAndItsEditorHoldsNoMore) {
    QWidget window;
    auto* box = new boxes::TextBox(&window);
    box->Move(0, 0, 4500, 1200);
    box->SetText(HugeText());
    box->grab();
    EXPECT_EQ(box->Text().size(), HugeText().size());

    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus(Qt::OtherFocusReason);
    ASSERT_NE(box->Editor(), nullptr);
    EXPECT_EQ(box->Editor()->toPlainText(), HugeText().left(boxes::kMaxShownChars));
}

}  // namespace

namespace {

// A content longer than the editor shows (pasted, or from a batch record):
// clicking into the box and out again keeps it whole; an edit acts on the
// text as the clerk sees it, the part never shown dropped.
TEST(LongTexts, ATextBoxKeepsWhatItsEditorDoesNotShowUntilEdited) {
    QWidget window;
    auto* box = new boxes::TextBox(&window);
    auto* other = new boxes::TextBox(&window);
    box->Move(0, 0, 4500, 1200);
    other->Move(0, 1500, 4500, 1200);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // 70,000 code units, a pair of surrogates across the cut.
    const QString seventyThousand = QString(boxes::kMaxShownChars - 1, u'甲') + QString::fromUtf8("😀") +
                              QString(70000 - boxes::kMaxShownChars - 1, u'乙');
    ASSERT_EQ(seventyThousand.size(), 70000);
    struct Case {
        const char* what;
        bool setWhileEditing;  // the text arrives while the box is edited
        QString typed;         // typed at the start of the box
        QString kept;          // the box's text after it
    };
    const QString shown = seventyThousand.left(boxes::kMaxShownChars - 1);
    const Case cases[] = {
        {"clicked in and out", false, {}, seventyThousand},
        {"set while edited, then left", true, {}, seventyThousand},
        {"a character typed at the start", false, QStringLiteral("x"), QStringLiteral("x") + shown},
    };
    for (const Case& c : cases) {
        box->SetText(QString());
        other->setFocus(Qt::MouseFocusReason);
        if (!c.setWhileEditing)
            box->SetText(seventyThousand);
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_NE(box->Editor(), nullptr) << c.what;
        if (c.setWhileEditing)
            box->SetText(seventyThousand);
        // The editor never holds half a character.
        EXPECT_EQ(box->Editor()->toPlainText(), shown) << c.what;
        if (!c.typed.isEmpty()) {
            box->Editor()->moveCursor(QTextCursor::Start);
            QTest::keyClicks(box->Editor(), c.typed);
        }
        EXPECT_EQ(box->Text(), c.kept) << c.what;
        other->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(box->Editor(), nullptr) << c.what;
        EXPECT_EQ(box->Text(), c.kept) << c.what;
    }
}

// Emptying the box empties it: nothing the editor did not show stays behind.
TEST(LongTexts, AnEmptiedTextBoxKeepsNothing) {
    QWidget window;
    auto* box = new boxes::TextBox(&window);
    box->Move(0, 0, 4500, 1200);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->SetText(QString(70000, u'甲'));
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_NE(box->Editor(), nullptr);
    box->Editor()->selectAll();
    QTest::keyClick(box->Editor(), Qt::Key_Delete);
    EXPECT_EQ(box->Text(), QString());
}

}  // namespace
