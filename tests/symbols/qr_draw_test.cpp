// `DrawQRCode` on a picture and on a printer-like device: the modules fill
// the box edge to edge with no gap or overlap between neighbours, the
// surface's settings come back, and the printer gets boxes, not a bitmap.
#include "symbols/qr_draw.h"

#include "platform/printing/drawing_surface.h"
#include "symbols/qr_code.h"
#include "symbols/qr_text.h"
#include "decode_support.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace symbols;

namespace {

// Paints symbols into known boxes on grey pictures and reads the pixels back, or paints on a fake
// printer that counts the calls reaching its paint engine. `SymbolOf` encodes the same text
// separately and serves as the expected matrix. `CheckLine` follows one row or column of it
// through the picture, allowing for module edges that fall between pixels. Pictures are read after
// the surface is gone or ended, while settings are read from a surface that is still alive.
constexpr int kDpi = 300;
// Differs from both symbol colours, so a pixel that was not painted can be told from a white
// module.
constexpr QRgb kGrey = 0xFF808080;

// The text must fit some symbol, because the optional result is read without a check.
QrSymbol SymbolOf(const QString& text) {
    QRCode encoder;
    return *EncodeQRText(encoder, text).symbol;
}

// Settings no symbol drawer uses, to see that they come back.
void SetOddSettings(platform::DrawingSurface& surface) {
    // The pen mode matters most here: a drawer that did not set its own would mix its colours with
    // the grey ground instead of replacing it.
    surface.SetScaleMode(platform::kScaleMillimeters);
    surface.SetDrawWidth(3);
    surface.SetDrawMode(platform::kDrawModeXorPen);
    surface.SetDrawStyle(2);
    surface.SetFontName(QStringLiteral("Arial"));
}

// The font name is a parameter because it depends on whether anything was drawn, while the four
// other settings must match `SetOddSettings` in either case.
void ExpectOddSettings(const platform::DrawingSurface& surface, const QString& fontName) {
    EXPECT_EQ(surface.ScaleMode(), platform::kScaleMillimeters);
    EXPECT_EQ(surface.DrawWidth(), 3);
    EXPECT_EQ(surface.DrawMode(), platform::kDrawModeXorPen);
    EXPECT_EQ(surface.DrawStyle(), 2);
    EXPECT_EQ(surface.FontName(), fontName);
}

QImage GreyPicture(double widthMm, double heightMm) {
    // `WhitePicture` takes twips, hence the conversion from millimetres.
    QImage picture = symboltest::WhitePicture(widthMm * platform::kTwipsPerMm,
                                              heightMm * platform::kTwipsPerMm, kDpi);
    picture.fill(kGrey);
    return picture;
}

// The result keeps its fraction, as 30 mm are 354.33 pixels. Callers round only where they need a
// pixel index.
double MmToPixels(double mm) { return mm * kDpi / platform::kMmPerInch; }

// Checks one line of pixels across the symbol, along x (a row of modules)
// or along y (a column). Pixels wholly inside a module show its colour; a
// pixel on the edge between two modules of one colour shows that colour,
// so no gap opens between neighbours.
void CheckLine(const QImage& picture, const QrSymbol& q, int index, bool alongX,
               double startPx, double lengthPx, double crossPx) {
    const int s = q.size;
    // Module edges stay fractional. With a start of 62.60 and 354.33 pixels for 21 modules, a
    // module is 16.87 pixels wide and module 1 begins at 79.47.
    auto edge = [&](int i) { return startPx + lengthPx * i / s; };
    auto dark = [&](int i) { return alongX ? q.Dark(i, index) : q.Dark(index, i); };
    // The box covers the pixels from the rounded start up to, but not including, the rounded end.
    const int first = int(std::lround(edge(0))), last = int(std::lround(edge(s)));
    for (int px = first; px < last; ++px) {
        const QRgb c = alongX ? picture.pixel(px, int(crossPx)) : picture.pixel(int(crossPx), px);
        // Grey would mean a gap in the painting, and any blended shade would mean smoothed edges;
        // both fail before modules are compared.
        ASSERT_TRUE(c == 0xFF000000 || c == 0xFFFFFFFF)
            << "pixel " << px << " of line " << index << " is neither black nor white";
        // A pixel belongs to the module that holds its centre. Pixel 79 has its centre at 79.5,
        // just past the edge at 79.47, so it falls in module 1.
        const double centre = px + 0.5;
        int module = int((centre - startPx) * s / lengthPx);
        // A centre lying exactly on the far edge would give `s`, one past the last module.
        module = std::clamp(module, 0, s - 1);
        // A centre less than half a pixel from an edge means that the edge runs through this
        // pixel. The outer edges of the symbol are left out, having no neighbour, so those pixels
        // must show their own module's colour.
        const bool onLowEdge = centre - edge(module) < 0.5 && module > 0;
        const bool onHighEdge = edge(module + 1) - centre < 0.5 && module < s - 1;
        const int neighbour = onLowEdge ? module - 1 : onHighEdge ? module + 1 : module;
        // Pixel 79 touches modules 0 and 1. In row 0 both are dark, so it must be black; in row 1
        // only module 0 is dark, and either colour passes.
        if (dark(neighbour) != dark(module))
            continue;  // either colour is right on a dark/light edge
        ASSERT_EQ(c == 0xFF000000, dark(module))
            << "pixel " << px << " (module " << module << ") of line " << index;
    }
}

// Counts rectangles and pictures and paints nothing. Other kinds of drawing are not recorded here.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating what an engine lacks, which could
    // change the calls that arrive.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    // Both overloads are overridden because the base class passes integer rectangles on to the
    // floating-point one. `count` is added since one call can carry many boxes.
    void drawRects(const QRect*, int count) override { boxes += count; }
    void drawRects(const QRectF*, int count) override { boxes += count; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++pictures; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        ++pictures;
    }
    Type type() const override { return QPaintEngine::User; }
    int boxes = 0;
    int pictures = 0;
};

