// `MatchPrinterFontSize`: text as wide on paper, relative to the bill, as
// on screen; searched once per printer, font and size.
#include "layout_surface.h"

#include "printing/printer_font_match.h"

#include <gtest/gtest.h>

namespace {

using printing_test::kCjkFamily;
using printing_test::LayoutSurface;

// A screen at 96 dpi on which the twelve full-width test characters are
// one em each: 12 × 20 twips per point; bold draws 10 % wider.
struct ModelScreen {
    int measurements = 0;
    QString lastFamily;
    printing::ScreenTextWidth Measure() {
        return [this](const QString& text, const QFont& font) {
            ++measurements;
            lastFamily = font.family();
            EXPECT_EQ(text.size(), 12);
            return 20.0 * text.size() * font.pointSizeF() * (font.bold() ? 1.1 : 1.0);
        };
    }
};

// A bill shown on screen at the size it has on paper, or at half of it.
const printing::ScreenBill kLifeSize{100.0, 100.0 * platform::kTwipsPerMm};
const printing::ScreenBill kHalfSize{100.0, 50.0 * platform::kTwipsPerMm};

TEST(PrinterFontMatch, PrintedTextTakesTheBillShareItHasOnScreen) {
    struct Row { const char* name; printing::ScreenBill bill; double size, factor; bool bold; double expected; };
    const Row rows[] = {
        {"life size", kLifeSize, 9, 1, false, 9},
        {"life size, large", kLifeSize, 26, 1, false, 26},
        {"canvas half the paper: twice the size", kHalfSize, 7.5, 1, false, 15},
        {"factor scales the screen size", kLifeSize, 5, 2, false, 10},
        {"bold measured bold on screen", kLifeSize, 10, 1, true, 11},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LayoutSurface layout;
        ModelScreen screen;
        printing::PrinterFontMatcher matcher(screen.Measure());
        layout.surface->SetScaleMode(platform::kScaleMillimeters);
        const double found = matcher.MatchPrinterFontSize(*layout.surface, QStringLiteral("PDF"),
                                                          r.bill, r.size, QStringLiteral("宋体"),
                                                          r.bold, r.factor);
        // The printer draws the test text one em per character (240 twips
        // per 12 points), so the target is 240 twips per expected point.
        // Found: a size within 0.1 point whose text fits (the font may
        // round a size to a whole pixel, so a hair above can fit too).
        const double width = layout.surface->ScaleX(
            layout.surface->TextWidth(printing::kFontMatchTestText), platform::kScaleMillimeters,
            platform::kScaleTwips);
        EXPECT_LE(width, 240.0 * r.expected + 1e-6);
        EXPECT_NEAR(found, r.expected, 0.1);
        EXPECT_DOUBLE_EQ(layout.surface->FontSize(), found);
        EXPECT_EQ(layout.surface->Font().bold(), r.bold);
        EXPECT_EQ(layout.surface->FontName(), kCjkFamily) << "the caller's printer font stays";
        EXPECT_EQ(layout.surface->ScaleMode(), platform::kScaleMillimeters);
        EXPECT_EQ(screen.lastFamily, QStringLiteral("宋体"));
        EXPECT_GT(matcher.PrinterMeasurements(), 0);
        EXPECT_LE(matcher.PrinterMeasurements(), 512);
    }
}

TEST(PrinterFontMatch, EachPrinterFontAndSizeIsSearchedOnce) {
    LayoutSurface layout;
    ModelScreen screen;
    printing::PrinterFontMatcher matcher(screen.Measure());
    const auto match = [&](const QString& printer, const printing::ScreenBill& bill, double size,
                           bool bold) {
        return matcher.MatchPrinterFontSize(*layout.surface, printer, bill, size,
                                            QStringLiteral("宋体"), bold, 1);
    };
    const QString pdf = QStringLiteral("PDF");
    const double first = match(pdf, kLifeSize, 12, false);
    const int searched = matcher.PrinterMeasurements();
    ASSERT_GT(searched, 0);

    // Another size in between leaves the printer elsewhere; the same
    // question again is answered from the cache and sets the size found.
    match(pdf, kLifeSize, 20, false);
    const int afterTwo = matcher.PrinterMeasurements();
    EXPECT_GT(afterTwo, searched);
    EXPECT_DOUBLE_EQ(match(pdf, kLifeSize, 12, false), first);
    EXPECT_DOUBLE_EQ(layout.surface->FontSize(), first);
    EXPECT_EQ(matcher.PrinterMeasurements(), afterTwo);
    EXPECT_EQ(screen.measurements, 2);

    // Anything that changes the answer is a new search.
    struct Row { const char* name; std::function<void()> ask; };
    const Row rows[] = {
        {"another printer", [&] { match(QStringLiteral("HP"), kLifeSize, 12, false); }},
        {"bold", [&] { match(pdf, kLifeSize, 12, true); }},
        {"another bill scale", [&] { match(pdf, kHalfSize, 12, false); }},
        {"another printer font", [&] {
             layout.surface->SetFontName(QStringLiteral("AR PL UKai CN"));
             match(pdf, kLifeSize, 12, false);
             layout.surface->SetFontName(kCjkFamily);
         }},
        {"italic on the printer", [&] {
             layout.surface->SetFontItalic(true);
             match(pdf, kLifeSize, 12, false);
             layout.surface->SetFontItalic(false);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const int before = matcher.PrinterMeasurements();
        r.ask();
        EXPECT_GT(matcher.PrinterMeasurements(), before);
        const int searchedNow = matcher.PrinterMeasurements();
        r.ask();
        EXPECT_EQ(matcher.PrinterMeasurements(), searchedNow) << "asked twice, searched once";
    }
}

TEST(PrinterFontMatch, ABillWithoutScreenWidthKeepsTheStoredSize) {
    LayoutSurface layout;
    ModelScreen screen;
    printing::PrinterFontMatcher matcher(screen.Measure());
    const double found = matcher.MatchPrinterFontSize(*layout.surface, QStringLiteral("PDF"),
                                                      {100.0, 0.0}, 11, QStringLiteral("宋体"),
                                                      true, 1);
    EXPECT_DOUBLE_EQ(found, 11);
    EXPECT_DOUBLE_EQ(layout.surface->FontSize(), 11);
    EXPECT_TRUE(layout.surface->Font().bold());
    EXPECT_EQ(matcher.PrinterMeasurements(), 0);
}

TEST(PrinterFontMatch, DefaultScreenMeasureGrowsWithTheFont) {
    QFont small(kCjkFamily);
    small.setPointSizeF(9);
    QFont large = small;
    large.setPointSizeF(18);
    const double w9 = printing::ScreenTextWidthAt96Dpi(printing::kFontMatchTestText, small);
    const double w18 = printing::ScreenTextWidthAt96Dpi(printing::kFontMatchTestText, large);
    EXPECT_GT(w9, 0);
    EXPECT_NEAR(w18 / w9, 2.0, 0.1);
    EXPECT_EQ(printing::kFontMatchTestText.size(), 12);
}

}  // namespace
