#pragma once
// `ResizeBox`: the designer's single-box step of a resize, with the boxes
// because it writes the box's row and places its `NameLabel`.
#include <QtGlobal>

class QWidget;

namespace boxes {

class BoxArrays;

// Resizes box by (dw, dh) twips (designer::ResizedBox: whole twips, never
// negative, no further than the canvas's right and bottom edges), puts its
// `NameLabel` beside it again and writes its row. A check box or line is
// left as it is, and its row too. Throws when box is no box control or the
// canvas is no page canvas.
void ResizeBox(BoxArrays& boxes, qint32 dw, qint32 dh, QWidget* box);

}  // namespace boxes
