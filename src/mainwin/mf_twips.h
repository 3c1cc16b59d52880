#pragma once
// Placing the main window's controls in twips, the unit its layout is
// written in. The conversion to pixels happens here and nowhere else in
// the window's code.
//
// A control placed through these functions keeps the twips it was placed
// at, and L, T, W and H give those back: a layout that builds on an
// earlier placement works on the exact twips, not on pixels rounded from
// them. Only a control that Qt itself has placed since (a tab page, a
// layout) is measured from its pixels.
#include "platform/geometry/screen_metrics.h"

#include <QRect>
#include <QRectF>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace mainwin::twips {

inline int ToPixels(double twips) { return int(std::lround(platform::TwipsToPixels(twips))); }

inline QRect ToPixels(const QRectF& twips) {
    return QRect(ToPixels(twips.x()), ToPixels(twips.y()), ToPixels(twips.width()), ToPixels(twips.height()));
}

// The dynamic property that holds a control's placement in twips.
inline constexpr char kPlacedTwips[] = "placedTwips";

// Left, top, width and height of a control in twips of its container.
inline QRectF Placement(const QWidget* w) {
    const QVariant placed = w->property(kPlacedTwips);
    if (placed.isValid()) {
        const QRectF twips = placed.toRectF();
        if (ToPixels(twips) == w->geometry())
            return twips;
    }
    return QRectF(platform::PixelsToTwips(w->x()), platform::PixelsToTwips(w->y()),
                  platform::PixelsToTwips(w->width()), platform::PixelsToTwips(w->height()));
}

inline double L(const QWidget* w) { return Placement(w).x(); }
inline double T(const QWidget* w) { return Placement(w).y(); }
inline double W(const QWidget* w) { return Placement(w).width(); }
inline double H(const QWidget* w) { return Placement(w).height(); }

inline void Place(QWidget* w, double left, double top, double width, double height) {
    const QRectF twips(left, top, width, height);
    w->setGeometry(ToPixels(twips));
    w->setProperty(kPlacedTwips, twips);
}

// A size that would come out negative (a tiny screen) leaves the control as
// it was, like a failed placement that is skipped.
inline void SetLeft(QWidget* w, double left) {
    const QRectF r = Placement(w);
    Place(w, left, r.y(), r.width(), r.height());
}
inline void SetTop(QWidget* w, double top) {
    const QRectF r = Placement(w);
    Place(w, r.x(), top, r.width(), r.height());
}
inline void SetWidth(QWidget* w, double width) {
    if (width < 0)
        return;
    const QRectF r = Placement(w);
    Place(w, r.x(), r.y(), width, r.height());
}
inline void SetHeight(QWidget* w, double height) {
    if (height < 0)
        return;
    const QRectF r = Placement(w);
    Place(w, r.x(), r.y(), r.width(), height);
}

}  // namespace mainwin::twips
