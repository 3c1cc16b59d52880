// `AutoFillBoxes` on a canvas of boxes with the clock at 2024-05-06
// 09:30:15: every date type gets today in its layout, every other box is
// converted again, and none of it depends on the machine's locale.
#include "link_canvas_fixture.h"

#include "automation/auto_fill.h"
#include "automation/custom_type_key.h"
#include "document/open_format.h"
#include "platform/runtime/clock.h"
#include "store/settings_table.h"

#include <QLocale>

namespace {

using namespace linktest;

// Month, day and hour are single digits, so a layout that loses its leading zero shows up.
const QDateTime kNow(QDate(2024, 5, 6), QTime(9, 30, 15));

// A stored type with the box's text before and after the fill. Old texts such as 1999 or 旧 prove
// that date boxes are overwritten and not just filled when empty.
struct FillCase {
    const char* cash;
    const char* before;
    const char* after;
};

// Boxes 1.. in this order; the custom date types without a stored pattern.
const FillCase kCases[] = {
    {"100", "", "贰零贰肆"},
    {"101", "", "伍"},
    {"102", "", "零陆"},
    {"106", "", "2024"},
    {"107", "", "05"},
    {"108", "1999", "06"},
    {"110", "", "2024年05月06日"},
    {"111", "2023-1-2", "2024-05-06"},
    {"112", "", "05月06日"},
    {"113", "", "05-06"},
    {"119", "", "2024-05-06 09:30:15"},
    {"133", "旧", "2024-05-06 09:30:15"},
    // Not dates: converted again as they stand.
    {"0", "abc", "abc"},
    {"104", "1234.5", "￥1,234.50"},
    {"122", "A0001", "A0001"},
    {"124", "现金", "现金"},
};

// Runs each test once per locale of the list at the end; the expected texts are the same for all
// of them.
class AutoDateFill : public LinkCanvas, public ::testing::WithParamInterface<QLocale> {
protected:
    void SetUp() override {
        LinkCanvas::SetUp();
        platform::SetClock([] { return kNow; });
        // A default-constructed QLocale is the current default, so it has to be read before the
        // next line replaces it.
        saved_ = QLocale();
        QLocale::setDefault(GetParam());
    }
    void TearDown() override {
        // The default locale belongs to the whole process and would otherwise leak into later
        // tests.
        QLocale::setDefault(saved_);
        platform::SetClock({});
        LinkCanvas::TearDown();
    }
    void MakeCases() {
        std::vector<LinkBox> list;
        for (const FillCase& c : kCases) {
            LinkBox box;
            // Taken before the push, so case i becomes box i + 1, the numbering that BoxOf and
            // EveryDateType rely on.
            box.id = qint32(list.size()) + 1;
            box.cash = QString::fromUtf8(c.cash);
            box.text = QString::fromUtf8(c.before);
            list.push_back(box);
        }
        Make(list);
    }
    // The box of the case with that stored type.
    static qint32 BoxOf(const char* cash) {
        for (qint32 i = 0; i < qint32(std::size(kCases)); ++i)
            if (qstrcmp(kCases[i].cash, cash) == 0)
                return i + 1;
        // An unknown type fails the test without stopping it, and 0 is the id of no case.
        ADD_FAILURE() << cash;
        return 0;
    }

private:
    QLocale saved_;
};

TEST_P(AutoDateFill, EveryDateType) {
    MakeCases();
    automation::AutoFillBoxes();
    for (qint32 i = 0; i < qint32(std::size(kCases)); ++i)
        EXPECT_EQ(Shown(i + 1), QString::fromUtf8(kCases[i].after)) << "type " << kCases[i].cash;
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_P(AutoDateFill, CustomPatternsOfTheFormat) {
    // Patterns are keyed by format and type, so 119 and 133 can differ. They replace the whole
    // default layout: the time of day disappears.
    store::SetParam(automation::CustomTypeKey(kFormat, 119), QStringLiteral("YYYY年MM月DD日"));
    store::SetParam(automation::CustomTypeKey(kFormat, 133), QStringLiteral("YYYY/MM/DD"));
    MakeCases();
    automation::AutoFillBoxes();
    EXPECT_EQ(Shown(BoxOf("119")), QStringLiteral("2024年05月06日"));
    EXPECT_EQ(Shown(BoxOf("133")), QStringLiteral("2024/05/06"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// One message per failing box; the box is emptied and the fill goes on.
TEST_P(AutoDateFill, FailingPatternEmptiesItsBoxes) {
    store::SetParam(automation::CustomTypeKey(kFormat, 133), QStringLiteral("今天"));
    const auto typed = [](qint32 id, const QString& cash) {
        LinkBox box;
        box.id = id;
        box.cash = cash;
        box.text = QStringLiteral("旧");
        return box;
    };
    // The two failing boxes come before a good one, so box 3 shows that the fill carries on after
    // a failure.
    Make({typed(1, QStringLiteral("133")), typed(2, QStringLiteral("133")), typed(3, QStringLiteral("111"))});
    automation::AutoFillBoxes();
    EXPECT_EQ(Shown(1), QString());
    EXPECT_EQ(Shown(2), QString());
    EXPECT_EQ(Shown(3), QStringLiteral("2024-05-06"));
    // Two equal entries, one for each failing box: the message is not merged.
    EXPECT_EQ(messages, QStringList(2, QStringLiteral("自定义日期格式设置有误：“今天”")));
}

// Egyptian Arabic can bring its own digits and German swaps comma and point, so locale-dependent
// formatting would break the expected texts. The locale names, such as de_DE, suit gtest, which
// accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Locales, AutoDateFill,
                         ::testing::Values(QLocale(QLocale::Chinese, QLocale::China),
                                           QLocale(QLocale::Arabic, QLocale::Egypt),
                                           QLocale(QLocale::German, QLocale::Germany)),
                         [](const ::testing::TestParamInfo<QLocale>& info) { return info.param.name().toStdString(); });

TEST(AutoDateFillAlone, NoCanvasNoBoxes) {
    // Guards the premise: with a canvas still open the call below would prove nothing. The test
    // then passes if the fill simply returns.
    ASSERT_EQ(document::Open().Rows(), nullptr);
    automation::AutoFillBoxes();
}

}  // namespace
