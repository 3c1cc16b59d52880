#pragma once
// Which line lies under the mouse on the canvas, and which part of it:
// module `线条操作`. Lines take no mouse events of their own; the canvas
// asks this test on every move and press, and the answer (not the line
// widget's own drawing band) decides hover pointer, drag and selection.
//
// All coordinates are twips of `PG`.
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include "designer/mouse_pointers.h"

#include <vector>

class QObject;

namespace designer {

// `LinePart`: the part of a line under a point.
enum LinePart : int { kNoLinePart = -1, kLineStart = 0, kLineBody = 1, kLineEnd = 2 };

// The canvas tooltip over a line.
QString LineDragTip();  // "提示：按住鼠标左键(别松开),拖动鼠标,即可拖动本线条。"

// A line as the hit test sees it: end points (twips) and `BorderWidth`
// (pixels).
struct LineEnds {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int borderWidth = 1;
};

// The hit tolerance of a line in twips: its width w in twips (rounded to a
// whole twip), 30 while w / 2 is below 30, else the whole of w.
double LineTolerance(int borderWidthPixels);

// `LineHitPart`: the part of line under (x, y): the start square first,
// then the end square, then the body (vertical when |X2 - X1| is at most
// the width in twips).
int LineHitPart(const LineEnds& line, double x, double y);

// The canvas state the hover reads and writes: the pointer shape, the drag
// origin of the box-dragging routine (`DragStart`, whole twips) and the
// canvas tooltip.
struct LineHoverState {
    qint16 mousePointer = kPointerDefault;
    QPoint dragStart;
    QString toolTip;
};

// `HitTestLines` over plain lines, given in `BoxIndex` order (3001 up):
// the position in lines of the first line hit, or -1; part receives its
// `LinePart` or -1. button is the event's button state (1 = left held).
// Locked: nothing is hit and the state is untouched. On a hit: pointer 5
// (start), 8 (end), or 2 for the body only while the pointer is 0;
// `DragStart` = (x, y) to whole twips; the tooltip. No hit: the pointer
// goes back to 0 unless the left button is held.
int HitTestLines(const std::vector<LineEnds>& lines, int button, double x, double y, int& part, bool locked,
                 LineHoverState& state);

// The same over the line controls (their X1, Y1, X2, Y2 and BorderWidth
// properties): the line hit, or null. A line whose properties cannot be
// read is never hit.
QObject* HitTestLines(const std::vector<QObject*>& lines, int button, double x, double y, int& part,
                      bool locked, LineHoverState& state);

}  // namespace designer
