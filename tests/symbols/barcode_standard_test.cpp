/*
 * Tests the layer that takes a standard's number and a text and chooses how to validate and draw
 * it. DrawBox draws one symbol into a white picture and hands back the answer, and InkBounds
 * measures where anything was painted, so position, width and emptiness are judged on pixels. The
 * dispatch test also has zbar read the picture back, which shows that the right standard was
 * drawn. Sizes are given in millimetres, and the expected pixels assume 300 dots per inch.
 */
#include "decode_support.h"

#include "platform/printing/drawing_surface.h"
#include "platform/printing/font_families.h"
#include "symbols/barcode_standard.h"
#include "symbols/code39.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace symbols;
using platform::DrawingSurface;
using platform::kTwipsPerMm;

namespace {

// A pixel that is not pure white counts as ink, so grey edges of smoothed text are included. An
// all-white picture gives an empty rectangle. right() is the last inked column itself, which is
// why the tests add 1 to get the edge.
QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A box of w x h mm at (10, 10) mm in a picture with 10 mm of white around.
QImage DrawBox(int standard, const QString& text, double w, double h, double fontSize,
               SymbolError* error = nullptr) {
    QImage picture = symboltest::WhitePicture((w + 20) * kTwipsPerMm, (h + 20) * kTwipsPerMm);
    DrawingSurface surface(picture);
    const SymbolBox box{10, 10, w, h, fontSize, QStringLiteral("DejaVu Sans")};
    const SymbolError result = DrawSymbol(surface, standard, text, box);
    if (error) *error = result;
    return picture;
}

}  // namespace

TEST(BarcodeStandard, SmallBoxFontsGiveNoTextLine) {
    // The size set for the box decides whether there is a text line, and the scaled size is what
    // comes back: 1 with 5 gives 0, but 9 with 4.5 gives 4.5. The limit lies above 2 and no higher
    // than 2.25.
    const struct {
        double boxSize, scaled, expected;
    } cases[] = {{2, 2, 0}, {2.25, 2.25, 2.25}, {1, 5, 0}, {9, 4.5, 4.5}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SymbolFontSize(c.boxSize, c.scaled), c.expected) << c.boxSize;
}