// An A4 page at 600 dpi that records what is painted on it.
class RecordingPrinter : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because `paintEngine()` is const but has to return a pointer through which the
    // counters change.
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        // The pixel and millimetre sizes must agree with the resolution: 210 mm / 25.4 * 600 is
        // about 4960, and 297 mm gives about 7016.
        case PdmWidth: return 4960;
        case PdmHeight: return 7016;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 600;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        // Qt expects this ratio as an integer multiplied by its own scale factor, so a plain 1
        // would be read as almost zero.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }
};

}  // namespace

TEST(QrDraw, ModulesFillTheBoxEdgeToEdge) {
    struct Row { const char* name; QString text; double w, h; int version; };
    const Row rows[] = {
        {"30 x 30 mm, version 1", QStringLiteral("QR 30MM"), 30, 30, 1},
        {"40 x 20 mm stretched", QStringLiteral("stretched to 40 x 20 mm"), 40, 20, 2},
        {"odd size, version 10", QString(250, QChar('z')), 37.3, 37.3, 10},
    };
    // Fractional offsets keep the box off whole pixels: 5.3 mm is 62.60 pixels.
    constexpr double kLeft = 5.3, kTop = 4.1;  // mm
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QrSymbol q = SymbolOf(r.text);
        ASSERT_EQ(q.version, r.version);
        // The 12 extra millimetres leave grey on all four sides, with 6.7 mm to the right of the
        // box and 7.9 mm below it.
        QImage picture = GreyPicture(r.w + 12, r.h + 12);
        {
            platform::DrawingSurface surface(picture);
            EXPECT_EQ(DrawQRCode(surface, r.text, kLeft, kTop, r.w, r.h), std::nullopt);
        }
        const double left = MmToPixels(kLeft), top = MmToPixels(kTop);
        const double width = MmToPixels(r.w), height = MmToPixels(r.h);
        for (int i = 0; i < q.size; ++i) {
            // Each line is sampled through the middle of its modules, away from the edges across
            // it. Row 0 of the first case is read at 48.43 + 8.44 = 56.86, which is pixel row 56.
            CheckLine(picture, q, i, true, left, width, top + height * (i + 0.5) / q.size);
            CheckLine(picture, q, i, false, top, height, left + width * (i + 0.5) / q.size);
        }
        // No margin inside the box, and nothing outside it.
        const int l = int(std::lround(left)), t = int(std::lround(top));
        const int rgt = int(std::lround(left + width)), btm = int(std::lround(top + height));
        // Three corners carry finder patterns, whose outer modules are dark in every symbol. The
        // fourth corner has none, so it is not tested.
        EXPECT_EQ(picture.pixel(l, t), 0xFF000000u);
        EXPECT_EQ(picture.pixel(rgt - 1, t), 0xFF000000u);
        EXPECT_EQ(picture.pixel(l, btm - 1), 0xFF000000u);
        // In the first case the box spans pixel columns 63 to 416, so columns 62 and 417 must
        // still be grey.
        for (int y : {t, (t + btm) / 2, btm - 1}) {
            EXPECT_EQ(picture.pixel(l - 1, y), kGrey);
            EXPECT_EQ(picture.pixel(rgt, y), kGrey);
        }
        for (int x : {l, (l + rgt) / 2, rgt - 1}) {
            EXPECT_EQ(picture.pixel(x, t - 1), kGrey);
            EXPECT_EQ(picture.pixel(x, btm), kGrey);
        }
    }
}

