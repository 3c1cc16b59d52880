// The rules the box property dialogs share: marks, the rows OK writes to,
// the checks of number fields, and the two choosers that mark only a
// confirmed, different choice.
#include "designer/property_protocol.h"

#include "platform/tell/common_dialog.h"
#include "platform/windows/open_forms.h"
#include "store/program_globals.h"
#include "mainwin/store/sel_format.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using designer::ApplyCandidate;
using designer::NumberRule;

TEST(PropertyProtocolMarks, LoadingFillsThroughTheHandlerAndLeavesNoMark) {
    QLineEdit field;
    int handled = 0;
    // Stands in for a dialog's own handler, which marks a field on each change and cannot tell the
    // user's typing from loading.
    QObject::connect(&field, &QLineEdit::textChanged, [&] {
        ++handled;
        designer::SetChangedMark(&field);
    });
    field.setText("5");
    EXPECT_TRUE(designer::IsChangeMarked(&field));

    // The fill runs with the handler connected, so the field is marked for a moment and the mark
    // is taken off afterwards. Blocking the signals instead would leave the count at 1.
    designer::FillUnmarked(&field, [&] { field.setText("7"); });
    EXPECT_EQ(handled, 2);  // the preview follows the loaded value
    EXPECT_FALSE(designer::IsChangeMarked(&field));

    QObject a, b;
    designer::SetChangedMark(&a);
    designer::SetChangedMark(&b);
    designer::ClearChangedMarks({&a, &b});
    EXPECT_FALSE(designer::IsChangeMarked(&a));
    EXPECT_FALSE(designer::IsChangeMarked(&b));
    EXPECT_FALSE(designer::IsChangeMarked(nullptr));
}

