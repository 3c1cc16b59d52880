/*
 * Gives the override when one is set, else asks Qt for the primary screen on each call, so a
 * changed resolution shows at the next call.
 */
#include "platform/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {

std::optional<ScreenMetrics>& Override() {
    static std::optional<ScreenMetrics> metrics;
    return metrics;
}

QRectF ToTwips(const QRect& pixels) {
    return QRectF(PixelsToTwips(pixels.x()), PixelsToTwips(pixels.y()), PixelsToTwips(pixels.width()),
                  PixelsToTwips(pixels.height()));
}

}  // namespace

ScreenMetrics CurrentScreen() {
    if (Override())
        return *Override();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // In twips this is 28800 by 16200, with a work area 600 twips (40 pixels) less high.
    if (screen == nullptr)  // no window system: a common desktop size
        return {QSizeF(1920 * kTwipsPerPixel, 1080 * kTwipsPerPixel),
                QRectF(0, 0, 1920 * kTwipsPerPixel, 1040 * kTwipsPerPixel)};
    const QRectF whole = ToTwips(screen->geometry());
    return {whole.size(), ToTwips(screen->availableGeometry())};
}

void OverrideScreen(std::optional<ScreenMetrics> metrics) { Override() = std::move(metrics); }

}  // namespace platform
