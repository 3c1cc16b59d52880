#pragma once
// `AlignSelectedBoxes`: the items of "内容框设置(&C)" line the selected boxes
// up on a common edge or give them a common width or height, at a value
// the user confirms in millimetres. The arithmetic is designer/align_boxes.h;
// here the boxes are read, the user asked, and each box moved or resized
// through `MoveBox` / `ResizeBox`, which keep it on the canvas, move its
// label and write its row.
#include <QtGlobal>

namespace boxes {
class BoxArrays;
}

namespace mainwin {

// How an alignment ended.
enum class AlignOutcome {
    kNothingSelected,  // "请先选定多个输入框，再操作此功能！" was shown
    kCancelled,        // an empty answer or a cancel: nothing changed
    kRefused,          // no number, or a size of 0 mm or less: told, nothing changed
    kApplied,          // every selected box that takes part was moved or resized
};

// mode: designer::AlignMode (0 top, 1 left, 2 right, 3 bottom, 4 width,
// 5 height). Lines never take part; check boxes take no common size. One
// box whose step fails is left as it is and the others go on.
AlignOutcome AlignSelectedBoxes(boxes::BoxArrays& boxes, qint16 mode);

}  // namespace mainwin
