#pragma once
// Adding one input box to the open format: the kind asked of the user or
// given, a new box with a new `BoxParamRow`, placed at a point of the
// canvas.
#include <QString>
#include <QtGlobal>

class QWidget;

namespace boxes {

class BoxArrays;

// `AskCtlClas`: the chooser `SelFormat` over the five kinds ("0｜文本框" ..
// "4｜标签"), caption "请选择要添加的输入框类型", not editable, shown
// modeless; waits with the event loop
// running until it is gone and returns the chosen kind's code, "" when
// the user cancelled. Other handlers of the window may run meanwhile.
QString AskCtlClas();

// `AddCtl`: kind -1 asks the user first (`AskCtlClas`) and the caller's
// variable receives the kind chosen; a cancel gives null and changes
// nothing. Then a new box of that kind (`LoadNewCtl`, with a new row of
// the new-box values) at its template's place; when x or y is not 0 its
// top-left corner, a line's start point, goes to (x, y) twips of the
// canvas by `MoveBox`, which keeps a box inside the canvas and writes its
// row. The whole line goes there, whatever the canvas pointer says: a
// new line keeps its template's shape. A text, check or picture box's
// `NameLabel` is placed by the row's side. Null, after telling the user,
// when the kind has no room for another box (`LoadNewCtl`); a kind
// outside 0..4 throws std::out_of_range.
QWidget* AddCtl(BoxArrays& boxes, qint16& kind, qint32 x, qint32 y);

}  // namespace boxes