TEST(BarcodeStandard, OnlyJpgFilesArePictures) {
    // Only the ending counts, in either case, so a bare ".jpg" is a picture while "a.jpg " with
    // its trailing blank is not.
    const struct {
        const char* content;
        bool picture;
    } cases[] = {
        {"/home/a/logo.jpg", true}, {"LOGO.JPG", true}, {"x.Jpg", true}, {".jpg", true},
        {"12.5", false},            {"A.B", false},     {"photo.png", false},
        {"jpg", false},             {"a.jpg ", false},  {"a.jpeg", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPictureContent(QString::fromUtf8(c.content)), c.picture) << c.content;
}

TEST(BarcodeStandard, ValidationIsTheStandardsOwn) {
    const QString tooLong(2954, u'a');  // byte mode holds 2953 at level L
    // The same text can pass in one standard and fail in another: the blank in "A B" is refused
    // for Code 39 only, and the 2954 characters for the QR code only. An unknown standard such as
    // 3 refuses nothing, nor does an empty text in Code 39.
    const struct {
        int standard;
        QString text;
        bool valid;
    } cases[] = {
        {kCode39, QStringLiteral("A B"), false}, {kCode39, QStringLiteral("abc-12"), true},
        {kEan13, QStringLiteral("A B"), true},   {kEan13, tooLong, true},
        {kQrCode, QStringLiteral("A B"), true},  {kQrCode, QString(2953, u'a'), true},
        {kQrCode, tooLong, false},               {3, QStringLiteral("A B"), true},
        {kCode39, QString(), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!ValidateSymbolText(c.standard, c.text).has_value(), c.valid)
            << c.standard << " " << c.text.left(10).toStdString();
    EXPECT_EQ(ValidateSymbolText(kCode39, QStringLiteral("12.5")), kCode39InvalidMessage);
}

TEST(BarcodeStandard, DispatchDrawsTheTextInItsStandard) {
    if (!symboltest::ReaderInstalled(QStringLiteral("zbarimg")))
        GTEST_SKIP() << "zbarimg missing: scripts/install-deps.sh installs zbar-tools";
    platform::InstallFontSubstitutions();  // the digits' "宋体" as the program draws it
    // The EAN-13 answer is 6901234567 filled up with two zeros to twelve digits, then the check
    // digit: 18 + 3 x 25 = 93, which needs 7 to reach 100. The final 89 of the text is not part of
    // it.
    const struct {
        int standard;
        const char* text;
        double w, h;
        const char* decoded;
    } cases[] = {
        {kCode39, "abc-12", 60, 15, "ABC-12"},
        {kEan13, "69-0123-4567-89", 40, 20, "0069012345677"},
        {kQrCode, "票据 No.12", 25, 25, "票据 No.12"},
    };
    int row = 0;
    for (const auto& c : cases) {
        SymbolError error;
        const QImage picture = DrawBox(c.standard, QString::fromUtf8(c.text), c.w, c.h, 9, &error);
        EXPECT_FALSE(error.has_value()) << c.text;
        // The symbol stays inside its box.
        const double pixelsPerMm = 300 / 25.4;
        const QRect box(qRound(10 * pixelsPerMm), qRound(10 * pixelsPerMm),
                        qRound(c.w * pixelsPerMm), qRound(c.h * pixelsPerMm));
        // One pixel of play on each side absorbs the rounding of millimetres: 10 mm are 118.1
        // pixels and become 118.
        EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(InkBounds(picture))) << c.text;
        const QString png = symboltest::SaveTestPng(picture, QStringLiteral("dispatch_%1").arg(row++));
        EXPECT_EQ(symboltest::DecodeWithZbar(png), QStringList{QString::fromUtf8(c.decoded)}) << c.text;
    }
}

// The EAN-13 bars fill the box's width and end inside it whatever the
// width, with the digits in the font the program draws them in (the
// digit's width sets the module's), under any locale.
TEST(BarcodeStandard, AnEan13SymbolEndsInsideItsBoxAtEveryWidth) {
    platform::InstallFontSubstitutions();
    const double pixelsPerMm = 300 / 1440.0 * kTwipsPerMm;
    // Steps of 0.5 are exact in a double, so the loop does reach 60. Many widths are tried because
    // each one rounds differently to whole pixels.
    for (double w = 25; w <= 60; w += 0.5) {
        const QImage picture = DrawBox(kEan13, QStringLiteral("690123456789"), w, 20, 9);
        const QRect ink = InkBounds(picture);
        // The two checks leave two possible edges. At 25 mm the box ends at 35 mm, about 413.4
        // pixels, so the ink must end at 413 or 412.
        EXPECT_LE(ink.right() + 1, qRound((10 + w) * pixelsPerMm)) << w << " mm";
        EXPECT_GE(ink.right() + 1, qRound((10 + w) * pixelsPerMm) - 1) << w << " mm: the bars fill the width";
    }
}

TEST(BarcodeStandard, CodeThirtyNineFillsTheBoxWidth) {
    // The narrow width is fitted to the box: the symbol is as wide as it can
    // be without passing the box's right edge.
    const QString text = QStringLiteral("12345");
    const double w = 50;
    // Font size 0 leaves out the text line, so the ink measured is that of the bars alone.
    const QImage picture = DrawBox(kCode39, text, w, 10, 0);
    const double narrow = FitCode39Width(text, w * kTwipsPerMm);
    const double pixelsPerTwip = 300 / 1440.0;
    // The measured width includes the gap after the last character, which is white, hence one
    // narrow width less. Seven characters with the guards take 112 narrow widths; 50 mm are about
    // 2835 twips, so 25 fits and the ink is 111 x 25 = 2775 twips, or 578 pixels.
    EXPECT_NEAR(InkBounds(picture).width(), (MeasureCode39(text, narrow) - narrow) * pixelsPerTwip, 2);
    EXPECT_GT(MeasureCode39(text, narrow + 1), w * kTwipsPerMm);
}

TEST(BarcodeStandard, NothingIsDrawnForAnUnknownStandardOrAnEmptyText) {
    const struct {
        int standard;
        const char* text;
    } cases[] = {{3, "123"}, {-1, "123"}, {kCode39, ""}, {kEan13, ""}, {kQrCode, ""}};
    for (const auto& c : cases) {
        SymbolError error;
        const QImage picture = DrawBox(c.standard, QString::fromUtf8(c.text), 30, 15, 9, &error);
        // Having nothing to draw is not an error: the answer stays empty and so does the picture.
        EXPECT_FALSE(error.has_value());
        EXPECT_TRUE(InkBounds(picture).isEmpty()) << c.standard << " " << c.text;
    }
}

TEST(BarcodeStandard, TextsThatCannotBeDrawnWholeAreAnsweredNotShown) {
    const struct {
        int standard;
        QString text;
    } cases[] = {
        {kCode39, QStringLiteral("A B")},
        {kQrCode, QString(2954, u'a')},
    };
    for (const auto& c : cases) {
        SymbolError error;
        DrawBox(c.standard, c.text, 40, 40, 9, &error);
        EXPECT_EQ(error, ValidateSymbolText(c.standard, c.text)) << c.standard;
        // Needed beside the comparison, which would also hold if both answers were empty.
        EXPECT_TRUE(error.has_value());
    }
}
