#pragma once
// `BoxKeyDown`: an arrow key pressed on the canvas or in a text box moves,
// resizes or steps the font of the selected boxes while the format is not
// locked. The key is never consumed: the control that has the focus still
// sees it (a text box's caret moves as well).
//
// The designer does not know the box controls; the caller hands in what
// the three steps do to its boxes.
#include <QtGlobal>

#include <functional>

namespace designer {

struct BoxKeyTargets {
    // `MoveSelectedBoxes`(dx, dy, -1): the selected boxes of kinds 0-4.
    std::function<void(qint32 dx, qint32 dy)> moveSelected;
    // `ResizeSelectedBoxes`(dw, dh, -1): the selected boxes of kinds 0, 2, 4.
    std::function<void(qint32 dw, qint32 dh)> resizeSelected;
    // `ShiftSelectedFontSize`(points): the selected boxes' font by +-0.5 pt.
    std::function<void(double points)> shiftFontSize;
};

// keyCode: the virtual-key code; shift: 1 Shift, 2 Ctrl, 4 Alt, added up;
// locked: the value of "锁定格式" (1 locked). A target left empty is
// skipped. Returns whether a step was asked of a target.
bool BoxKeyDown(int keyCode, int shift, int locked, const BoxKeyTargets& targets);

}  // namespace designer
