/*
 * Places windows by arithmetic in twips. The calculating functions take the screen as a parameter
 * and touch no widget. CenterForm and KeepFormOnScreen read the frame in pixels, convert it,
 * calculate against CurrentScreen() and convert back for move().
 */
#include "platform/windows/center_form.h"

#include "platform/runtime/vb_runtime.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {

qint16 TaskbarHeightOf(const ScreenMetrics& screen) {
    // Measured in whole pixels, as the work area is.
    const double belowPixels =
        screen.sizeTwips.height() / kTwipsPerPixel - screen.workAreaTwips.bottom() / kTwipsPerPixel;
    // 0 also stands in when TryCInt yields no value, so centring then uses the full screen height.
    return TryCInt(belowPixels * kTwipsPerPixel).value_or(0);
}

QPointF CenteredFormPosition(const ScreenMetrics& screen, const QSizeF& formTwips) {
    const double left = (screen.sizeTwips.width() - formTwips.width()) / 2;
    // With a screen 11520 high, a form 4000 high and a strip of 450, top is (11520 - 4000 - 450) /
    // 2 = 3535.
    const double top = (screen.sizeTwips.height() - formTwips.height() - TaskbarHeightOf(screen)) / 2;
    return QPointF(left, top);
}

QPointF PlaceWithinWorkArea(const ScreenMetrics& screen, const QPointF& place, const QSizeF& formTwips) {
    const QRectF area = screen.workAreaTwips;
    // The outer max must come last. In an area from 0 to 15360, a form 16000 wide gives min -640,
    // which max lifts to 0, keeping the left edge visible.
    const double left = std::max(area.left(), std::min(place.x(), area.right() - formTwips.width()));
    const double top = std::max(area.top(), std::min(place.y(), area.bottom() - formTwips.height()));
    return QPointF(left, top);
}

qint16 GetTaskbarHeight() { return TaskbarHeightOf(CurrentScreen()); }

void CenterForm(QWidget* form) {
    if (form == nullptr)
        return;
    const QSize frame = form->frameGeometry().size();
    const QPointF place = CenteredFormPosition(
        CurrentScreen(), QSizeF(PixelsToTwips(frame.width()), PixelsToTwips(frame.height())));
    form->move(TwipsToWholePixels(place.x(), place.y()));
}

// Measured by the frame, as CenterForm places it.
void KeepFormOnScreen(QWidget* form) {
    if (form == nullptr)
        return;
    const QRect frame = form->frameGeometry();
    const QPointF place =
        PlaceWithinWorkArea(CurrentScreen(), QPointF(PixelsToTwips(frame.x()), PixelsToTwips(frame.y())),
                            QSizeF(PixelsToTwips(frame.width()), PixelsToTwips(frame.height())));
    form->move(TwipsToWholePixels(place.x(), place.y()));
}

}  // namespace platform
