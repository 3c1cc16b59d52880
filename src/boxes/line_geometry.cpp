#include "boxes/line_geometry.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace boxes {

namespace {
// Half the widest widget Qt takes (QWIDGETSIZE_MAX), so that the
// rectangle around a clipped line still has a size Qt keeps.
constexpr double kPlaceRange = 1 << 23;
}  // namespace

std::pair<QPointF, QPointF> LineWithinPlaces(QPointF p1, QPointF p2) {
    // Liang-Barsky: the segment is p1 + t (p2 - p1), 0 <= t <= 1, cut to
    // the square of +-kPlaceRange.
    const QPointF d = p2 - p1;
    double t0 = 0;
    double t1 = 1;
    const auto keep = [&](double p, double q) {  // p t <= q
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    const double r = kPlaceRange;
    if (keep(-d.x(), p1.x() + r) && keep(d.x(), r - p1.x()) && keep(-d.y(), p1.y() + r) && keep(d.y(), r - p1.y()))
        return {t0 == 0 ? p1 : p1 + d * t0, t1 == 1 ? p2 : p1 + d * t1};
    const QPointF pinned(std::clamp(p1.x(), -r, r), std::clamp(p1.y(), -r, r));
    return {pinned, pinned};
}

QRect LineWidgetRect(QPointF p1, QPointF p2, int reach) {
    const int left = int(std::floor(std::min(p1.x(), p2.x()))) - reach;
    const int top = int(std::floor(std::min(p1.y(), p2.y()))) - reach;
    const int right = int(std::ceil(std::max(p1.x(), p2.x()))) + reach;
    const int bottom = int(std::ceil(std::max(p1.y(), p2.y()))) + reach;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QPolygon LineHitBand(QPointF p1, QPointF p2, double reach) {
    const QPointF along = p2 - p1;
    const double length = std::hypot(along.x(), along.y());
    const QPointF unit = length > 0 ? along / length : QPointF(1, 0);
    const QPointF d = unit * reach;
    const QPointF n(-d.y(), d.x());
    const QPolygonF band({p1 - d + n, p2 + d + n, p2 + d - n, p1 - d - n});
    return band.toPolygon();
}

}  // namespace boxes
