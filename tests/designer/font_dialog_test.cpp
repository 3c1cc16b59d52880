/*
 * Follows a box's font and colour on their way through the one shared CommonDialog: loaded from
 * the box's properties, changed by a chooser callback, and written back only when the font step
 * and the colour step were both accepted. The fixture resets that shared record, installs a
 * callback that answers from an Answer and logs each step, and removes the callback when the test
 * ends. The last test does without the fixture and puts a real QFontDialog behind the callback, so
 * it does the same set-up and clean-up by hand.
 */
#include "designer/font_dialog.h"
#include "fake_box.h"
#include "platform/printing/font_families.h"
#include "platform/tell/common_dialog.h"
#include "platform/windows/common_dialog_windows.h"

#include <QFontDialog>

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace designer {
namespace {

using platform::CommonDialog;
using platform::CommonDialogKind;
using testsupport::FakeBox;

// The scripted replies. Name, size, italic, underline and colour differ from what Fill puts in the
// box, so a choice that was applied can be told from one that was not; bold and strikethru are
// true in both and show nothing by themselves.
struct Answer {
    bool choose = true;
    QString fontName = QStringLiteral("楷体");
    double fontSize = 14;
    bool bold = true, italic = true, underline = true, strikethru = true;
    bool chooseColor = true;
    qint32 color = 0x00FF00;
};

// Plays the user of the font dialog (font step, then colour step) and
// records which steps were shown.
struct FontDialogFixture : testing::Test {
    Answer answer;
    std::vector<CommonDialogKind> shown;

    FontDialogFixture() {
        // The record outlives a single test, so values and CancelError from an earlier one would
        // otherwise still be in it.
        platform::SharedCommonDialog() = CommonDialog{};
        platform::SetCommonDialogChooser([this](CommonDialog& d, CommonDialogKind kind) {
            shown.push_back(kind);
            // The return value tells whether the step was accepted. A cancelled colour step leaves
            // d.Color as it was loaded.
            if (kind == CommonDialogKind::Color) {
                if (answer.chooseColor) d.Color = answer.color;
                return answer.chooseColor;
            }
            if (!answer.choose) return false;
            d.FontName = answer.fontName;
            d.FontSize = answer.fontSize;
            d.FontBold = answer.bold;
            d.FontItalic = answer.italic;
            d.FontUnderline = answer.underline;
            d.FontStrikethru = answer.strikethru;
            return true;
        });
    }
    // The callback captures this, so it has to be gone before the fixture is.
    ~FontDialogFixture() override { platform::SetCommonDialogChooser({}); }

    static void Fill(FakeBox& box) {
        box.fontName = QStringLiteral("黑体");
        box.fontSize = 10.5;
        box.fontBold = true;
        box.fontItalic = false;
        box.fontUnderline = false;
        box.fontStrikethru = true;
        box.foreColor = 0x0000FF;
    }
};

TEST_F(FontDialogFixture, LoadTakesTheBoxFont) {
    FakeBox box;
    Fill(box);
    LoadFontDialog(&box);
    const CommonDialog& cmd = platform::SharedCommonDialog();
    EXPECT_EQ(cmd.Flags, 259);
    EXPECT_EQ(cmd.FontName, QStringLiteral("黑体"));
    EXPECT_EQ(cmd.FontSize, 10.5);
    EXPECT_TRUE(cmd.FontBold);
    EXPECT_FALSE(cmd.FontItalic);
    EXPECT_FALSE(cmd.FontUnderline);
    EXPECT_TRUE(cmd.FontStrikethru);
    EXPECT_EQ(cmd.Color, 0x0000FF);
}

TEST_F(FontDialogFixture, LoadWithoutAFontNameKeepsSongTiAndMissingPropertiesChangeNothing) {
    // Each value set here differs from what the load should leave, so a property that was not
    // taken shows up.
    CommonDialog& cmd = platform::SharedCommonDialog();
    cmd.FontName = QStringLiteral("楷体");
    cmd.FontSize = 33;
    cmd.Color = 0x123456;
    FakeBox nameless;
    // The name stays empty and ForeColor stays 0. The empty name must give 宋体, while the 0 is a
    // real value and replaces 0x123456.
    nameless.fontSize = 9;
    LoadFontDialog(&nameless);
    EXPECT_EQ(cmd.FontName, QStringLiteral("宋体"));
    EXPECT_EQ(cmd.FontSize, 9);

    QObject fontless;  // e.g. a control without font properties
    // Moved away from the 9 of the first load, so finding 33 afterwards proves that a missing
    // FontSize leaves the record alone.
    cmd.FontSize = 33;
    LoadFontDialog(&fontless);
    EXPECT_EQ(cmd.Flags, 259);
    EXPECT_EQ(cmd.FontName, QStringLiteral("宋体"));
    EXPECT_EQ(cmd.FontSize, 33);
    EXPECT_EQ(cmd.Color, 0);  // the nameless box's ForeColor, not reset by the fontless one
}

TEST_F(FontDialogFixture, ChooseBoxFontAsksFontThenColourAndAppliesBoth) {
    FakeBox box;
    Fill(box);
    EXPECT_TRUE(ChooseBoxFont(&box));
    EXPECT_EQ(shown, (std::vector{CommonDialogKind::Font, CommonDialogKind::Color}));
    EXPECT_EQ(box.fontName, QStringLiteral("楷体"));
    EXPECT_EQ(box.fontSize, 14);
    EXPECT_TRUE(box.fontBold && box.fontItalic && box.fontUnderline && box.fontStrikethru);
    EXPECT_EQ(box.foreColor, 0x00FF00);
    EXPECT_TRUE(platform::SharedCommonDialog().CancelError);  // stays set for the next use
}

TEST_F(FontDialogFixture, SizeZeroBecomesOneTenth) {
    FakeBox box;
    Fill(box);
    answer.fontSize = 0;
    EXPECT_TRUE(ChooseBoxFont(&box));
    // 0.1 has no exact binary form, so the comparison allows for the last digits.
    EXPECT_DOUBLE_EQ(box.fontSize, 0.1);
}

TEST_F(FontDialogFixture, CancelOrFailureLeavesTheBoxUnchanged) {
    struct Row {
        const char* what;
        bool chooseFont;
        bool chooseColor;
    };
    // The second row is the harder one: the font step has already put 楷体 and 14 into the shared
    // record when the colour is cancelled, yet the box must still hold 黑体 and 10.5.
    for (const Row& row : {Row{"font cancelled", false, true}, Row{"colour cancelled", true, false}}) {
        SCOPED_TRACE(row.what);
        FakeBox box;
        Fill(box);
        answer.choose = row.chooseFont;
        answer.chooseColor = row.chooseColor;
        EXPECT_FALSE(ChooseBoxFont(&box));
        EXPECT_EQ(box.fontName, QStringLiteral("黑体"));
        EXPECT_EQ(box.fontSize, 10.5);
        EXPECT_FALSE(box.fontItalic);
        EXPECT_EQ(box.foreColor, 0x0000FF);
    }

    // A control that lacks one of the font properties takes none of them.
    answer = Answer{};
    // The answers accept both steps again, so the refusal below comes from the five properties
    // this object lacks and not from a cancel.
    QObject partial;
    partial.setProperty("FontName", QStringLiteral("黑体"));
    partial.setProperty("FontSize", 12.0);
    EXPECT_FALSE(ChooseBoxFont(&partial));
    EXPECT_EQ(partial.property("FontName").toString(), QStringLiteral("黑体"));
    EXPECT_EQ(partial.property("FontSize").toDouble(), 12.0);
    EXPECT_FALSE(ChooseBoxFont(nullptr));
}

TEST_F(FontDialogFixture, ShowAndApplyAreSeparateSteps) {
    FakeBox box;
    Fill(box);
    CommonDialog& cmd = platform::SharedCommonDialog();
    // Filled by hand instead of by LoadFontDialog, so whatever reaches the box must have come from
    // the record.
    cmd.FontName = QStringLiteral("仿宋");
    cmd.FontSize = 20;
    cmd.Color = 0x808080;
    cmd.Flags = kBoxFontFlags;

    EXPECT_TRUE(ApplyFontDialog(&box, false, true));  // applies what CMD holds, shows nothing
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(box.fontName, QStringLiteral("仿宋"));
    EXPECT_EQ(box.fontSize, 20);
    EXPECT_EQ(box.foreColor, 0x808080);

    EXPECT_TRUE(ApplyFontDialog(&box, true, false));  // shows, the box keeps its font
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(box.fontName, QStringLiteral("仿宋"));
    // Showing writes to the shared record only; the user's 楷体 is there although the box still has
    // 仿宋.
    EXPECT_EQ(cmd.FontName, QStringLiteral("楷体"));
}

TEST_F(FontDialogFixture, DynamicPropertiesServeAsWell) {
    QObject box;
    // Setting an undeclared name on a plain QObject creates a dynamic property. All seven must
    // exist beforehand, even if only as the integer 0, because a box lacking a font property is
    // refused.
    for (const char* name : {"FontName", "FontSize", "FontBold", "FontItalic", "FontUnderline",
                             "FontStrikethru", "ForeColor"})
        box.setProperty(name, 0);
    EXPECT_TRUE(ChooseBoxFont(&box));
    EXPECT_EQ(box.property("FontName").toString(), QStringLiteral("楷体"));
    EXPECT_EQ(box.property("ForeColor").toInt(), 0x00FF00);
}

TEST_F(FontDialogFixture, PickColorGivesTheChoiceOrTheColourItWasGiven) {
    EXPECT_EQ(PickColor(0x112233), 0x00FF00);
    EXPECT_EQ(shown, std::vector{CommonDialogKind::Color});
    // On a cancel the colour passed in comes back, so a caller can assign the result without
    // checking for one.
    answer.chooseColor = false;
    platform::SharedCommonDialog().CancelError = true;  // left by an earlier font choice
    EXPECT_EQ(PickColor(0x112233), 0x112233);
}

// The box's font through the platform's own font dialog, accepted without
// a change of family: the box keeps its Windows name, not the family the
// dialog showed for it.
TEST(BoxFontThroughThePlatformDialog, AnUnchangedFamilyKeepsTheStoredName) {
    platform::SharedCommonDialog() = CommonDialog{};
    QString shownFamily;
    platform::SetCommonDialogChooser([&](CommonDialog& d, CommonDialogKind kind) {
        if (kind != CommonDialogKind::Font)
            return true;
        const std::unique_ptr<QFontDialog> dialog = platform::MakeFontDialog(d, nullptr);
        // Taken before the size changes: TakeFontChoice gets the font as shown and the font as
        // chosen, and only the difference between them, here the size going from 9 to 16, should
        // reach the record.
        const QFont shown = dialog->currentFont();
        shownFamily = shown.family();
        QFont chosen = dialog->currentFont();
        chosen.setPointSizeF(16);  // the user changes only the size
        platform::TakeFontChoice(d, shown, chosen);
        return true;
    });
    FakeBox box;
    box.fontName = QStringLiteral("宋体");
    box.fontSize = 9;
    EXPECT_TRUE(ChooseBoxFont(&box));
    // The callback holds a reference to shownFamily, a local, so it must not stay installed after
    // this test.
    platform::SetCommonDialogChooser({});
    // The dialog shows the installed family that stands for 宋体, which may carry another name; the
    // box must still get 宋体 back.
    EXPECT_EQ(shownFamily, platform::InstalledFontFamily(QStringLiteral("宋体")));
    EXPECT_EQ(box.fontName, QStringLiteral("宋体"));
    EXPECT_EQ(box.fontSize, 16);
}

}  // namespace
}  // namespace designer
