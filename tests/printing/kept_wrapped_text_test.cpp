// Wrapped texts laid out once and kept: a kept layout prints exactly what
// laying the text out anew prints, and a text, box or font that changed
// is laid out anew.
#include "layout_surface.h"

#include "platform/runtime/vb_runtime.h"
#include "printing/kept_wrapped_text.h"
#include "printing/spacing_align.h"
#include "printing/wrapped_text.h"

#include <gtest/gtest.h>

namespace {

using printing_test::DrawnText;
using printing_test::LayoutSurface;

struct Print {
    QString text;
    double x, y, width, s, lineSpacing;
    qint16 alignment;
};

// `PrintWrappedText` as the rules compose it, measuring every line anew.
void PrintMeasuringAnew(platform::DrawingSurface& surface, const Print& p) {
    // The start is rounded to a whole number once, before the first line; for the case at y =
    // 2000.5 the tops would otherwise be half a unit off, and ExpectSame allows no difference.
    double top = platform::CLng(p.y);
    for (const QString& line : printing::WrapTextLines(surface, p.text, p.width, p.s)) {
        // Each line gets its own left edge, since right and centre alignment depend on that line's
        // width.
        const qint32 left = printing::AlignedLineLeft(surface, line, p.x, p.width, p.s, p.alignment);
        printing::PrintSpacedLine(surface, line, left, top, p.s);
        top = printing::NextLineTop(surface, top, p.lineSpacing);
    }
}

// Each call makes a new surface, so a layout can be reused only if it is kept outside the surface
// and found by text, box and font.
std::vector<DrawnText> Printed(const Print& p, double points = 12.0, bool bold = false) {
    LayoutSurface layout(points);
    layout.surface->SetFontBold(bold);
    EXPECT_TRUE(printing::PrintWrappedText(*layout.surface, p.text, p.x, p.y, p.width, p.s, p.lineSpacing,
                                           p.alignment));
    return layout.Texts();
}

std::vector<DrawnText> PrintedAnew(const Print& p, double points = 12.0, bool bold = false) {
    LayoutSurface layout(points);
    layout.surface->SetFontBold(bold);
    PrintMeasuringAnew(*layout.surface, p);
    return layout.Texts();
}

// Positions are compared exactly, as both ways have to arrive at the same numbers. A difference in
// length ends this helper before the shorter list is read past its end, but it does not end the
// calling test.
void ExpectSame(const std::vector<DrawnText>& a, const std::vector<DrawnText>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text) << "character " << i;
        EXPECT_EQ(a[i].left, b[i].left) << "character " << i;
        EXPECT_EQ(a[i].top, b[i].top) << "character " << i;
    }
}

TEST(KeptWrappedText, AKeptLayoutPrintsWhatALayoutMadeAnewPrints) {
    const Print cases[] = {
        {QStringLiteral("单位01234有限公司付款通知"), 1000, 2000.5, 1500, 0, 0, 0},
        {QStringLiteral("货款第12笔, 12.50元; a-b_c 已付\r\n\r\n备注：另付"), 301, 77, 1300, 15, 40,
         printing::kAlignRight},
        {QStringLiteral("2026-03-07"), 0, 0, 700, -10, 0, printing::kAlignCentre},
        {QStringLiteral("一二三四五"), 1001, 2000, 2000, 20, -30, printing::kAlignCentre},
        {QStringLiteral("𠀀𠀁二"), 10, 10, 300, 0, 0, 0},  // characters beyond the basic plane
    };
    for (const Print& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const long long before = printing::WrappedLayoutsMade();
        const std::vector<DrawnText> first = Printed(c);
        // The count has to rise here, so a new case must differ in text, box or font from what was
        // printed earlier in the run.
        EXPECT_EQ(printing::WrappedLayoutsMade(), before + 1);
        const std::vector<DrawnText> kept = Printed(c);
        EXPECT_EQ(printing::WrappedLayoutsMade(), before + 1) << "laid out again";
        // Two empty results would pass the comparisons below.
        ASSERT_FALSE(first.empty());
        ExpectSame(first, PrintedAnew(c));
        ExpectSame(kept, PrintedAnew(c));
    }
}

TEST(KeptWrappedText, AChangedTextBoxOrFontIsLaidOutAnew) {
    const Print shown{QStringLiteral("甲乙丙丁戊己庚辛"), 100, 100, 1000, 0, 0, 0};
    // The changes are measured against this layout: each differs from it in one respect, if only
    // in the last character, and must count as a new layout.
    Printed(shown);
    struct Change {
        const char* name;
        Print print;
        double points;
        bool bold;
    } changes[] = {
        {"another record's text", {QStringLiteral("甲乙丙丁戊己庚壬"), 100, 100, 1000, 0, 0, 0}, 12, false},
        {"a wider box", {shown.text, 100, 100, 1500, 0, 0, 0}, 12, false},
        {"character spacing", {shown.text, 100, 100, 1000, 30, 0, 0}, 12, false},
        {"a smaller font", {shown.text, 100, 100, 1000, 0, 0, 0}, 9, false},
        {"bold", {shown.text, 100, 100, 1000, 0, 0, 0}, 12, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const long long before = printing::WrappedLayoutsMade();
        const std::vector<DrawnText> printed = Printed(c.print, c.points, c.bold);
        EXPECT_EQ(printing::WrappedLayoutsMade(), before + 1);
        ExpectSame(printed, PrintedAnew(c.print, c.points, c.bold));
    }
    // Placed elsewhere, the same text in the same box keeps its lines.
    const long long before = printing::WrappedLayoutsMade();
    // Only position and alignment differ from the first print, so its layout has to be found again
    // after five others were made. PrintedAnew runs within this count as well, so wrapping through
    // WrapTextLines must not add to it.
    const Print moved{shown.text, 900, 4000, 1000, 0, 0, printing::kAlignRight};
    ExpectSame(Printed(moved), PrintedAnew(moved));
    EXPECT_EQ(printing::WrappedLayoutsMade(), before);
}

}  // namespace
