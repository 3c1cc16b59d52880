#pragma once
// The stored placement of a window ("left;top;width;height" in twips), as
// kept under the settings keys "窗口参数：<window>".
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace store {

// The value to store for a window at geometry (twips) on a screen of the
// given width: "0;0;0;0" when the window is at least as wide as the screen.
QString PlacementText(const QRectF& geometryTwips, double screenWidthTwips);

// What a stored value does to a window: where its top-left corner goes and
// what size it takes, each only when the stored value allows it.
struct PlacementChange {
    std::optional<QPointF> topLeft;
    std::optional<QSizeF> size;
};

PlacementChange PlacementFromText(const QString& value, const QSizeF& screenTwips);

}  // namespace store
