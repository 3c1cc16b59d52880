// The value of an open box as stored contents hold it, and back, on real
// boxes shown through the document.
#include "automation/box_values.h"

#include "link_canvas_fixture.h"

#include "automation/open_text_boxes.h"
#include "boxes/check_box.h"
#include "boxes/label_box.h"

#include <stdexcept>

namespace {

using namespace linktest;

// Runs boxes of several kinds on one canvas through `SetOpenBoxValue` and `OpenBoxValue`, writing
// on one side and reading on the other. The fixture opens seven boxes before each test and
// addresses them by index, looked up from the id. On the way in, the line break marker is replaced
// first, and then a typed text box converts the result. The marker is the global `store::CrlfChr`,
// which tests change and teardown puts back.
const QString kCrLf = QStringLiteral("\r\n");

class BoxValues : public LinkCanvas {
protected:
    void SetUp() override {
        LinkCanvas::SetUp();
        // Ids 1 to 5 are one box of each kind. Ids 6 and 7 are boxes whose stored type makes the
        // text convert when a value is set.
        Make({Kind(1, boxes::kTextBox), Kind(2, boxes::kCheckBox), Kind(3, boxes::kPictureBox),
              Kind(4, boxes::kLineBox), Kind(5, boxes::kLabelBox), Typed(6, "109"), Typed(7, "7")},
             false);
        text = TT(1);
        check = qobject_cast<boxes::CheckBox*>(Box(2));
        picture = qobject_cast<boxes::PictureBox*>(Box(3));
        label = qobject_cast<boxes::LabelBox*>(Box(5));
        // A fatal failure during setup keeps the test body from running, so the tests can use the
        // four pointers without checking them for null.
        ASSERT_TRUE(text && check && picture && label);
    }
    void TearDown() override {
        // The marker outlives the fixture, so without this a test that sets "9" or an empty marker
        // would change how later tests read "//".
        store::CrlfChr = QStringLiteral("//");
        LinkCanvas::TearDown();
    }

    static LinkBox Kind(qint32 id, int kind) { return {.id = id, .kind = kind}; }
    static LinkBox Typed(qint32 id, const char* cash) { return {.id = id, .cash = QString::fromUtf8(cash)}; }

    // The value functions take an index and not an id, so each call goes through this lookup.
    int Index(qint32 id) const { return arrays.GetCtlIndexByID(id); }

