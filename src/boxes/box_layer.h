#pragma once
// The box layer: a bare, see-through child of the page canvas, as large as
// the canvas, holding every box and `NameLabel` of the open format at the
// canvas's own coordinates (the hidden templates stay on the canvas). A
// full unload takes the one layer off the canvas instead of each of its
// hundreds of boxes: Qt walks the window's whole focus chain for every
// widget that leaves it.
//
// The layer takes nothing from the user: the mouse, the wheel, the keys,
// the context menu and the tooltip go through it to the canvas, with the
// canvas's positions; the pointer moving over the bare page reaches the
// canvas as well, when the canvas tracks it. `childAt` on the canvas gives
// the layer where no box is. The boxes inherit the canvas's palette and
// font through it.
#include <QWidget>

namespace boxes {

class BoxLayer : public QWidget {
    Q_OBJECT
public:
    // Made on the canvas, above its other children, covering it.
    explicit BoxLayer(QWidget* canvas);

    // Takes the layer and all it holds off the canvas at once, hidden, and
    // deletes it once control returns to the event loop (a box may unload
    // the canvas from its own event handler).
    void Discard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeLook(const QWidget& canvas);
};

}  // namespace boxes