// Grid of 2 fixed rows and 8 rows: data rows 2..7. Edited row 3.
TEST(PropertyProtocolTargets, TheEditedBoxAndTheSelectedOnesInsideTheDataRows) {
    struct Case {
        const char* name;
        // Each candidate is the box's row, if it has one, and whether the box is selected.
        std::vector<ApplyCandidate> boxes;
        std::vector<int> rows;
    };
    // A row is taken when it is at least 2 and below 8 and its box is either selected or on the
    // edited row 3. The result follows the order of the boxes, not of the rows: 5, 3, 2 stays as
    // it is.
    const std::vector<Case> cases = {
        {"edited box alone, not selected", {{2, false}, {3, false}, {4, false}}, {3}},
        {"selected boxes in index order", {{5, true}, {3, false}, {2, true}}, {5, 3, 2}},
        {"selected row outside the data rows skipped", {{1, true}, {8, true}, {3, false}, {9, true}}, {3}},
        {"Tag without a row skipped", {{std::nullopt, true}, {4, true}}, {4}},
        {"edited box gone: only the selection", {{4, true}, {6, false}}, {4}},
        {"a row named twice is written once", {{4, true}, {4, true}, {3, false}}, {4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(designer::ApplyTargetRows(c.boxes, 3, 2, 8), c.rows);
    }
}

TEST(PropertyProtocolNumbers, AMarkedFieldMustBeWhollyANumberWithinItsRule) {
    struct Case {
        const char* caption;
        const char* text;
        NumberRule rule;
        const char* message;  // empty: accepted
    };
    // The message quotes the caption without its closing colon. Blanks around a number are
    // accepted, but trailing letters are not, and 1e400 is refused as no number because it
    // overflows a double. The sign rule is looked at only once the text is a number, and 0 passes
    // NotNegative but not Positive.
    const std::vector<Case> cases = {
        {"横向坐标：", "12.5", NumberRule::NotNegative, ""},
        {"横向坐标：", " 0 ", NumberRule::NotNegative, ""},
        {"横向坐标：", "", NumberRule::NotNegative, "“横向坐标”必须是数字！"},
        {"横向坐标：", "abc", NumberRule::NotNegative, "“横向坐标”必须是数字！"},
        {"横向坐标：", "12abc", NumberRule::NotNegative, "“横向坐标”必须是数字！"},
        {"横向坐标：", "&H10", NumberRule::NotNegative, "“横向坐标”必须是数字！"},
        {"横向坐标：", "-3", NumberRule::NotNegative, "“横向坐标”不能小于0！"},
        {"宽：", "0", NumberRule::Positive, "“宽”必须大于0！"},
        {"粗细：", "-1", NumberRule::Positive, "“粗细”必须大于0！"},
        {"粗细：", "2.5", NumberRule::Positive, ""},
        {"行间距：", "-1.5", NumberRule::Any, ""},
        {"行间距：", "1e400", NumberRule::Any, "“行间距”必须是数字！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No limit is given, so only the number check and the rule can object.
        EXPECT_EQ(designer::NumberFieldProblem({QString::fromUtf8(c.caption), QString::fromUtf8(c.text), c.rule, std::nullopt}),
                  QString::fromUtf8(c.message));
    }
    // The first field at fault is the one named.
    EXPECT_EQ(designer::FirstNumberProblem({{"宽：", "3", NumberRule::Positive, std::nullopt},
                                            {"高：", "x", NumberRule::Positive, std::nullopt},
                                            {"字间距：", "y", NumberRule::Any, std::nullopt}}),
              QStringLiteral("“高”必须是数字！"));
}

// Line spacings of 1000 mm or more do not fit the `SpacingAlign` packing
// (they would read back as another alignment): the limit stops them a
// thousandth before, so no rounding of the file's text carries one over.
TEST(PropertyProtocolNumbers, FieldsBeyondTheirLimitAreRefusedNamingTheLimit) {
    using store::FormatValue;
    struct Case {
        const char* caption;
        const char* text;
        NumberRule rule;
        FormatValue limit;
        const char* expected;
    };
    // The limits themselves are allowed: -999.999 and 100000 pass, 999.9999 and 100000.5 do not.
    // The rule is checked before the limit, so a width of 0 is told that it must be greater than
    // 0, although the range in the limit's message starts at 0.
    const Case cases[] = {
        {"行间距：", "999.5", NumberRule::Any, FormatValue::LineSpacing, ""},
        {"行间距：", "-999.999", NumberRule::Any, FormatValue::LineSpacing, ""},
        {"行间距：", "999.9999", NumberRule::Any, FormatValue::LineSpacing, "“行间距”必须在-999.999到999.999之间！"},
        {"行间距：", "1000", NumberRule::Any, FormatValue::LineSpacing, "“行间距”必须在-999.999到999.999之间！"},
        {"行间距：", "-1500", NumberRule::Any, FormatValue::LineSpacing, "“行间距”必须在-999.999到999.999之间！"},
        {"宽：", "100000", NumberRule::Positive, FormatValue::BoxWidth, ""},
        {"宽：", "100000.5", NumberRule::Positive, FormatValue::BoxWidth, "“宽”必须在0到100000之间！"},
        {"宽：", "0", NumberRule::Positive, FormatValue::BoxWidth, "“宽”必须大于0！"},  // the rule first
        {"粗细：", "3276", NumberRule::Positive, FormatValue::FontSize, ""},
        {"粗细：", "3277", NumberRule::Positive, FormatValue::FontSize, "“粗细”必须在0到3276之间！"},
        {"字间距：", "-100000", NumberRule::Any, FormatValue::LetterSpacing, ""},
        {"字间距：", "200000", NumberRule::Any, FormatValue::LetterSpacing, "“字间距”必须在-100000到100000之间！"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(designer::NumberFieldProblem({c.caption, c.text, c.rule, c.limit}), QString::fromUtf8(c.expected))
            << c.caption << c.text;
}

// ---- The choosers ------------------------------------------------------------

const QString kChooserCaption = QStringLiteral("请选择字体名称");

// Answers the font-name chooser once it is up: typed text and OK, or Cancel.
void AnswerChooser(std::optional<QString> typed) {
    // The timer fires once events are processed again, which happens while ChooseFontName waits
    // for its answer. AnswerChooser must therefore be called before it, not after.
    QTimer::singleShot(0, [typed] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* chooser = dynamic_cast<store::SelFormat*>(w);
            // The list of top-level widgets also holds hidden ones, so the class alone is not
            // enough; the caption and the loaded state pick out the chooser that is waiting now.
            if (!chooser || w->windowTitle() != kChooserCaption || !platform::IsFormLoaded(w))
                continue;
            if (typed) {
                chooser->Combo()->setEditText(*typed);
                chooser->Answer(0);
            } else {
                chooser->Answer(1);
            }
        }
    });
}

TEST(PropertyProtocolChoosers, FontNameOnlyWhenConfirmedAndDifferent) {
    QObject owner;
    const QPointer<QObject> guard(&owner);
    struct Case {
        const char* name;
        std::optional<QString> typed;
        std::optional<QString> result;
    };
    // Confirming the name that is already set gives the same empty result as a cancel, so the
    // caller has nothing to mark in either case.
    const std::vector<Case> cases = {
        {"a new name", QStringLiteral("黑体"), QStringLiteral("黑体")},
        {"the same name", QStringLiteral("宋体"), std::nullopt},
        {"cancelled", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerChooser(c.typed);
        EXPECT_EQ(designer::ChooseFontName(QStringLiteral("宋体"), guard), c.result);
        // The chooser must be gone after each outcome, or the next row's answer could reach the
        // old form.
        EXPECT_FALSE(platform::IsFormOpen(kChooserCaption));
    }
}

TEST(PropertyProtocolChoosers, ADialogClosedDuringTheWaitGetsNothing) {
    auto owner = std::make_unique<QObject>();
    const QPointer<QObject> guard(owner.get());
    // Queued ahead of the answer, so the owner is destroyed while the chooser is still waiting.
    // The answer itself is a valid, different name; only the guard having become null turns the
    // result into nothing.
    QTimer::singleShot(0, [&owner] { owner.reset(); });
    AnswerChooser(QStringLiteral("黑体"));
    EXPECT_EQ(designer::ChooseFontName(QStringLiteral("宋体"), guard), std::nullopt);
    EXPECT_TRUE(guard.isNull());
}

TEST(PropertyProtocolChoosers, ColourOnlyWhenADifferentOneIsChosen) {
    struct Case {
        const char* name;
        bool confirm;
        qint32 picked;
        std::optional<qint32> result;
    };
    // The cancelled row picks a colour that differs from the current one, so its empty result can
    // come only from the cancel.
    const std::vector<Case> cases = {
        {"a new colour", true, 0x0000FF, 0x0000FF},
        {"the same colour", true, 0x123456, std::nullopt},
        {"cancelled", false, 0x00FF00, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SetCommonDialogChooser([&c](platform::CommonDialog& dialog, platform::CommonDialogKind) {
            // Written even when the step is then refused, to show that the return value decides
            // and not what the record holds.
            dialog.Color = c.picked;
            return c.confirm;
        });
        EXPECT_EQ(designer::ChooseTextColor(0x123456), c.result);
    }
    // The callback refers to a row of the table above, so it is taken out before the table goes.
    platform::SetCommonDialogChooser({});
}

}  // namespace
