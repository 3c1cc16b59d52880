/*
 * Draws through DrawingSurface into images held in memory and judges the result by reading the
 * pixels back. The tests that look at pixels start from a white image of a chosen resolution, draw
 * in twips or millimetres, end the painting and then take the bounds or colours of whatever is no
 * longer white. The others check what the surface reports of itself: its settings, conversions,
 * text sizes, current point and refusals. Expected positions follow from the resolution stored in
 * the image, so that and the drawing units must be changed together.
 */
#include "platform/printing/drawing_surface.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The resolution has to be stored in the image, since that is where a painter's device gets it.
// 300 dpi becomes 300 / 0.0254 = 11811 dots per metre after rounding, and 11811 * 0.0254 is
// 299.9994, which rounds back to 300.
QImage WhiteImage(int width, int height, int dpi) {
    QImage image(width, height, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

// The comparison is exact, so a pixel faintly tinted at the edge of a glyph already counts as ink.
bool IsWhite(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); }

// The bounding rectangle of all pixels that are not white.
QRect InkBounds(const QImage& image) {
    // A default QRect is empty and adds nothing to a union, so an all-white image gives an empty
    // rectangle of height 0.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!IsWhite(image, x, y)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

}  // namespace

// The corners are in the units of scaleMode, while pixels is position and size on the device. At
// 96 dpi, 150 twips are 150 * 96 / 1440 = 10 pixels.
struct FilledBoxCase {
    int dpi;
    int scaleMode;
    double x1, y1, x2, y2;
    QRect pixels;
};

TEST(DrawingSurface, FilledBoxCoversTheDevicePixelsOfItsUnits) {
    const FilledBoxCase cases[] = {
        // One inch is 1440 twips and 25.4 mm, whatever the resolution.
        {300, kScaleTwips, 0, 0, 1440, 720, QRect(0, 0, 300, 150)},
        {96, kScaleTwips, 150, 300, 300, 450, QRect(10, 20, 10, 10)},
        {300, kScaleMillimeters, 25.4, 0, 50.8, 12.7, QRect(300, 0, 300, 150)},
        {600, kScaleMillimeters, 0, 0, 2.54, 2.54, QRect(0, 0, 60, 60)},
        // Corners given the other way round make the same box.
        {96, kScaleTwips, 300, 450, 150, 300, QRect(10, 20, 10, 10)},
        // A box thinner than a pixel still shows.
        {96, kScaleTwips, 30, 30, 33, 33, QRect(2, 2, 1, 1)},
    };
    for (const FilledBoxCase& c : cases) {
        // The expected boxes reach at most x 600 and y 150, which leaves white around them where a
        // box drawn too large would show.
        QImage image = WhiteImage(700, 400, c.dpi);
        DrawingSurface surface(image);
        ASSERT_TRUE(surface.SetScaleMode(c.scaleMode));
        // The two flags make the call draw a box between the corners and fill it; without them it
        // draws a plain line.
        EXPECT_TRUE(surface.Line(c.x1, c.y1, c.x2, c.y2, 0, true, true));
        surface.End();
        EXPECT_EQ(InkBounds(image), c.pixels) << c.dpi << " dpi, " << c.x1 << "," << c.y1;
        // The bounds say nothing of colour, so one corner pixel is checked to be fully black.
        EXPECT_EQ(image.pixel(c.pixels.topLeft()), qRgb(0, 0, 0));
    }
}

TEST(DrawingSurface, AdjacentFilledBoxesNeitherOverlapNorLeaveGaps) {
    // In XOR mode a pixel covered twice turns white again and a gap stays
    // white, so a row of boxes sharing their edges must come out all black.
    // 7 twips at 300 dpi is about 1.46 pixels: edges fall between pixels.
    QImage image = WhiteImage(400, 20, 300);
    DrawingSurface surface(image);
    ASSERT_TRUE(surface.SetDrawMode(kDrawModeXorPen));
    const double step = 7.0;
    // White XORed onto white gives black. The right edge of one box and the left edge of the next
    // come from the same product, such as 3 * 7 = 21 twips, so both must land on the same device
    // position.
    for (int i = 0; i < 100; ++i)
        surface.Line(i * step, 0, (i + 1) * step, 48, 0xFFFFFF, true, true);
    surface.End();
    // 700 twips are 145.83 pixels, rounded to 146: columns 0 to 145 must be black and column 146
    // the first white one. The boxes are 48 twips or 10 pixels high, so row 5 runs through their
    // middle.
    const int end = qRound(100 * step * 300 / 1440);
    for (int x = 0; x < end; ++x) EXPECT_EQ(image.pixel(x, 5), qRgb(0, 0, 0)) << "x " << x;
    EXPECT_TRUE(IsWhite(image, end, 5));
}

TEST(DrawingSurface, XorLineDrawnTwiceLeavesNoTrace) {
    QImage image = WhiteImage(200, 200, 96);
    DrawingSurface surface(image);
    surface.SetDrawMode(kDrawModeXorPen);
    surface.SetDrawWidth(3);
    // The line and the box outline start at the same point and overlap there. That does no harm,
    // because the second pass repeats the same pixels and XOR undoes itself in any order.
    for (int pass = 0; pass < 2; ++pass) {
        surface.Line(150, 150, 2500, 2000, 0xFFFFFF);
        surface.Line(150, 150, 1500, 1500, 0xFFFFFF, true);
        // Without this look after the first pass, a surface that drew nothing at all would pass
        // the final check too.
        if (pass == 0) {
            const QImage between = image.copy();
            EXPECT_FALSE(InkBounds(between).isEmpty());
        }
    }
    surface.End();
    EXPECT_TRUE(InkBounds(image).isEmpty());
}

TEST(DrawingSurface, DrawWidthIsInDevicePixelsAndStyleFollowsIt) {
    struct Case {
        int drawWidth;
        int drawStyle;
        int inkedColumns;  // of a horizontal line 100 px long
        int thickness;
    };
    // An inkedColumns of -1 means that the exact count is left open and only a range is checked.
    const Case cases[] = {
        {1, kDrawStyleSolid, 100, 1},
        {4, kDrawStyleSolid, 100, 4},
        {1, 2, -1, 1},    // dotted: gaps along the line
        {3, 2, 100, 3},   // a wide pen draws solid whatever the style
        {1, kDrawStyleInvisible, 0, 0},
    };
    for (const Case& c : cases) {
        // At 300 dpi a twip is a fifth of a pixel: a unit-independent width.
        QImage image = WhiteImage(200, 60, 300);
        DrawingSurface surface(image);
        ASSERT_TRUE(surface.SetDrawWidth(c.drawWidth));
        ASSERT_TRUE(surface.SetDrawStyle(c.drawStyle));
        // At 300 dpi the line starts at 48 twips = 10 pixels, is 480 twips = 100 pixels long and
        // lies at 144 twips = row 30.
        EXPECT_TRUE(surface.Line(48, 144, 48 + 480, 144, 0));
        surface.End();
        const QRect ink = InkBounds(image);
        EXPECT_EQ(ink.height(), c.thickness) << c.drawWidth << "/" << c.drawStyle;
        int inked = 0;
        for (int x = 10; x < 110; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (!IsWhite(image, x, y)) {
                    ++inked;
                    break;
                }
        // A dotted line must show both ink and gaps, hence more than 20 but fewer than 90 of the
        // 100 columns.
        if (c.inkedColumns >= 0)
            EXPECT_EQ(inked, c.inkedColumns) << c.drawWidth << "/" << c.drawStyle;
        else
            EXPECT_TRUE(inked > 20 && inked < 90) << inked;
    }
}

// Only the font size is set beforehand. The other checks compare with what a new surface starts
// with, so they also pin those defaults: a width of 1, twips and the copy pen.
TEST(DrawingSurface, RefusedSettingsKeepTheOldValue) {
    QImage image = WhiteImage(10, 10, 96);
    DrawingSurface surface(image);
    surface.SetFontSize(12);
    EXPECT_FALSE(surface.SetFontSize(0));
    EXPECT_DOUBLE_EQ(surface.FontSize(), 12);
    EXPECT_FALSE(surface.SetDrawWidth(0));
    EXPECT_EQ(surface.DrawWidth(), 1);
    EXPECT_FALSE(surface.SetScaleMode(3));
    EXPECT_EQ(surface.ScaleMode(), kScaleTwips);
    EXPECT_FALSE(surface.SetDrawMode(4));
    EXPECT_EQ(surface.DrawMode(), kDrawModeCopyPen);
    EXPECT_FALSE(surface.LastError().isEmpty());
}

TEST(DrawingSurface, ScaleConvertsBetweenTwipsAndMillimetres) {
    QImage image = WhiteImage(10, 10, 300);
    DrawingSurface surface(image);
    // 10 mm are 10 / 25.4 * 1440 = 566.929 twips; the resolution does not enter into it.
    EXPECT_NEAR(surface.ScaleX(10, kScaleMillimeters, kScaleTwips), 566.929, 1e-3);
    EXPECT_NEAR(surface.ScaleY(1440, kScaleTwips, kScaleMillimeters), 25.4, 1e-9);
    EXPECT_DOUBLE_EQ(surface.ScaleX(7, kScaleTwips, kScaleTwips), 7);
    // From here on sizes are in millimetres: the image's 10 pixels at 300 dpi are about 0.847 mm
    // wide.
    surface.SetScaleMode(kScaleMillimeters);
    EXPECT_NEAR(surface.PixelsPerUnitX(), 300 / 25.4, 1e-9);
    EXPECT_NEAR(surface.ScaleWidth(), 10 * 25.4 / 300, 1e-9);
}

TEST(DrawingSurface, PrintHangsTheTextFromTheCurrentPoint) {
    // A short text (the characters under a bar code) and a long one take
    // different paths to the painter and must land alike.
    for (const QString& text : {QStringLiteral("HM"), QStringLiteral("HMHMHMHMHMH")}) {
        QImage image = WhiteImage(1200, 400, 300);
        DrawingSurface surface(image);
        surface.SetFontName(QStringLiteral("DejaVu Sans"));
        surface.SetFontSize(12);
        surface.SetForeColor(0x0000FF);  // red as &HBBGGRR
        surface.SetCurrentX(480);        // 100 px
        surface.SetCurrentY(960);        // 200 px
        // Measured after the font is set and before printing, because the checks on the current
        // point and on the ink build on these two sizes.
        const double height = surface.TextHeight(text);
        const double width = surface.TextWidth(text);
        // With false the current point stays on the line, just behind the text. The empty Print
        // further down then ends the line: x goes back to 0, not to the starting 480, and y moves
        // down by one line height.
        EXPECT_TRUE(surface.Print(text, false));
        EXPECT_NEAR(surface.CurrentX(), 480 + width, 1e-6);
        EXPECT_NEAR(surface.CurrentY(), 960, 1e-6);
        EXPECT_TRUE(surface.Print(QString()));
        EXPECT_DOUBLE_EQ(surface.CurrentX(), 0);
        EXPECT_NEAR(surface.CurrentY(), 960 + height, 1e-6);
        surface.End();

        const QRect ink = InkBounds(image);
        const double pixelsPerTwip = 300.0 / 1440;
        EXPECT_GE(ink.top(), 200) << text.toStdString();
        EXPECT_LT(ink.bottom(), 200 + height * pixelsPerTwip);
        EXPECT_GE(ink.left(), 100);
        EXPECT_LE(ink.right(), 100 + width * pixelsPerTwip + 1);
        // A 12-point capital is most of a 12-point line: about 35 of 50 px.
        EXPECT_GT(ink.height(), 25);
        // Drawn in the text colour: red, blended with white at the edges only.
        int solid = 0;
        // Red is full in both the text colour and the white ground, so any blend of the two keeps
        // it high. Green tells them apart: below 30 the pixel is almost pure text colour.
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                EXPECT_GE(qRed(p), 250);
                if (qGreen(p) < 30) ++solid;
            }
        EXPECT_GT(solid, 100);
    }
}

TEST(DrawingSurface, TextDrawnAfterOwnPainterUseKeepsItsColour) {
    // Drawing with the painter directly may change its pen; the surface's
    // next Print still uses the text colour.
    QImage image = WhiteImage(400, 200, 96);
    DrawingSurface surface(image);
    surface.SetFontSize(20);
    surface.SetForeColor(0xFF0000);  // blue
    surface.Print(QStringLiteral("A"));
    surface.Painter()->setPen(Qt::green);
    // 1500 twips are 100 pixels, clear of the first letter. The y has to be set again because the
    // first Print moved down a line.
    surface.SetCurrentX(1500);
    surface.SetCurrentY(0);
    surface.Print(QStringLiteral("A"));
    surface.End();
    // Blue ink, white ground and their blends all have a blue channel of 255, while the green pen
    // would bring it down to 0, so this one channel is enough.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qBlue(image.pixel(x, y)), 255) << x << "," << y;
}

TEST(DrawingSurface, TextSizeIsMeasuredOnTheDevice) {
    // The same 12-point text is as many twips wide at any resolution, up to
    // the hinting of each device's glyphs.
    QImage low = WhiteImage(10, 10, 96);
    QImage high = WhiteImage(10, 10, 600);
    DrawingSurface onLow(low), onHigh(high);
    // Both surfaces need the same font, or the widths compared below would differ for reasons
    // other than resolution.
    for (DrawingSurface* s : {&onLow, &onHigh}) {
        s->SetFontName(QStringLiteral("DejaVu Sans"));
        s->SetFontSize(12);
    }
    const QString text = QStringLiteral("Velmora 2024");
    EXPECT_NEAR(onLow.TextWidth(text), onHigh.TextWidth(text), onHigh.TextWidth(text) * 0.08);
    EXPECT_NEAR(onLow.TextHeight(text), onHigh.TextHeight(text), onHigh.TextHeight(text) * 0.08);
    // About 12 points: between 1 and 1.5 times 240 twips.
    EXPECT_GT(onHigh.TextHeight(text), 240);
    EXPECT_LT(onHigh.TextHeight(text), 360);
    EXPECT_NEAR(onHigh.TextHeight(QStringLiteral("a\nb")), 2 * onHigh.TextHeight(text), 1e-6);
    // Only the 600 dpi surface changes its unit. The other still answers in twips, so its width is
    // divided by the twips per millimetre before comparing.
    onHigh.SetScaleMode(kScaleMillimeters);
    EXPECT_NEAR(onHigh.TextWidth(text), onLow.TextWidth(text) / kTwipsPerMm,
                onHigh.TextWidth(text) * 0.08);
}

TEST(DrawingSurface, StateKeeperGivesBackWhatAPainterChanged) {
    QImage image = WhiteImage(10, 10, 96);
    DrawingSurface surface(image);
    surface.SetScaleMode(kScaleMillimeters);
    surface.SetDrawWidth(2);
    surface.SetDrawMode(kDrawModeXorPen);
    surface.SetDrawStyle(1);
    surface.SetFontName(QStringLiteral("DejaVu Serif"));
    surface.SetFontSize(7);
    const SurfaceState before = surface.SaveState();
    {
        // The keeper restores the state when it is destroyed at the closing brace, so the changes
        // must lie inside the block and the checks after it. It needs a name: an unnamed temporary
        // would be gone before the first change.
        SurfaceStateKeeper keep(surface);
        surface.SetScaleMode(kScaleTwips);
        surface.SetDrawWidth(1);
        surface.SetDrawMode(kDrawModeCopyPen);
        surface.SetDrawStyle(kDrawStyleSolid);
        surface.SetFontName(QStringLiteral("DejaVu Sans"));
        surface.SetFontSize(20);
    }
    EXPECT_EQ(surface.ScaleMode(), kScaleMillimeters);
    EXPECT_EQ(surface.DrawWidth(), 2);
    EXPECT_EQ(surface.DrawMode(), kDrawModeXorPen);
    EXPECT_EQ(surface.DrawStyle(), 1);
    EXPECT_EQ(surface.Font(), before.font);
    EXPECT_DOUBLE_EQ(surface.FontSize(), 7);
}

TEST(DrawingSurface, PaintPictureStretchesIntoTheBox) {
    // Stretched to 80 pixels, each source pixel covers 40: red from x 10 to 49, blue from 50 to
    // 89. The samples at 20 and 80 keep away from the seam, where smoothing could mix the colours.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    QImage image = WhiteImage(100, 100, 96);
    DrawingSurface surface(image);
    EXPECT_TRUE(surface.PaintPicture(picture, 150, 150, 1200, 600));  // 10,10 80x40 px
    EXPECT_FALSE(surface.PaintPicture(QImage(), 0, 0, 100, 100));
    EXPECT_FALSE(surface.LastError().isEmpty());
    surface.End();
    // These bounds also show that the refused empty picture, aimed at the top left corner, left no
    // mark.
    EXPECT_EQ(InkBounds(image), QRect(10, 10, 80, 40));
    EXPECT_EQ(image.pixel(20, 30), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(80, 30), qRgb(0, 0, 255));
}

TEST(DrawingSurface, ASurfaceThatCannotDrawSaysSo) {
    // A null image has no pixels, so no painter can begin on it; the surface must report this
    // through its results instead of crashing.
    QImage nothing;
    DrawingSurface onNothing(nothing);
    EXPECT_FALSE(onNothing.IsActive());
    EXPECT_FALSE(onNothing.Line(0, 0, 100, 100, 0, true, true));
    EXPECT_FALSE(onNothing.Print(QStringLiteral("x")));
    EXPECT_FALSE(onNothing.LastError().isEmpty());
    EXPECT_EQ(onNothing.Painter(), nullptr);

    // A QPainter built without a device is not active, which is the second way to get a surface
    // that cannot draw.
    QPainter idle;
    DrawingSurface onIdle(idle);
    EXPECT_FALSE(onIdle.IsActive());
    EXPECT_FALSE(onIdle.Line(0, 0, 10, 10, 0));
}

TEST(DrawingSurface, DrawsThroughTheCallersPainter) {
    QImage image = WhiteImage(100, 100, 96);
    QPainter painter(&image);
    {
        // This surface borrows a painter that is already running. The block ends its life early,
        // so that the check after it can tell whether its destruction left the painter active.
        DrawingSurface surface(painter);
        ASSERT_TRUE(surface.IsActive());
        EXPECT_TRUE(surface.Line(0, 0, 150, 150, 0x00FF00, true, true));
    }
    EXPECT_TRUE(painter.isActive());  // still the caller's to end
    // The caller ends the painting itself before the pixels are read. The box of 150 twips is 10
    // pixels wide and high at 96 dpi.
    painter.end();
    EXPECT_EQ(InkBounds(image), QRect(0, 0, 10, 10));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 255, 0));
}
