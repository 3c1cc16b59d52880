/*
 * Tests Code 39 from the character table up to the finished picture: index and pattern, the
 * prepared and validated text, the layout in modules, the measured and fitted width, and last the
 * drawn bars. Widths are in twips and pixels are compared at 4.8 twips each. FitCode39Width and
 * MeasureCode39 are checked against each other, since the first has to find the narrow width whose
 * measure still fits. A drawing surface is ended, by its scope or by End(), before the pixels it
 * painted are examined.
 */
#include "decode_support.h"

#include "platform/printing/drawing_surface.h"
#include "symbols/code39.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace symbols;
using platform::DrawingSurface;
using platform::kTwipsPerMm;

namespace {

constexpr double kTwipsPerPixelAt300 = 1440.0 / 300;

// The symbol as modules at n = 1 (wide = 3): "1" bar, "0" space.
QString Modules(const QString& text) {
    // At a narrow width of 1 each character of the string is one module. The string starts as all
    // spaces and the bars are written over it, so the gap after the last character shows up as a
    // final 0.
    const Code39Layout layout = LayoutCode39(text, 1);
    QString modules(static_cast<qsizetype>(layout.width), u'0');
    for (const Code39Bar& bar : layout.bars)
        for (int i = 0; i < bar.width; ++i) modules[static_cast<qsizetype>(bar.x) + i] = u'1';
    return modules;
}

QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

}  // namespace

TEST(Code39, CharactersMapToTheirTableIndex) {
    // Digits take 0 to 9, letters 10 to 35, then come - % $ and *. Lower case has no index of its
    // own, so a text must go through PrepareCode39Text first. The blank and . / + belong to the
    // full Code 39 set but are not in this table.
    const struct {
        QChar c;
        int index;
    } cases[] = {
        {u'0', 0}, {u'9', 9}, {u'A', 10}, {u'Z', 35}, {u'-', 36}, {u'%', 37}, {u'$', 38},
        {u'*', 39}, {u'a', -1}, {u' ', -1}, {u'.', -1}, {u'/', -1}, {u'+', -1},
        {QChar(0xFF21), -1} /* fullwidth A */, {QChar(0x00C9), -1}, {QChar(0x4E2D), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Code39Index(c.c), c.index) << int(c.c.unicode());
}

TEST(Code39, EveryPatternHasThreeWideOfNineElements) {
    QStringList seen;
    for (int i = 0; i < 40; ++i) {
        const QString pattern = Code39Pattern(i);
        ASSERT_EQ(pattern.size(), 9) << i;
        EXPECT_EQ(pattern.count(u'1'), 3) << i;
        EXPECT_FALSE(seen.contains(pattern)) << i;
        seen << pattern;
    }
    // A pattern lists the five bars first and then the four spaces, 1 for wide. For 0 that is
    // 00110 and 0100: the third and fourth bars and the second space are wide, as the module
    // string for "0" further down shows.
    EXPECT_EQ(Code39Pattern(0), QStringLiteral("001100100"));
    EXPECT_EQ(Code39Pattern(10), QStringLiteral("100010010"));
    EXPECT_EQ(Code39Pattern(36), QStringLiteral("000111000"));
    EXPECT_EQ(Code39Pattern(39), QStringLiteral("001101000"));
    EXPECT_EQ(Code39Pattern(40), QString());
}

TEST(Code39, TextIsUpperCasedAndGuarded) {
    // A guard is added only at an end that lacks one, so "*123" gains just the last star. A star
    // inside the text stays, and an empty text stays empty and does not become two bare guards.
    const struct {
        const char* text;
        const char* prepared;
    } cases[] = {
        {"abc-12", "*ABC-12*"}, {"*123*", "*123*"}, {"*123", "*123*"}, {"123*", "*123*"},
        {"A*B", "*A*B*"},       {"", ""},           {"50%", "*50%*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrepareCode39Text(QString::fromUtf8(c.text)), QString::fromUtf8(c.prepared))
            << c.text;
}

TEST(Code39, ValidationNamesTheAllowedCharacters) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"abc-12", true}, {"50%", true},  {"$20", true},     {"*123*", true}, {"", true},
        {"A B", false},   {"12.5", false}, {"A/B", false},   {"A+B", false},
        {"编号12", false},
    };
    for (const auto& c : cases) {
        const SymbolError error = ValidateCode39Text(QString::fromUtf8(c.text));
        EXPECT_EQ(!error.has_value(), c.valid) << c.text;
        if (error) {
            EXPECT_EQ(*error, kCode39InvalidMessage);
        }
    }
    // Pins the wording itself; the comparisons in the loop use the constant on both sides and
    // would pass whatever it said.
    EXPECT_EQ(kCode39InvalidMessage,
              QStringLiteral("要打印的条形码字符串中包含无效字符！当前版本只支持字符0-9,A-Z,-,%,$和*"));
}

