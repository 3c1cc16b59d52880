#include "mainwin/store/window_param.h"

#include "platform/geometry/screen_metrics.h"
#include "store/settings_table.h"

#include <QWidget>

namespace store {
namespace {

// Window geometry in twips. Position is the frame's (where move() puts
// it), size the client area's (what resize() sets), so that a stored value
// puts the window back exactly where it was.
QRectF GeometryTwips(const QWidget* window) {
    return QRectF(platform::PixelsToTwips(window->x()), platform::PixelsToTwips(window->y()),
                  platform::PixelsToTwips(window->width()), platform::PixelsToTwips(window->height()));
}

}  // namespace

void SaveWindowParam(QWidget* window, const QString& name) { SaveWindowPlacement(name, GeometryTwips(window)); }

void LoadWindowParam(QWidget* window, const QString& name) {
    const PlacementChange change = StoredWindowPlacement(name);
    if (change.topLeft)
        window->move(platform::TwipsToWholePixels(change.topLeft->x(), change.topLeft->y()));
    if (change.size)
        window->resize(platform::TwipsToWholePixels(change.size->width()),
                       platform::TwipsToWholePixels(change.size->height()));
}

}  // namespace store
