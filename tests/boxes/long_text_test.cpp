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
