/*
 * Checks EAN-13 encoding and drawing at three levels: the text functions that normalize digits and
 * build the 95-module string, the pixels of a symbol drawn at 300 dpi, and what outside barcode
 * readers make of the saved picture. Apart from the surface-state test, drawing goes through
 * DrawAt300, whose picture is then measured pixel by pixel or saved as PNG. The reader test takes
 * its expected digits from NormalizeEAN13, so it relies on the normalizing test to show that those
 * digits are right.
 */
#include "decode_support.h"

#include "platform/printing/drawing_surface.h"
#include "symbols/ean13.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace symbols;
using platform::DrawingSurface;
using platform::kTwipsPerMm;

namespace {

// About 11.81 pixels per millimetre, so a box from 10 mm to 30 mm runs from pixel 118 to 354.
constexpr double kPixelsPerMmAt300 = 300 / 25.4;

// Only pure black counts, so a grey pixel of a smoothed edge is no bar. The tests that look for
// any ink compare with white instead, which catches grey too.
bool IsBlack(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

// The modules read back from one pixel row of a drawn symbol: from the
// first black pixel (the start guard's bar) to the last, cut into 95.
QString ModulesOnRow(const QImage& image, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (IsBlack(image, x, y)) {
            if (first < 0) first = x;
            last = x;
        }
    // A blank row gives an empty string, which can never equal a 95-module one, and the sampling
    // below is kept from starting at column -1.
    if (first < 0) return {};
    // last is inclusive, hence the + 1: bars from column 200 to 579 span 380 pixels, a module of
    // 4.
    const double module = (last + 1 - first) / 95.0;
    QString modules;
    // Reading the middle of each module tolerates bar edges rounded to whole pixels. With first at
    // 200 and a module of 4, the first two samples fall on columns 202 and 206.
    for (int i = 0; i < 95; ++i)
        modules += IsBlack(image, first + qFloor((i + 0.5) * module), y) ? u'1' : u'0';
    return modules;
}

// The lowest pixel of the bar that crosses row y at column x.
int BarBottom(const QImage& image, int x, int y) {
    while (y + 1 < image.height() && IsBlack(image, x, y + 1)) ++y;
    return y;
}

struct Drawn {
    QImage picture;
    SymbolError error;
};

// The symbol w x h mm at (10, 10) mm in a picture with 10 mm of white
// around it.
Drawn DrawAt300(const QString& text, double w, double h, double fontSize, bool showText = true) {
    Drawn drawn{symboltest::WhitePicture((w + 20) * kTwipsPerMm, (h + 20) * kTwipsPerMm), {}};
    DrawingSurface surface(drawn.picture);
    // DrawEAN13 takes the height before the width, the reverse of this helper's order. Both are
    // doubles, so a swap would compile and draw a box of the wrong shape.
    drawn.error = DrawEAN13(surface, text, 10, 10, h, w, fontSize, showText);
    return drawn;
}

}  // namespace

// The check digit lifts the digit sum, weighted 1 and 3 in turn from the left, to a multiple of
// ten: 123456789012 sums to 92, so 8 follows. Short input is padded with zeros on the left: the
// first 13 characters of 69-0123-4567-89 hold ten digits, so two zeros go in front.
TEST(Ean13, NormalizingKeepsTwelveDigitsAndComputesTheCheckDigit) {
    const struct {
        const char* text;
        const char* digits;
    } cases[] = {
        {"123456789012", "1234567890128"},
        {"1234567890123", "1234567890128"},  // a wrong typed check digit is replaced
        {"4006381333931", "4006381333931"},
        {"69-0123-4567-89", "0069012345677"},  // cut at 13 characters before the separators go
        {"12345", "0000000123457"},
        {"ABC", "0000000000000"},
        {"", "0000000000000"},
        {"97871110", "0000978711106"},
        {"１２３", "0000000000000"},  // full-width digits are no digits
        {"12345678901234567", "1234567890128"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeEAN13(QString::fromUtf8(c.text)), QString::fromUtf8(c.digits)) << c.text;
}

TEST(Ean13, InvertBitsSwapsEveryBit) {
    EXPECT_EQ(InvertBits(QStringLiteral("1110010")), QStringLiteral("0001101"));
    EXPECT_EQ(InvertBits(QStringLiteral("")), QStringLiteral(""));
    EXPECT_EQ(InvertBits(QStringLiteral("0")), QStringLiteral("1"));
}

TEST(Ean13, ModuleStringHasGuardsAndFiftyNineRuns) {
    for (const char* text : {"0000000000000", "4006381333931", "9780201379624", "5901234123457"}) {
        const QString modules = EncodeEAN13(QString::fromLatin1(text));
        ASSERT_EQ(modules.size(), 95) << text;
        EXPECT_TRUE(modules.startsWith(QStringLiteral("101")));
        // The centre guard starts at 45: 3 modules of start guard and six digits of 7.
        EXPECT_EQ(modules.mid(45, 5), QStringLiteral("01010"));
        EXPECT_TRUE(modules.endsWith(QStringLiteral("101")));
        const QVector<qint16> runs = EAN13Runs(modules);
        // Each digit is two bars and two spaces, so the runs are 3 + 24 + 5 + 24 + 3.
        ASSERT_EQ(runs.size(), 59) << text;
        // Run 27 is the centre guard's opening space, which puts its bars at 28 and 30. A guard
        // bar is stored as 11, its width of 1 plus a mark of 10 that run % 10 strips below.
        for (const int guard : {0, 2, 28, 30, 56, 58}) EXPECT_EQ(runs[guard], 11) << guard;
        int total = 0;
        for (const qint16 run : runs) total += run % 10;
        EXPECT_EQ(total, 95);
    }
    // Every digit code of the left half as the standard gives the digit 0:
    // L "0001101", G "0100111"; of the right half R "1110010".
    EXPECT_EQ(EncodeEAN13(QStringLiteral("0000000000000")),
              QStringLiteral("101") + QStringLiteral("0001101").repeated(6) + QStringLiteral("01010") +
                  QStringLiteral("1110010").repeated(6) + QStringLiteral("101"));
    // A first digit of 1 is not drawn itself but selects the pattern L L G L G G for the next six.
    // Only the left half is compared, so the last digit of the input does not matter here.
    EXPECT_EQ(EncodeEAN13(QStringLiteral("1000000000000")).mid(3, 42),
              QStringLiteral("000110100011010100111000110101001110100111"));
}

TEST(Ean13, DrawnBarsReadBackAsTheModuleString) {
    for (const char* text : {"4006381333931", "69-0123-4567-89", "123456789012"}) {
        const Drawn drawn = DrawAt300(QString::fromLatin1(text), 50, 20, 0);
        EXPECT_FALSE(drawn.error.has_value());
        const int row = qRound(20 * kPixelsPerMmAt300);  // mid-height
        EXPECT_EQ(ModulesOnRow(drawn.picture, row), EncodeEAN13(QString::fromLatin1(text))) << text;
    }
}

TEST(Ean13, GuardBarsReachIntoTheDigitRowAndDataBarsStopAboveIt) {
    const Drawn drawn = DrawAt300(QStringLiteral("4006381333931"), 50, 20, 10);
    const QImage& picture = drawn.picture;
    const int row = qRound(15 * kPixelsPerMmAt300);
    int guard = -1, data = -1;
    for (int x = 0, bar = 0; x < picture.width(); ++x) {
        // Passes over everything but the first pixel of each bar, so bar counts bars from 0. The +
        // 1 below steps one pixel into the bar, away from its edge.
        if (!IsBlack(picture, x, row) || (x > 0 && IsBlack(picture, x - 1, row))) continue;
        if (bar == 0) guard = x + 1;  // the start guard's first bar
        if (bar == 2) data = x + 1;   // the first bar of digit 2
        ++bar;
    }
    ASSERT_GT(guard, 0);
    ASSERT_GT(data, 0);
    const int guardBottom = BarBottom(picture, guard, row);
    const int dataBottom = BarBottom(picture, data, row);
    // Data bars end 30 twips (about 6 px) above the digits, guard bars half
    // a 10-point digit (about 20 px) into them.
    const int digitsTop = dataBottom + 1 + qRound(30 / (1440.0 / 300));
    // The limit of 10 pixels is about half the expected reach, which leaves room for font metrics
    // and rounding.
    EXPECT_GT(guardBottom, digitsTop + 10);
    EXPECT_LT(guardBottom, qRound(30 * kPixelsPerMmAt300));
    // The first digit stands left of the bars.
    bool inkLeftOfBars = false;
    // guard - 1 is the first bar's own left column, so the search ends just before it.
    for (int x = qRound(10 * kPixelsPerMmAt300); x < guard - 1; ++x)
        for (int y = digitsTop; y < qRound(30 * kPixelsPerMmAt300); ++y)
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) inkLeftOfBars = true;
    EXPECT_TRUE(inkLeftOfBars);
}

TEST(Ean13, WithoutDigitsTheBarsTakeTheWholeHeightAndTheMarginStaysEmpty) {
    for (const bool showText : {true, false}) {
        // The digits are left out in two ways, by a font size of 0 or by showText false, and both
        // must give the same layout.
        const double fontSize = showText ? 0 : 10;
        const Drawn drawn = DrawAt300(QStringLiteral("4006381333931"), 50, 20, fontSize, showText);
        const QImage& picture = drawn.picture;
        // The starting values lie outside the picture, so a blank picture fails the checks below.
        int left = picture.width(), top = picture.height(), bottom = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_EQ(top, qRound(10 * kPixelsPerMmAt300));
        EXPECT_NEAR(bottom, qRound(30 * kPixelsPerMmAt300) - 1, 1);
        EXPECT_GT(left, qRound(10 * kPixelsPerMmAt300) + 5);  // a digit's width and 15 twips
    }
}

// NormalizeEAN13 turns empty text into thirteen zeros, yet drawing it must leave the picture white
// and report no error.
TEST(Ean13, EmptyTextDrawsNothing) {
    const Drawn drawn = DrawAt300(QString(), 50, 20, 10);
    EXPECT_FALSE(drawn.error.has_value());
    for (int y = 0; y < drawn.picture.height(); y += 7)
        for (int x = 0; x < drawn.picture.width(); x += 7)
            ASSERT_EQ(drawn.picture.pixel(x, y), qRgb(255, 255, 255));
}

TEST(Ean13, DrawingKeepsTheSurfaceState) {
    QImage picture = symboltest::WhitePicture(3000, 1500);
    DrawingSurface surface(picture);
    // The values set here differ from the 12-point size passed to DrawEAN13, so a font size left
    // behind by the drawing would show.
    surface.SetScaleMode(platform::kScaleMillimeters);
    surface.SetFontName(QStringLiteral("DejaVu Serif"));
    surface.SetFontSize(7);
    surface.SetDrawWidth(3);
    EXPECT_FALSE(DrawEAN13(surface, QStringLiteral("123"), 1, 1, 20, 40, 12, true).has_value());
    EXPECT_EQ(surface.ScaleMode(), platform::kScaleMillimeters);
    EXPECT_EQ(surface.FontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(surface.FontSize(), 7);
    EXPECT_EQ(surface.DrawWidth(), 3);
}

// Drawn at printer resolution with white around and read back by two
// independent readers. The first digits 0-9 use every parity pattern.
TEST(Ean13, ReadersDecodeWhatIsDrawn) {
    // zbarimg is required for this test, while ZXingReader is an extra judge used only when it is
    // there.
    if (!symboltest::ReaderInstalled(QStringLiteral("zbarimg")))
        GTEST_SKIP() << "zbarimg missing: scripts/install-deps.sh installs zbar-tools";
    const struct {
        const char* text;
        double fontSize;
    } cases[] = {
        {"0123456789012", 10}, {"123456789012", 0},    {"2345678901234", 10},
        {"3456789012345", 9},  {"4006381333931", 10},  {"5901234123457", 0},
        {"6901234567892", 12}, {"7501031311309", 10},  {"8412345678905", 10},
        {"9780201379624", 10}, {"69-0123-4567-89", 10}, {"12345", 10},
        {"ABC", 10},
    };
    int row = 0;
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString digits = NormalizeEAN13(text);
        const Drawn drawn = DrawAt300(text, 40, 20, c.fontSize);
        // The running number gives each case its own file, so no picture overwrites an earlier
        // one.
        const QString png = symboltest::SaveTestPng(drawn.picture, QStringLiteral("ean13_%1").arg(row++));
        ASSERT_FALSE(png.isEmpty());
        EXPECT_EQ(symboltest::DecodeWithZbar(png), QStringList{digits}) << c.text;
        // Naming the format matters for the cases whose digits begin with 0, such as 12345, which
        // would otherwise read as a 12-digit UPC-A. An installed reader that finds nothing gives
        // an empty list, which still enters the block and fails.
        if (const auto zxing = symboltest::DecodeWithZxing(png, QStringLiteral("EAN-13"))) {
            EXPECT_EQ(*zxing, QStringList{digits}) << c.text;
        }
    }
}
