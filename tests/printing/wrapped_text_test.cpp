// `PrintWrappedText`: wrapping by units, character and line spacing, and
// the left, right and centre alignment, read off a recording page in twips.
#include "layout_surface.h"

#include "printing/spacing_align.h"
#include "printing/wrapped_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using printing_test::kEm12;
using printing_test::LayoutSurface;

// Where one printed line starts: its text, the left edge of its first
// character and the index of its line (for the line's top).
struct Line {
    QString text;
    double left;
    // Counts empty lines too, though they print nothing: in "一\r\n\r\n二" the second printed line
    // has index 2, not 1.
    int line;
};

// One call of `PrintWrappedText` and the lines it must print. `s` is the spacing added per
// character, `lineSpacing` the extra gap between lines, and alignment 0 means left. `lines` lists
// printed lines only, in order, and must not be empty because the test reads its last entry.
struct Case {
    const char* name;
    QString text;
    double x, y, width, s, lineSpacing;
    qint16 alignment;
    std::vector<Line> lines;
};

// The line tops as the rule gives them: the first at y to whole twips
// (halves to even), each next one "钟" high + spacing + 1 further down.
std::vector<double> LineTops(const LayoutSurface& layout, double y, double lineSpacing, int count) {
    const double h = layout.Metrics().height();
    // Each top builds on the one before it after rounding, so the order of rounding matters: y =
    // 700.5 gives 700, and the next top is h + 700 + 85 + 1 rounded again. Adding up unrounded
    // heights and rounding at the end could differ by a twip.
    std::vector<double> tops{std::nearbyint(y)};
    while (int(tops.size()) < count) tops.push_back(std::nearbyint(h + tops.back() + lineSpacing + 1));
    return tops;
}