TEST(QrDraw, EmptyTextLeavesTheSurfaceUntouched) {
    QImage picture = GreyPicture(30, 30);
    // `copy()` makes a deep copy, so nothing drawn later can reach it.
    const QImage before = picture.copy();
    platform::DrawingSurface surface(picture);
    SetOddSettings(surface);
    EXPECT_EQ(DrawQRCode(surface, QString(), 1, 1, 20, 20), std::nullopt);
    // The font is still Arial here, which shows that empty text returns before any setting is
    // changed.
    ExpectOddSettings(surface, QStringLiteral("Arial"));
    // The settings had to be read from the live surface, so painting is ended by hand before the
    // pixels are compared.
    surface.End();
    EXPECT_EQ(picture, before);
}

TEST(QrDraw, SettingsComeBackAndTheFontStaysSongTi) {
    QImage picture = GreyPicture(30, 30);
    platform::DrawingSurface surface(picture);
    SetOddSettings(surface);
    EXPECT_EQ(DrawQRCode(surface, QStringLiteral("设置"), 1, 1, 20, 20), std::nullopt);
    // Unlike the other settings, the font is not restored after a real drawing: Arial went in and
    // this name remains.
    ExpectOddSettings(surface, QStringLiteral("宋体"));
}

TEST(QrDraw, TextTooLongForAnySymbolLeavesTheBoxBlank) {
    struct Row { const char* name; QString text; bool symbol; };
    // The limit depends on the mode: 3000 letters exceed 2953 bytes and 985 Chinese characters
    // take 2955, but 3000 digits pack far more tightly.
    const Row rows[] = {
        {"3000 lower-case letters", QString(3000, QChar('a')), false},
        {"985 Chinese characters", QString(985, QChar(0x7968)), false},
        {"3000 digits still fit", QString(3000, QChar('7')), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QImage picture = GreyPicture(60, 60);
        {
            platform::DrawingSurface surface(picture);
            const SymbolError answer = DrawQRCode(surface, r.text, 5, 5, 50, 50);
            EXPECT_EQ(answer, r.symbol ? SymbolError() : SymbolError(kQrTooLongMessage));
        }
        int black = 0, white = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                black += picture.pixel(x, y) == 0xFF000000u;
                white += picture.pixel(x, y) == 0xFFFFFFFFu;
            }
        const double side = MmToPixels(50);
        EXPECT_EQ(black > 0, r.symbol);
        // A 50 mm side is 590.55 pixels. The tolerance of four sides allows about one row of
        // pixels of rounding along each edge.
        EXPECT_NEAR(black + white, side * side, 4 * side);  // the whole box painted
    }
}

TEST(QrDraw, SurfaceThatCannotDrawAnswersItsReason) {
    // A null image gives the painter nothing to paint on. The text itself is short, so its length
    // cannot be the reason returned.
    QImage nothing;
    platform::DrawingSurface surface(nothing);
    const SymbolError answer = DrawQRCode(surface, QStringLiteral("no device"), 0, 0, 20, 20);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->isEmpty());
}

TEST(QrDraw, PrinterGetsOneBoxPerDarkRunAndNoPicture) {
    const QString text = QStringLiteral("发票代码 044031900111 vector");
    const QrSymbol q = SymbolOf(text);
    int darkRuns = 0;
    for (int y = 0; y < q.size; ++y)
        for (int x = 0; x < q.size; ++x)
            darkRuns += q.Dark(x, y) && (x == 0 || !q.Dark(x - 1, y));
    RecordingPrinter printer;
    {
        platform::DrawingSurface surface(printer);
        ASSERT_TRUE(surface.IsActive());
        DrawQRCode(surface, text, 20, 20, 25, 25);
    }
    EXPECT_EQ(printer.engine.pictures, 0);
    EXPECT_EQ(printer.engine.boxes, 1 + darkRuns);  // the white ground, then the dark runs
}

TEST(QrDraw, ValidateQRTextOnlyComplainsWhenNothingFits) {
    // Written out instead of using `kQrTooLongMessage`, so that a changed wording shows up here.
    const QString message = QStringLiteral("二维码内容过长，最多2953字节！");
    struct Row { const char* name; QString text; bool tooLong; };
    // The pairs stand on either side of each limit. The same message, which names bytes, also
    // answers 7090 digits.
    const Row rows[] = {
        {"empty", QString(), false},
        {"2953 bytes", QString(2953, QChar('a')), false},
        {"2954 bytes", QString(2954, QChar('a')), true},
        {"984 Chinese characters, 2952 bytes", QString(984, QChar(0x7968)), false},
        {"985 Chinese characters, 2955 bytes", QString(985, QChar(0x7968)), true},
        {"7089 digits", QString(7089, QChar('1')), false},
        {"7090 digits", QString(7090, QChar('1')), true},
    };
    for (const Row& r : rows) {
        const std::optional<QString> result = ValidateQRText(r.text);
        EXPECT_EQ(result.has_value(), r.tooLong) << r.name;
        if (result) {
            EXPECT_EQ(*result, message) << r.name;
        }
    }
}
