#pragma once
// `BoxKeyDown`: a key pressed in a text box, handed to the designer, which
// moves the boxes selected on the canvas with the arrow keys while the
// format is not locked. The key is never consumed: the caret moves as well.
namespace designer {

// keyCode: the virtual-key code; shift: 1 Shift, 2 Ctrl, 4 Alt; locked:
// the value of "锁定格式".
// Stand-in: the designer's keyboard handling is not built yet.
void BoxKeyDown(int keyCode, int shift, int locked);

}  // namespace designer
