#pragma once
// Placing the main window's controls in twips, the unit its layout is
// written in. The conversion to pixels happens here and nowhere else in
// the window's code.
#include "platform/screen_metrics.h"

#include <QWidget>
#include <cmath>

namespace mainwin::twips {

inline int ToPixels(double twips) { return int(std::lround(platform::TwipsToPixels(twips))); }

// Left, top, width and height of a control, in twips of its container.
inline double L(const QWidget* w) { return platform::PixelsToTwips(w->x()); }
inline double T(const QWidget* w) { return platform::PixelsToTwips(w->y()); }
inline double W(const QWidget* w) { return platform::PixelsToTwips(w->width()); }
inline double H(const QWidget* w) { return platform::PixelsToTwips(w->height()); }

inline void Place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

// A size that would come out negative (a tiny screen) leaves the control as
// it was, like a failed placement that is skipped.
inline void SetLeft(QWidget* w, double left) { w->move(ToPixels(left), w->y()); }
inline void SetTop(QWidget* w, double top) { w->move(w->x(), ToPixels(top)); }
inline void SetWidth(QWidget* w, double width) {
    if (width >= 0)
        w->resize(ToPixels(width), w->height());
}
inline void SetHeight(QWidget* w, double height) {
    if (height >= 0)
        w->resize(w->width(), ToPixels(height));
}

}  // namespace mainwin::twips
