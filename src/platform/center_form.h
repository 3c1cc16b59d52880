#pragma once
// Placing dialogs in the middle of the screen, above a taskbar docked at
// the bottom. All in twips, from CurrentScreen(), so tests can fix the
// screen.
#include "platform/screen_metrics.h"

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

// `GetTaskbarHeight`: TaskbarHeightOf the current screen.
qint16 GetTaskbarHeight();

// `CenterForm`: moves the window (its frame) to CenteredFormPosition,
// keeping its size.
void CenterForm(QWidget* form);

}  // namespace platform
