/*
 * Scales Qt's logical cursor position to twips, 15 a pixel; a coordinate for which TryCLng yields
 * nothing becomes 0.
 */
#include "platform/geometry/cursor_pos.h"

#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_runtime.h"

#include <QCursor>

namespace platform {

void GetCursorPosTwips(qint32& x, qint32& y) {
    const QPoint pixels = QCursor::pos();
    x = TryCLng(PixelsToTwips(pixels.x())).value_or(0);
    y = TryCLng(PixelsToTwips(pixels.y())).value_or(0);
}

}  // namespace platform
