#include "boxes/line_geometry.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace boxes {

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