TEST(WrappedText, LinesLandWhereTheLayoutRulesPutThem) {
    const QString five = QStringLiteral("一二三四五");
    // The five characters are 5 x 240 = 1200 wide. A box of 1000 therefore takes four (960) and
    // wraps the fifth. With spacing 60 in a box of 1200, five would need 1200 + 4 x 60 = 1440,
    // while four need 960 + 3 x 60 = 1140 and fit.
    const Case cases[] = {
        {"left, wraps before the unit that does not fit", five, 1000, 2000, 1000, 0, 0, 0,
         {{QStringLiteral("一二三四"), 1000, 0}, {QStringLiteral("五"), 1000, 1}}},
        {"a line exactly as wide as the box stays whole", five, 1000, 2000, 5 * kEm12, 0, 0, 0,
         {{five, 1000, 0}}},
        {"spacing counts n - 1 times when wrapping", five, 1000, 2000, 5 * kEm12, 60, 0, 0,
         {{QStringLiteral("一二三四"), 1000, 0}, {QStringLiteral("五"), 1000, 1}}},
        // 1000 + 2000 - 1200 - 5 x 20 - 1
        {"right reserves S x n + 1", five, 1000, 2000, 2000, 20, 0, printing::kAlignRight,
         {{five, 1699, 0}}},
        // 1001 + (2000 - 1200 - 100 - 1) / 2 = 1350.5, to even
        {"centre rounds halves to even", five, 1001, 2000, 2000, 20, 0, printing::kAlignCentre,
         {{five, 1350, 0}}},
        {"right, each wrapped line aligned on its own", five, 0, 0, 1000, 0, 0,
         printing::kAlignRight,
         {{QStringLiteral("一二三四"), 1000 - 960 - 1, 0}, {QStringLiteral("五"), 1000 - 240 - 1, 1}}},
        {"line spacing and negative character spacing", QStringLiteral("一二\r\n三"), 500, 700.5,
         3000, -30, 85, 0,
         {{QStringLiteral("一二"), 500, 0}, {QStringLiteral("三"), 500, 1}}},
        {"negative line spacing pulls lines together", QStringLiteral("一\r\n二"), 0, 2001.5, 3000,
         0, -120, 0, {{QStringLiteral("一"), 0, 0}, {QStringLiteral("二"), 0, 1}}},
        {"an empty part takes a line of its own", QStringLiteral("一\r\n\r\n二"), 0, 0, 3000, 0, 0,
         0, {{QStringLiteral("一"), 0, 0}, {QStringLiteral("二"), 0, 2}}},
        {"a unit wider than the box stays whole on its line", QStringLiteral("1234567890"), 300,
         0, 100, 0, 0, 0, {{QStringLiteral("1234567890"), 300, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recording for each case, so that the characters read back below come from this one
        // call and their index starts at 0.
        LayoutSurface layout;
        ASSERT_TRUE(printing::PrintWrappedText(*layout.surface, c.text, c.x, c.y, c.width, c.s,
                                               c.lineSpacing, c.alignment));
        // The last printed line has the highest index, so index + 1 tops cover the empty lines
        // between as well: three tops for the case that prints two lines.
        const auto tops = LineTops(layout, c.y, c.lineSpacing, c.lines.back().line + 1);
        const auto& drawn = layout.Texts();
        // Runs on across the lines, since the page records one flat list of characters in the
        // order they were drawn.
        size_t k = 0;
        for (const Line& line : c.lines) {
            double left = line.left;
            // Goes by UTF-16 unit, as each recorded text is compared with a single `QChar`. A new
            // case with a character outside the basic plane would be taken as two halves here.
            for (const QChar ch : line.text) {
                // Ends the test when too few characters were drawn, before the lines below would
                // read past the end of the list.
                ASSERT_LT(k, drawn.size());
                EXPECT_EQ(drawn[k].text, QString(ch));
                EXPECT_NEAR(drawn[k].left, left, 0.01) << "character " << k;
                EXPECT_NEAR(drawn[k].top, tops[line.line], 0.01) << "character " << k;
                // The expected position moves on by the character's own advance plus the spacing,
                // unrounded. In the right-aligned case with spacing 20 the characters start at
                // 1699, 1959, 2219 and so on; with -30 each one starts 30 nearer than its plain
                // advance.
                left += layout.Metrics().horizontalAdvance(QString(ch)) + c.s;
                ++k;
            }
        }
        // Catches anything drawn beyond the expected text, such as a CR LF sent to the page as
        // characters.
        EXPECT_EQ(k, drawn.size());
    }
}

TEST(WrappedText, CrLfAloneGivesTwoEmptyLinesAndNothingPrinted) {
    LayoutSurface layout;
    // One CR LF separates two parts, both empty here, so there are two lines. Empty text, checked
    // last, has no parts and gives an empty list instead of one empty line.
    EXPECT_EQ(printing::WrapTextLines(*layout.surface, QStringLiteral("\r\n"), 1000, 0),
              QStringList({QString(), QString()}));
    EXPECT_TRUE(printing::PrintWrappedText(*layout.surface, QStringLiteral("\r\n"), 0, 0, 1000, 0,
                                           0, 0));
    EXPECT_TRUE(layout.Texts().empty());
    EXPECT_TRUE(printing::WrapTextLines(*layout.surface, QString(), 1000, 0).isEmpty());
}

TEST(WrappedText, WrapsBetweenUnits) {
    // `fitsIn` is a sample text whose measured width becomes the box width, so a case says what
    // just fits without naming twips.
    struct Row { const char* name; QString text; QString fitsIn; double s; QStringList lines; };
    // In the spacing case the box is exactly as wide as the four characters. Spacing 1 adds 3
    // between them, which is enough to push the last one down.
    const Row rows[] = {
        {"the blank stays at the end of the line it fits on", QStringLiteral("hello world"),
         QStringLiteral("hello w"), 0, {QStringLiteral("hello "), QStringLiteral("world")}},
        {"a number breaks after its point", QStringLiteral("12.50 yuan"), QStringLiteral("12.5"),
         0, {QStringLiteral("12."), QStringLiteral("50 "), QStringLiteral("yuan")}},
        {"Chinese breaks after any character", QStringLiteral("金额合计abc"),
         QStringLiteral("金额合"), 0, {QStringLiteral("金额合"), QStringLiteral("计abc")}},
        {"spacing decides the break", QStringLiteral("金额合计"), QStringLiteral("金额合计"), 1,
         {QStringLiteral("金额合"), QStringLiteral("计")}},
        {"only CR LF breaks: a lone LF is a unit on the line", QStringLiteral("一\n二"),
         QStringLiteral("一二三"), 0, {QStringLiteral("一\n二")}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LayoutSurface layout;
        const double width = layout.Metrics().horizontalAdvance(r.fitsIn);
        EXPECT_EQ(printing::WrapTextLines(*layout.surface, r.text, width, r.s), r.lines);
    }
}

// Wrapping counts the gaps between characters, 4 x 20 = 80 for five of them; right alignment
// counts one per character plus a twip, 5 x 20 + 1 = 101. By these two sums, a line that exactly
// fills the box when wrapped starts 21 twips left of the box when right-aligned.
TEST(WrappedText, RightAlignmentReservesOneSpacingAndOneTwipMoreThanTheWrapWidth) {
    LayoutSurface layout;
    const QString line = QStringLiteral("一二三四五");
    const double tw = layout.Metrics().horizontalAdvance(line);
    EXPECT_NEAR(printing::SpacedLineWidth(*layout.surface, line, 20), tw + 80, 1e-9);
    EXPECT_EQ(printing::AlignedLineLeft(*layout.surface, line, 0, 5000, 20, printing::kAlignRight),
              qint32(std::nearbyint(5000 - (tw + 100 + 1))));
}

}  // namespace
