#include "boxes/box_layer.h"

#include "boxes/box_face.h"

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
    TakeLook(*canvas);
}

// The canvas's palette and font, every part of them the layer's own: the
// boxes inherit the same as from the canvas, and when the layer leaves the
// canvas nothing changes for them (else all of them would be told of a
// new palette and font on their way out). The palette shows the colours of
// a new box, which so needs no palette of its own.
void BoxLayer::TakeLook(const QWidget& canvas) {
    QPalette palette = BoxPalette(canvas.palette(), kBoxForeColor, kBoxBackColor);
    palette.setResolveMask(QPalette::ResolveMask(~0ULL));
    setPalette(palette);
    QFont font = canvas.font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    setFont(font);
}

bool BoxLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent())
        return false;
    switch (event->type()) {
    case QEvent::Resize: resize(static_cast<QResizeEvent*>(event)->size()); break;
    case QEvent::PaletteChange:
    case QEvent::FontChange: TakeLook(*static_cast<QWidget*>(watched)); break;
    default: break;
    }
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
