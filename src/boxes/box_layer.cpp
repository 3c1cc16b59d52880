#include "boxes/box_layer.h"

#include <QEvent>
#include <QResizeEvent>

namespace boxes {

BoxLayer::BoxLayer(QWidget* canvas) : QWidget(canvas) {
    setObjectName(QStringLiteral("BoxLayer"));
    setGeometry(canvas->rect());
    // Every mouse event is ignored here (QWidget's own handlers) and so
    // travels on to the canvas; a move over the bare page as well, which
    // the canvas takes or not by its own tracking.
    setMouseTracking(true);
    canvas->installEventFilter(this);
}

bool BoxLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        resize(static_cast<QResizeEvent*>(event)->size());
    return false;
}

void BoxLayer::Discard() {
    hide();
    if (QObject* canvas = parent())
        canvas->removeEventFilter(this);
    setParent(nullptr);
    deleteLater();
}

}  // namespace boxes
