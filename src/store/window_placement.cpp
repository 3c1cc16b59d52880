#include "store/window_placement.h"

#include "platform/runtime/vb_runtime.h"

#include <QStringList>

namespace store {

QString PlacementText(const QRectF& g, double screenWidthTwips) {
    if (g.width() >= screenWidthTwips)
        return QStringLiteral("0;0;0;0");
    return QStringList{platform::NumText(g.left()), platform::NumText(g.top()),
                       platform::NumText(g.width()), platform::NumText(g.height())}
        .join(QLatin1Char(';'));
}

PlacementChange PlacementFromText(const QString& value, const QSizeF& screen) {
    PlacementChange change;
    const QStringList items = value.split(QLatin1Char(';'));
    if (value.isEmpty() || items.size() < 4)
        return change;
    // Each item is read as its leading number, to the nearest whole twip; a
    // number too large for that leaves the window as designed.
    double v[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<qint32> whole = platform::TryCLng(platform::Val(items[i]));
        if (!whole)
            return change;
        v[i] = *whole;
    }
    const double l = v[0], t = v[1], w = v[2], h = v[3];
    if (l < screen.width() && t < screen.height() && t + h > 0 && l + w > 0)
        change.topLeft = QPointF(l, t);
    if (w > 0 && h > 0)
        change.size = QSizeF(w, h);
    return change;
}

}  // namespace store
