#pragma once
// What the canvas menu's "清空内容" (`菜单.mClearCtl_Click`) runs: the
// clearing of the open bill's boxes, which the main window installs (the
// designer knows neither the boxes nor the window). The main window's
// print button reaches the same command after a print. Unset, the item
// does nothing.
#include <functional>

namespace designer {

void SetClearCtlCommand(std::function<void()> command);

}  // namespace designer
