// Symbols made once and kept: drawing a kept symbol gives the picture the
// first drawing gave, which made it anew, and what is kept is what the
// encoder and the fit make; another text or box size is made anew.
#include "decode_support.h"

#include "platform/printing/drawing_surface.h"
#include "symbols/barcode_standard.h"
#include "symbols/code39.h"
#include "symbols/kept_symbols.h"
#include "symbols/qr_text.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace symbols;
using platform::kTwipsPerMm;

namespace {

// The box's symbol in a white picture at 300 dpi with 10 mm around it.
QImage Drawn(int standard, const QString& text, double w, double h) {
    QImage picture = symboltest::WhitePicture((w + 20) * kTwipsPerMm, (h + 20) * kTwipsPerMm);
    platform::DrawingSurface surface(picture);
    DrawSymbol(surface, standard, text, SymbolBox{10, 10, w, h, 9, QStringLiteral("DejaVu Sans")});
    return picture;
}

// The right edge of the ink, in pixels.
int InkRight(const QImage& picture) {
    int right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = right + 1; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) right = x;
    return right;
}

long long MadeOf(int standard) {
    const SymbolsMade made = SymbolsMadeSoFar();
    return standard == kQrCode ? made.qr : made.code39Fits + made.code39Layouts;
}

struct Box {
    int standard;
    const char* text;
    double w, h;
};

const Box kBoxes[] = {
    {kQrCode, "VLM-2026-000417-15429-17-PAY", 30, 30},
    {kQrCode, "收款人：单位00417有限公司", 25, 25},
    {kCode39, "NO-000417", 65, 18},
    {kCode39, "abc-12", 40, 12},  // lower case, drawn upper-cased
};

TEST(KeptSymbols, ASecondDrawingTakesTheKeptSymbolAndDrawsTheSame) {
    for (const Box& b : kBoxes) {
        const QString text = QString::fromUtf8(b.text);
        SCOPED_TRACE(b.text);
        const long long before = MadeOf(b.standard);
        const QImage first = Drawn(b.standard, text, b.w, b.h);
        EXPECT_GT(MadeOf(b.standard), before);
        const long long made = MadeOf(b.standard);
        EXPECT_EQ(Drawn(b.standard, text, b.w, b.h), first);
        EXPECT_EQ(MadeOf(b.standard), made) << "made again";
    }
}

TEST(KeptSymbols, WhatIsKeptIsWhatTheEncoderAndTheFitMake) {
    QRCode encoder;
    for (const char* text : {"VLM-2026-000417-15429-17-PAY", "收款人", "1"}) {
        const QrEncodeResult anew = EncodeQRText(encoder, QString::fromUtf8(text));
        const auto kept = KeptQrSymbol(QString::fromUtf8(text));
        ASSERT_TRUE(kept->symbol && anew.symbol) << text;
        EXPECT_EQ(kept->symbol->modules, anew.symbol->modules) << text;
        EXPECT_EQ(kept->symbol->size, anew.symbol->size) << text;
        EXPECT_FALSE(kept->tooLong);
    }
    const QString tooLong(2954, u'a');
    EXPECT_FALSE(KeptQrSymbol(tooLong)->symbol);
    EXPECT_TRUE(KeptQrSymbol(tooLong)->tooLong);

    for (const double target : {1000.0, 3685.0, 3686.0, 50.0}) {
        EXPECT_EQ(KeptCode39Fit(QStringLiteral("NO-000417"), target), FitCode39Width(QStringLiteral("NO-000417"), target))
            << target;
        const auto kept = KeptCode39Layout(QStringLiteral("NO-000417"), 12);
        const Code39Layout anew = LayoutCode39(QStringLiteral("NO-000417"), 12);
        ASSERT_EQ(kept->bars.size(), anew.bars.size());
        for (qsizetype i = 0; i < anew.bars.size(); ++i) {
            EXPECT_EQ(kept->bars[i].x, anew.bars[i].x);
            EXPECT_EQ(kept->bars[i].width, anew.bars[i].width);
        }
        EXPECT_EQ(kept->charX, anew.charX);
        EXPECT_EQ(kept->text, anew.text);
    }
}

// The next record's code in the same box, or the same code in a box of
// another size, is made anew: a reader finds the new text, and the
// picture is the one a first drawing of it gives.
TEST(KeptSymbols, AnotherTextOrBoxSizeIsNotServedTheKeptSymbol) {
    struct Change {
        Box shown, next;
    } changes[] = {
        {{kQrCode, "VLM-2026-000417", 30, 30}, {kQrCode, "VLM-2026-000418", 30, 30}},
        {{kCode39, "NO-000417", 65, 18}, {kCode39, "NO-000418", 65, 18}},
        {{kCode39, "NO-000417", 65, 18}, {kCode39, "NO-000417", 40, 18}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.next.text);
        const QImage shown = Drawn(c.shown.standard, QString::fromUtf8(c.shown.text), c.shown.w, c.shown.h);
        const long long before = MadeOf(c.next.standard);
        const QImage next = Drawn(c.next.standard, QString::fromUtf8(c.next.text), c.next.w, c.next.h);
        EXPECT_GT(MadeOf(c.next.standard), before);
        if (c.shown.w == c.next.w) {
            EXPECT_NE(next, shown);
        }
        // Fitted to the new box, the bars end inside it.
        EXPECT_LE(InkRight(next), (10 + c.next.w) * 300 / 25.4);
        if (!symboltest::ReaderInstalled(QStringLiteral("zbarimg"))) continue;
        const auto read = symboltest::DecodeWithZbar(symboltest::SaveTestPng(next, QStringLiteral("next")));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, QStringList{QString::fromUtf8(c.next.text)});
    }
}

}  // namespace