    // The boxes belong to the canvas. These pointers are looked up again in each setup and nothing
    // here deletes them.
    boxes::TextBox* text = nullptr;
    boxes::CheckBox* check = nullptr;
    boxes::PictureBox* picture = nullptr;
    boxes::LabelBox* label = nullptr;
};

TEST_F(BoxValues, StoredValueByKind) {
    // The text goes in with a bare line feed and is expected back with a carriage return and line
    // feed, the form in which stored contents hold a break.
    text->SetText(QStringLiteral("第一行\n第二行"));
    picture->SetLinkItem(QStringLiteral("ABC123"));
    label->setProperty("Caption", QStringLiteral("一张标签"));
    EXPECT_EQ(automation::OpenBoxValue(Index(1)), QStringLiteral("第一行") + kCrLf + QStringLiteral("第二行"));
    EXPECT_EQ(automation::OpenBoxValue(Index(3)), "ABC123");
    EXPECT_EQ(automation::OpenBoxValue(Index(4)), "");
    EXPECT_EQ(automation::OpenBoxValue(Index(5)), "") << "a label's caption is design, not content";
    // Indexes the document holds no box of: none, a template, one beyond
    // the kind's boxes.
    for (const int index : {0, 1000, 8, -1})
        EXPECT_EQ(automation::OpenBoxValue(index), "") << index;

    // An unticked box is stored as empty text and not as "0", because any non-blank content, "0"
    // included, ticks the box when it is set again.
    const struct {
        int value;
        const char* stored;
    } checks[] = {{0, ""}, {1, "1"}, {2, "2"}};
    for (const auto& row : checks) {
        check->SetValue(row.value);
        EXPECT_EQ(automation::OpenBoxValue(Index(2)), row.stored) << row.value;
    }
}

TEST_F(BoxValues, CheckBoxIsTickedByAnyNonBlankValue) {
    // In each row the state before differs from the state after, so a call that did nothing would
    // fail the row.
    const struct {
        const char* stored;
        int before;
        int after;
    } rows[] = {
        {"1", 0, 1},
        {"2", 0, 1},  // a greyed box comes back ticked, not greyed
        {"0", 0, 1},  // any content ticks, even "0"
        {"x", 2, 1},
        {"", 1, 0},
        {"   ", 2, 0},
        {"\t", 0, 1},  // only spaces are blanks
    };
    for (const auto& row : rows) {
        check->SetValue(row.before);
        automation::SetOpenBoxValue(Index(2), QString::fromUtf8(row.stored));
        EXPECT_EQ(check->Value(), row.after) << '"' << row.stored << '"';
    }
}

TEST_F(BoxValues, LineBreakMarkerBecomesLineBreak) {
    const struct {
        const char* marker;
        const char* stored;
        QString shown;
    } rows[] = {
        {"//", "http://example.cn", "http:" + kCrLf + "example.cn"},
        {"//", "甲//乙//", "甲" + kCrLf + "乙" + kCrLf},
        {"//", "a/b", "a/b"},
        {"||", "甲||乙//丙", "甲" + kCrLf + "乙//丙"},
        {"br", "甲BR乙br丙", "甲BR乙" + kCrLf + "丙"},  // exact, letter case included
        {"", "甲乙", "甲乙"},                            // an empty marker marks nothing
    };
    for (const auto& row : rows) {
        store::CrlfChr = QString::fromUtf8(row.marker);
        automation::SetOpenBoxValue(Index(1), QString::fromUtf8(row.stored));
        EXPECT_EQ(text->Text(), row.shown) << row.marker << ' ' << row.stored;
    }
}

TEST_F(BoxValues, TextPassesThroughTheBoxConversionAfterTheLineBreaks) {
    // A postcode keeps digits only: the marker "9" is a line break by the
    // time the box converts, and is dropped with it.
    store::CrlfChr = QStringLiteral("9");
    // "1293" becomes "12", a line break and "3". Keeping the digits leaves "123", which is padded
    // to six places as "000123". Converting first would have kept the 9 and given "001293".
    automation::SetOpenBoxValue(Index(6), QStringLiteral("1293"));
    EXPECT_EQ(TT(6)->Text(), "000123");

    boxes::TextBox& amount = *TT(7);
    // The frame is taken off first, so that the 1 read below can only come from the conversion.
    amount.SetBorderStyle(0);
    automation::SetOpenBoxValue(Index(7), QStringLiteral("1234.5"));
    EXPECT_EQ(amount.Text(), QStringLiteral("￥1,234.50"));
    EXPECT_EQ(amount.BorderStyle(), 1) << "the conversion frames the box for its type";

    // A conversion that fails leaves the box as it was and stops nothing.
    QObject failing;
    // The exception is raised from inside the conversion through its frame signal. `failing` is
    // the context of the connection, so the handler goes away with it at the end of the test.
    QObject::connect(&document::Open().Boxes(), &document::BoxContents::FrameChanged, &failing,
                     [](int) { throw std::runtime_error("conversion failed"); });
    EXPECT_NO_THROW(automation::SetOpenBoxValue(Index(7), QStringLiteral("56")));
    // Had the value been taken, the box would show 56 as an amount.
    EXPECT_EQ(amount.Text(), QStringLiteral("￥1,234.50"));
}

TEST_F(BoxValues, TextRoundTripsThroughItsStoredValue) {
    text->SetText("甲" + kCrLf + "乙");
    const QString stored = automation::OpenBoxValue(Index(1));
    // Clearing the box makes sure that the text compared below comes from the stored value and is
    // not left over from the first call.
    text->SetText("");
    automation::SetOpenBoxValue(Index(1), stored);
    EXPECT_EQ(text->Text(), "甲" + kCrLf + "乙");
}

TEST_F(BoxValues, PictureBoxTakesTheValueAsItsContent) {
    document::Open().SetBarcodeStandard(0);
    automation::SetOpenBoxValue(Index(3), QStringLiteral("ABC123"));
    EXPECT_EQ(picture->LinkItem(), "ABC123");
    EXPECT_EQ(automation::OpenBoxValue(Index(3)), "ABC123");
    // An empty value clears the content, so a picture box can be emptied by the same call that
    // fills it.
    automation::SetOpenBoxValue(Index(3), QString());
    EXPECT_EQ(automation::OpenBoxValue(Index(3)), "");
}

TEST_F(BoxValues, BoxesWithoutValueAreLeftAlone) {
    label->setProperty("Caption", QStringLiteral("标签"));
    for (const int index : {0, 1000, 8, -1})
        EXPECT_NO_THROW(automation::SetOpenBoxValue(index, QStringLiteral("1"))) << index;
    // The line and the label do exist on the canvas, unlike the indexes above, but their kinds
    // hold no content, so the value is dropped.
    automation::SetOpenBoxValue(Index(4), QStringLiteral("1"));
    automation::SetOpenBoxValue(Index(5), QStringLiteral("新"));
    EXPECT_EQ(label->property("Caption").toString(), "标签");
    EXPECT_EQ(automation::OpenBoxText(Index(4)), "");
    EXPECT_EQ(automation::OpenBoxText(Index(5)), "");
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
