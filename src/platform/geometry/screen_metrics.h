#pragma once
#include "platform/geometry/length_units.h"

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

// The same screen as it is at scale 1: its size in device pixels, taken
// for logical ones. A desktop scale (150 % makes a 1920-pixel screen 1280
// logical pixels wide) changes what the window shows, never what a format
// prints; printing measures on this desk. A fixed screen is its own.
ScreenMetrics ReferenceScreen();

// Fixes what CurrentScreen returns; nullopt goes back to the real screen.
void OverrideScreen(std::optional<ScreenMetrics> metrics);
// True while a fixed screen stands for the real one: no window manager
// frames a window on it.
bool ScreenIsFixed();

}  // namespace platform
