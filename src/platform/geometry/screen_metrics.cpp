/*
 * Measures the primary screen in twips, unless a fixed screen is held in Override. CurrentScreen
 * scales Qt's logical pixels; ReferenceScreen first turns them back into device pixels. Both
 * return the fixed screen while one is set.
 */
#include "platform/geometry/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {

std::optional<ScreenMetrics>& Override() {
    static std::optional<ScreenMetrics> metrics;
    return metrics;
}

QRectF ToTwips(const QRectF& pixels) {
    return QRectF(PixelsToTwips(pixels.x()), PixelsToTwips(pixels.y()), PixelsToTwips(pixels.width()),
                  PixelsToTwips(pixels.height()));
}

}  // namespace

ScreenMetrics CurrentScreen() {
    if (Override())
        return *Override();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)  // no window system: a common desktop size
        return {QSizeF(1920 * kTwipsPerPixel, 1080 * kTwipsPerPixel),
                QRectF(0, 0, 1920 * kTwipsPerPixel, 1040 * kTwipsPerPixel)};
    const QRectF whole = ToTwips(screen->geometry());
    return {whole.size(), ToTwips(screen->availableGeometry())};
}

ScreenMetrics ReferenceScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Neither a fixed screen nor the fallback size has a pixel ratio to undo.
    if (Override() || screen == nullptr)
        return CurrentScreen();
    // Whole device pixels: Qt rounds a logical size that a fractional
    // scale does not divide (1366 at 125 % is 1093 logical pixels).
    const qreal ratio = screen->devicePixelRatio();
    // At 125 % a width of 1093 logical pixels gives 1366.25, rounded to 1366 device pixels, so
    // 20490 twips; without the rounding the stray quarter pixel would stay in the result.
    const auto device = [ratio](const QRect& r) {
        return QRectF(std::round(r.x() * ratio), std::round(r.y() * ratio), std::round(r.width() * ratio),
                      std::round(r.height() * ratio));
    };
    return {ToTwips(device(screen->geometry())).size(), ToTwips(device(screen->availableGeometry()))};
}

void OverrideScreen(std::optional<ScreenMetrics> metrics) { Override() = std::move(metrics); }

bool ScreenIsFixed() { return Override().has_value(); }

}  // namespace platform
