// The value of a box as stored contents hold it, and back.
#include "boxes/box_value_codec.h"
#include "document/open_format.h"
#include "boxes/check_box.h"
#include "boxes/label_box.h"
#include "boxes/line_box.h"
#include "boxes/picture_box.h"
#include "boxes/text_box.h"
#include "platform/tell/message_box.h"
#include "store/program_globals.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The line break a text box holds and a stored value carries; expected texts are joined with it.
const QString kCrLf = QStringLiteral("\r\n");

// The boxes are made with the canvas as their Qt parent, so the canvas deletes them and the
// references need no cleanup. The canvas has to stay declared before them, since their
// initializers use it.
class BoxValueCodec : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures this fixture, so TearDown has to take it away before the fixture is
        // gone.
        platform::SetMsgBoxHandler([this](const QString& text) { messages.append(text); });
        picture.Move(0, 0, 3000, 900);
    }
    void TearDown() override {
        // The conversion and the marker below are program-wide. Without this reset a later test
        // would start with a conversion that throws, or with the empty marker that the last marker
        // row leaves behind.
        boxes::SetConvertBoxText({});
        store::CrlfChr = QStringLiteral("//");
        platform::SetMsgBoxHandler({});
    }

    QWidget canvas;
    boxes::TextBox& text = *new boxes::TextBox(&canvas);
    boxes::CheckBox& check = *new boxes::CheckBox(&canvas);
    boxes::PictureBox& picture = *new boxes::PictureBox(&canvas);
    boxes::LineBox& line = *new boxes::LineBox(&canvas);
    boxes::LabelBox& label = *new boxes::LabelBox(&canvas);
    QStringList messages;
};

TEST_F(BoxValueCodec, StoredValueByKind) {
    text.SetText(QStringLiteral("第一行\n第二行"));
    picture.SetLinkItem(QStringLiteral("ABC123"));
    label.setProperty("Caption", QStringLiteral("一张标签"));
    // The lone LF given above comes back as CR LF, because the text box already holds its lines
    // that way.
    EXPECT_EQ(boxes::GetCtlValue(&text), QStringLiteral("第一行") + kCrLf + QStringLiteral("第二行"));
    EXPECT_EQ(boxes::GetCtlValue(&picture), "ABC123");
    EXPECT_EQ(boxes::GetCtlValue(&line), "");
    EXPECT_EQ(boxes::GetCtlValue(&label), "") << "a label's caption is design, not content";
    EXPECT_EQ(boxes::GetCtlValue(nullptr), "");
    EXPECT_EQ(boxes::GetCtlValue(&canvas), "");

    const struct {
        int value;
        const char* stored;
    } checks[] = {{0, ""}, {1, "1"}, {2, "2"}};
    // An unticked box stores nothing rather than "0": setting a value ticks the box for any
    // non-blank content, so a stored "0" would come back ticked.
    for (const auto& row : checks) {
        check.SetValue(row.value);
        EXPECT_EQ(boxes::GetCtlValue(&check), row.stored) << row.value;
    }
}

TEST_F(BoxValueCodec, CheckBoxIsTickedByAnyNonBlankValue) {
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
    // In each row the box starts in a state other than the expected one, so a call that changed
    // nothing would fail.
    for (const auto& row : rows) {
        check.SetValue(row.before);
        boxes::SetCtlValue(&check, QString::fromUtf8(row.stored));
        EXPECT_EQ(check.Value(), row.after) << '"' << row.stored << '"';
    }
}

TEST_F(BoxValueCodec, LineBreakMarkerBecomesLineBreak) {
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
        boxes::SetCtlValue(&text, QString::fromUtf8(row.stored));
        EXPECT_EQ(text.Text(), row.shown) << row.marker << ' ' << row.stored;
    }
}

TEST_F(BoxValueCodec, TextPassesThroughTheBoxConversionAfterTheLineBreaks) {
    QString seen;
    int seenBox = -1;
    // This conversion refers to locals of the test; the throwing one that replaces it further down
    // captures nothing, so none of them is reached after the test ends.
    boxes::SetConvertBoxText([&](int box, const QString& value) {
        seenBox = box;
        seen = value;
        return QStringLiteral("￥") + value;
    });
    boxes::SetCtlValue(&text, QStringLiteral("12//34"));
    EXPECT_EQ(seenBox, text.Index());
    EXPECT_EQ(seen, "12" + kCrLf + "34");
    // What the conversion returns is what the box shows: "12//34" becomes two lines first, then
    // gets its sign in front.
    EXPECT_EQ(text.Text(), "￥12" + kCrLf + "34");

    // A conversion that fails leaves the box as it was and stops nothing.
    boxes::SetConvertBoxText([](int, const QString&) -> QString {
        throw std::runtime_error("conversion failed");
    });
    EXPECT_NO_THROW(boxes::SetCtlValue(&text, QStringLiteral("56")));
    EXPECT_EQ(text.Text(), "￥12" + kCrLf + "34");
}

TEST_F(BoxValueCodec, TextRoundTripsThroughItsStoredValue) {
    text.SetText("甲" + kCrLf + "乙");
    const QString stored = boxes::GetCtlValue(&text);
    text.SetText("");
    // The stored text carries real CR LF pairs and no marker, so it goes back unchanged. The box
    // was emptied first, so a match cannot be left over from before.
    boxes::SetCtlValue(&text, stored);
    EXPECT_EQ(text.Text(), "甲" + kCrLf + "乙");
}

TEST_F(BoxValueCodec, PictureBoxTakesTheValueAsItsContent) {
    // The standard belongs to the open document, not to the box, so it is fixed before the value
    // is given.
    document::Open().SetBarcodeStandard(0);
    boxes::SetCtlValue(&picture, QStringLiteral("ABC123"));
    EXPECT_EQ(picture.LinkItem(), "ABC123");
    EXPECT_EQ(boxes::GetCtlValue(&picture), "ABC123");
    // A null string clears the content, and the stored value is then empty.
    boxes::SetCtlValue(&picture, QString());
    EXPECT_EQ(boxes::GetCtlValue(&picture), "");
}

TEST_F(BoxValueCodec, ControlsWithoutValueAreLeftAlone) {
    label.setProperty("Caption", QStringLiteral("标签"));
    EXPECT_NO_THROW(boxes::SetCtlValue(nullptr, QStringLiteral("1")));
    boxes::SetCtlValue(&line, QStringLiteral("1"));
    boxes::SetCtlValue(&label, QStringLiteral("新"));
    boxes::SetCtlValue(&canvas, QStringLiteral("1"));
    EXPECT_EQ(label.property("Caption").toString(), "标签");
    // Controls that take no value are passed over silently, without a message to the user.
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
