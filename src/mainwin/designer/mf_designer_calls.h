#pragma once
// The designer's selection, line hit test and box dragging as the main
// window's mouse handlers call them: the window's boxes, lock, canvas
// pointer, tooltip and `DragStart` gathered for the plain routines of
// src/designer and written back afterwards.
#include <QPoint>
#include <QtGlobal>

class QObject;
class QWidget;

namespace mainwin {
class MF;
}

namespace mainwin::calls {

// `RubberBand`, twips of `PG`: (x1, y1) the press, (x2, y2) the moving corner.
struct Band {
    qint32 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
Band GetRubberBand();
void SetRubberBand(qint32 x1, qint32 y1, qint32 x2, qint32 y2);

// `SelectCtlsInRect`(0, mode) and `SelectOnlyCtlsInRect` over the window's
// boxes of kinds 0 to 4 and the current band.
void SelectCtlsInRect(MF& mf, int mode);
void SelectOnlyCtlsInRect(MF& mf);

// `SetCtlLook` and `IsCtlSelected` with the window's lock.
void SetCtlLook(QObject* box, bool normal);
bool IsCtlSelected(const QObject* box);

// `HitTestLines` over the window's lines at (x, y) twips of `PG`: the line
// hit or null. Sets the canvas pointer, tooltip and `DragStart` as the
// test says.
QWidget* HitTestLines(MF& mf, int button, double x, double y);

// The program's `DragStart`, the anchor of a mouse drag.
QPoint DragStart();
void SetDragStart(const QPoint& canvasPoint);

// `BoxMouseMove`(box, button, x, y, `MF.O2`(2).Value, resizable): x, y
// box-relative for a box, twips of `PG` for a line.
void BoxMouseMove(MF& mf, QWidget* box, int button, double x, double y, bool resizable);

// `BoxKeyDown`(keyCode, shift, `MF.O2`(2).Value) on the window's
// selection: keyCode a virtual-key code.
void BoxKeyDown(MF& mf, int keyCode, int shift);

}  // namespace mainwin::calls