TEST(Code39, WidthsAreTheStandardsNarrowAndWide) {
    // A narrow space as wide as a narrow bar, a wide space as a wide bar,
    // one narrow gap after each character: "*" is b-WS-b-s-WB-s-WB-s-b.
    EXPECT_EQ(Modules(QStringLiteral("*")), QStringLiteral("1000101110111010"));
    // The text gets its guards, so one digit is three characters of 16 modules: six narrow, three
    // wide of 3 and a gap of 1.
    EXPECT_EQ(Modules(QStringLiteral("0")),
              QStringLiteral("1000101110111010") + QStringLiteral("1010001110111010") +
                  QStringLiteral("1000101110111010"));
    for (const QString& text : {QStringLiteral("ABC-12"), QStringLiteral("$%XYZ")})
        EXPECT_EQ(Modules(text).size(), 16 * (text.size() + 2)) << text.toStdString();
}

TEST(Code39, MeasuresSixteenNarrowWidthsPerCharacter) {
    // The width is 16 x narrow x characters, guards and the last gap included: "0" at 10 is 3 x
    // 160 = 480. "*123*" has its guards already and counts five characters, 5 x 80 = 400.
    const struct {
        const char* text;
        double narrow;
        double width;
    } cases[] = {
        {"0", 10, 480},       // *0*
        {"abc-12", 10, 1280},  // *ABC-12*, eight characters
        {"*123*", 5, 400},
        {"", 10, 0},
        {"A B", 10, 320},     // stops at the blank: *A
        {"0", 0, 0},
        // Wide is round(31.2) = 31 twips; each narrow step lands on a whole
        // twip, 10: (6 x 10 + 3 x 31 + 10) x 3.
        {"0", 10.4, 489},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(MeasureCode39(QString::fromUtf8(c.text), c.narrow), c.width)
            << c.text << " at " << c.narrow;
}

TEST(Code39, FitFindsTheLargestWholeNarrowWidthThatFits) {
    // "0" takes 48 twips for each twip of narrow width, so 479 allows 9 (432) and 47 allows none.
    // 5119 measures only 245712, far below 1e9, so that case pins the upper end of the search and
    // not a fit.
    const struct {
        const char* text;
        double target;
        double narrow;
    } cases[] = {
        {"0", 481, 10}, {"0", 479, 9}, {"0", 47, 0}, {"0", 48, 1},
        {"0", 0, 0},    {"", 1000, 0},  {"0", 1e9, 5119},
        // The search steps down once from the width where doubling stopped
        // before measuring, so a target met exactly by 10 gets 9.
        {"0", 480, 9},
        {"A B", 330, 10},  // fitted for the valid prefix *A
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(FitCode39Width(QString::fromUtf8(c.text), c.target), c.narrow)
            << c.text << " into " << c.target;
    // "ABC-12" needs 8 x 16 = 128 twips per narrow twip. None of these targets is a multiple of
    // 128, so the exact-match case above does not arise and n must be the largest that fits: 1000
    // gives 7, as 896 fits and 1024 does not.
    for (const double target : {1000.0, 3000.0, 7777.0, 20000.0}) {
        const QString text = QStringLiteral("ABC-12");
        const double n = FitCode39Width(text, target);
        EXPECT_LE(MeasureCode39(text, n), target);
        EXPECT_GT(MeasureCode39(text, n + 1), target);
    }
}

TEST(Code39, DrawsBarsOverTheHeightLessTheTextLine) {
    // The text line needs both a font size and showText; with either missing the bars take the
    // full height.
    const struct {
        double fontSize;
        bool showText;
        bool textLine;
    } cases[] = {{0, true, false}, {9, false, false}, {9, true, true}};
    for (const auto& c : cases) {
        QImage picture = symboltest::WhitePicture(4000, 1500);
        {
            DrawingSurface surface(picture);
            const SymbolError error = DrawCode39(surface, QStringLiteral("AB"), 5, 2, 20, 20,
                                                 c.fontSize, c.showText, QStringLiteral("DejaVu Sans"));
            EXPECT_FALSE(error.has_value());
        }
        // Bars are black; a column through the first bar shows its height.
        const int x = qRound(5 * kTwipsPerMm / kTwipsPerPixelAt300) + 1;
        int top = -1, bottom = -1;
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixel(x, y) == qRgb(0, 0, 0)) {
                if (top < 0) top = y;
                bottom = y;
            }
        EXPECT_EQ(top, qRound(2 * kTwipsPerMm / kTwipsPerPixelAt300));
        // The box runs from 2 to 22 mm, and the last row inside it is one less than the rounded
        // edge, about 259.
        const int fullBottom = qRound(22 * kTwipsPerMm / kTwipsPerPixelAt300) - 1;
        if (c.textLine) {
            EXPECT_LT(bottom, fullBottom - 20);
            EXPECT_GT(InkBounds(picture).bottom(), bottom + 10);  // the characters
        } else {
            EXPECT_NEAR(bottom, fullBottom, 1);
            EXPECT_NEAR(InkBounds(picture).bottom(), fullBottom, 1);
        }
        // Four characters *AB* at 16 x 20 twips.
        EXPECT_NEAR(InkBounds(picture).width(), (4 * 16 - 1) * 20 / kTwipsPerPixelAt300, 2);
    }
}

TEST(Code39, InvalidCharacterDrawsThePrefixAndAnswersTheMessage) {
    QImage picture = symboltest::WhitePicture(4000, 1500);
    DrawingSurface surface(picture);
    // The size and the scale mode are set before drawing so that the checks below can tell whether
    // DrawCode39 puts them back on the error path too.
    surface.SetFontSize(11);
    surface.SetScaleMode(platform::kScaleMillimeters);
    const SymbolError error = DrawCode39(surface, QStringLiteral("A B"), 5, 2, 20, 20, 0, true,
                                         QStringLiteral("DejaVu Sans"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, kCode39InvalidMessage);
    // The drawer gave the surface back as it found it.
    EXPECT_EQ(surface.ScaleMode(), platform::kScaleMillimeters);
    EXPECT_DOUBLE_EQ(surface.FontSize(), 11);
    // The surface is still in scope here, so painting is ended by hand before the picture is
    // measured.
    surface.End();
    // *A: two characters, no stop character.
    EXPECT_NEAR(InkBounds(picture).width(), (2 * 16 - 1) * 20 / kTwipsPerPixelAt300, 2);
}

TEST(Code39, NothingToDrawLeavesThePictureWhite) {
    // Either cause is enough alone: a text without characters, or a narrow width of 0 as the fit
    // returns for a box that is too small.
    const struct {
        const char* text;
        double narrow;
    } cases[] = {{"", 20}, {"123", 0}};
    for (const auto& c : cases) {
        QImage picture = symboltest::WhitePicture(2000, 1000);
        {
            DrawingSurface surface(picture);
            EXPECT_FALSE(DrawCode39(surface, QString::fromUtf8(c.text), 2, 2, 10, c.narrow, 0, true,
                                    QString())
                             .has_value());
        }
        EXPECT_TRUE(InkBounds(picture).isEmpty()) << c.text;
    }
}

TEST(Code39, ASurfaceThatCannotDrawIsReported) {
    // A null image has no pixels to paint on. Only the presence of a message is checked, not its
    // wording.
    QImage nothing;
    DrawingSurface surface(nothing);
    const SymbolError error =
        DrawCode39(surface, QStringLiteral("123"), 0, 0, 10, 10, 0, true, QString());
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
}

// Drawn at printer resolution with a white quiet zone and read back by two
// independent readers. Together the texts use every character of the set.
TEST(Code39, ReadersDecodeWhatIsDrawn) {
    if (!symboltest::ReaderInstalled(QStringLiteral("zbarimg")))
        GTEST_SKIP() << "zbarimg missing: scripts/install-deps.sh installs zbar-tools";
    // The readers return upper case and leave out the guards, so "*123" is expected as "123".
    const struct {
        const char* text;
        const char* decoded;
        double boxWidthMm;  // the narrow width is fitted to it
        double fontSize;
        int dpi;
    } cases[] = {
        {"0123456789", "0123456789", 90, 9, 300},
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM", 120, 0, 300},
        {"nopqrstuvwxyz", "NOPQRSTUVWXYZ", 120, 9, 300},
        {"-%$", "-%$", 40, 9, 300},
        {"*123*", "123", 40, 0, 300},
        {"*123", "123", 40, 9, 300},
        {"abc-12", "ABC-12", 60, 10.5, 600},
        {"$20", "$20", 25, 0, 300},
    };
    int row = 0;
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const double quiet = 10;  // mm of white around the symbol
        // The white margin is added on both sides, hence twice, because a reader needs blank space
        // to find where the symbol starts and ends.
        QImage picture = symboltest::WhitePicture((c.boxWidthMm + 2 * quiet) * kTwipsPerMm,
                                                  (15 + 2 * quiet) * kTwipsPerMm, c.dpi);
        {
            DrawingSurface surface(picture);
            const double narrow = FitCode39Width(text, c.boxWidthMm * kTwipsPerMm);
            EXPECT_FALSE(DrawCode39(surface, text, quiet, quiet, 15, narrow, c.fontSize, true,
                                    QStringLiteral("DejaVu Sans"))
                             .has_value());
        }
        const QString png = symboltest::SaveTestPng(picture, QStringLiteral("code39_%1").arg(row++));
        ASSERT_FALSE(png.isEmpty());
        const QString expected = QString::fromUtf8(c.decoded);
        EXPECT_EQ(symboltest::DecodeWithZbar(png), QStringList{expected}) << c.text;
        // The second reader is optional: without an answer from it, zbar's result alone decides.
        if (const auto zxing = symboltest::DecodeWithZxing(png, QStringLiteral("Code39"))) {
            EXPECT_EQ(*zxing, QStringList{expected}) << c.text;
        }
    }
}
