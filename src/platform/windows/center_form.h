#pragma once
// Placing dialogs in the middle of the screen, above a taskbar docked at
// the bottom. All in twips, from CurrentScreen(), so tests can fix the
// screen.
#include "platform/geometry/screen_metrics.h"

#include <QPointF>
#include <QSizeF>
#include <QtGlobal>

class QWidget;

namespace platform {

// The height of the strip below the work area, to the nearest twip; 0
// when the taskbar sits at the top or a side.
qint16 TaskbarHeightOf(const ScreenMetrics& screen);

// Left and top of a form of that size centred on the screen above the
// taskbar.
QPointF CenteredFormPosition(const ScreenMetrics& screen, const QSizeF& formTwips);

// Left and top of a form of that size now at place, moved back into the
// work area only as far as it runs over an edge; a form larger than the
// work area keeps its top-left corner on it.
QPointF PlaceWithinWorkArea(const ScreenMetrics& screen, const QPointF& place, const QSizeF& formTwips);

// `GetTaskbarHeight`: TaskbarHeightOf the current screen.
qint16 GetTaskbarHeight();

// `CenterForm`: moves the window (its frame) to CenteredFormPosition,
// keeping its size.
void CenterForm(QWidget* form);

// Moves a window (its frame) that has grown past an edge of the work area
// back onto it, keeping its size.
void KeepFormOnScreen(QWidget* form);

}  // namespace platform
