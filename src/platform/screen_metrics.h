#pragma once
#include "platform/length_units.h"

#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <cmath>
#include <optional>

namespace platform {

// 15 twips to a logical pixel: the one factor between the program's twips
// and Qt's device-independent pixels.
constexpr double kTwipsPerPixel = 15.0;
// So 96 logical pixels an inch, and as many a metre as a screen picture's
// QImage is told.
constexpr double kPixelsPerInch = kTwipsPerInch / kTwipsPerPixel;
inline const int kPixelsPerMetre = qRound(kPixelsPerInch * 1000 / kMmPerInch);

inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }
inline double TwipsToPixels(double twips) { return twips / kTwipsPerPixel; }

// Whole pixels for placing a widget: the one rounding at the widget boundary.
inline int TwipsToWholePixels(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
inline QPoint TwipsToWholePixels(double x, double y) { return QPoint(TwipsToWholePixels(x), TwipsToWholePixels(y)); }

// The screen the program lays its windows out on, in twips: its whole size
// and its work area (less task bars). Read here and nowhere else, so that
// tests can fix it (the offscreen screen is small).
struct ScreenMetrics {
    QSizeF sizeTwips;
    QRectF workAreaTwips;
};

ScreenMetrics CurrentScreen();

// Fixes what CurrentScreen returns; nullopt goes back to the real screen.
void OverrideScreen(std::optional<ScreenMetrics> metrics);

}  // namespace platform
