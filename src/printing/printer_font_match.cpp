/*
 * Finds the printer font size at which a fixed text is as wide on paper as its screen width,
 * scaled to the bill, asks for. A match turns the shown size into a reference size, builds a key
 * from it and the printer's font, and measures and searches only when the cache has no entry for
 * that key. The printer is both read and changed on the way, so its font must be set before the
 * match. Cache and counters belong to the matcher, so users of the shared one share them.
 */
#include "printing/printer_font_match.h"

#include "platform/geometry/screen_metrics.h"
#include "printing/font_size_search.h"

#include "platform/runtime/vb_runtime.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>

namespace printing {

const QString kFontMatchTestText = QStringLiteral("测量打印字号用的十二个字");

namespace {

// A printer draws the same whatever else is printed; a few hundred fonts
// at most in a session, but never without bound.
constexpr qsizetype kMaxCachedSizes = 1024;

QFont ScreenFont(const QString& fontName, double points, bool bold) {
    QFont font(fontName);
    if (points > 0.0) font.setPointSizeF(points);  // a label refuses 0 and keeps its size
    font.setBold(bold);
    return font;
}

}  // namespace

// Doubles are compared exactly: a size or width that differs in the last bit is a new key and
// costs a new search.
bool PrinterFontMatcher::Key::operator==(const Key& other) const {
    return printerName == other.printerName && dpi == other.dpi && family == other.family &&
           italic == other.italic && underline == other.underline &&
           strikeOut == other.strikeOut && fontName == other.fontName && bold == other.bold &&
           screenSize == other.screenSize && billWidthMm == other.billWidthMm &&
           canvasWidthTwips == other.canvasWidthTwips;
}

// Hashes only part of the key. Keys that differ just in dpi, italic or bill width collide, and
// operator== tells them apart; a field hashed here must also be compared there.
size_t qHash(const PrinterFontMatcher::Key& key, size_t seed) {
    return qHashMulti(seed, key.printerName, key.family, key.fontName, key.bold, key.screenSize);
}

double ScreenTextWidthAt96Dpi(const QString& text, const QFont& font) {
    // 3780 dots a metre is what Qt reads back as 96 DPI.
    static const QImage surface = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.setDevicePixelRatio(1.0);
        return image;
    }();
    return platform::PixelsToTwips(QFontMetricsF(font, &surface).horizontalAdvance(text));
}

double ReferenceFontSize(double shownSize, double fontScale) {
    if (fontScale == 1.0)
        return shownSize;
    // 10.5 at scale 1.25 is 13.125; times 100 is 1312.5, which rounds to the even 1312 and gives
    // 13.12.
    return platform::RoundHalfEven(shownSize * fontScale * 100) / 100;
}

double FontMatchTarget(double screenWidthTwips, const ScreenBill& bill) {
    // Text 3000 twips wide on a 12000 twip canvas takes a quarter of it, so 50 mm of a 200 mm
    // bill, then turned into twips.
    return screenWidthTwips * bill.billWidthMm / bill.canvasWidthTwips * platform::kTwipsPerMm;
}

PrinterFontMatcher::PrinterFontMatcher(ScreenTextWidth screenWidth)
    : screenWidth_(std::move(screenWidth)) {}

// Widths come back in the printer's current scale and target is in twips, so the caller sets twips
// first.
double PrinterFontMatcher::Search(platform::DrawingSurface& printer, double target) {
    const FontSizeProbe probe{
        [&printer] { return printer.FontSize(); },
        [&printer](double points) { printer.SetFontSize(points); },  // a refusal is skipped
        [this, &printer] {
            ++printerMeasurements_;
            return printer.TextWidth(kFontMatchTestText);
        }};
    return SearchFontSize(target, probe);
}

double PrinterFontMatcher::MatchPrinterFontSize(platform::DrawingSurface& printer,
                                                const QString& printerName,
                                                const ScreenBill& bill, double size,
                                                const QString& fontName, bool bold,
                                                double factor) {
    const double screenSize = ReferenceFontSize(size, bill.fontScale) * factor;
    // Set before the font is read and the cache asked, so that a hit also leaves the printer in
    // the right weight.
    printer.SetFontBold(bold);
    const QFont printerFont = printer.Font();
    const Key key{printerName,          printer.DpiX(),        printerFont.family(),
                  printerFont.italic(), printerFont.underline(), printerFont.strikeOut(),
                  fontName,             bold,                  screenSize,
                  bill.billWidthMm,     bill.canvasWidthTwips};
    if (const auto found = cache_.constFind(key); found != cache_.constEnd()) {
        printer.SetFontSize(*found);
        return printer.FontSize();
    }
    ++screenMeasurements_;
    const double target = FontMatchTarget(
        screenWidth_(kFontMatchTestText, ScreenFont(fontName, screenSize, bold)), bill);
    if (!std::isfinite(target) || !(target > 0.0)) {
        // Nothing to match against: searching would walk the size down to
        // nothing. The stored size is the best guess.
        printer.SetFontSize(size);
        // Leaves without a cache entry, so such a bill is measured on screen again at each call.
        return printer.FontSize();
    }
    const int scaleMode = printer.ScaleMode();
    printer.SetScaleMode(platform::kScaleTwips);
    const double found = Search(printer, target);
    printer.SetScaleMode(scaleMode);
    // Emptied whole rather than entry by entry; dropped sizes are simply searched for again.
    if (cache_.size() >= kMaxCachedSizes) cache_.clear();
    cache_.insert(key, found);
    return found;
}

PrinterFontMatcher& SharedPrinterFontMatcher() {
    static PrinterFontMatcher matcher;
    return matcher;
}

}  // namespace printing
