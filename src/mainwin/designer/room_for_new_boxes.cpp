// Room for the boxes a command is about to add, checked before the first.
#include "mainwin/designer/box_menu_commands.h"

#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "platform/tell/message_box.h"

namespace mainwin {

bool RoomForNewBoxes(const boxes::BoxArrays& boxes, const std::array<double, 5>& wanted) {
    for (int kind = 0; kind < boxes::kBoxKindCount; ++kind)
        if (boxes.BoxCounts(kind) + wanted[size_t(kind)] > boxes::kMaxBoxesPerKind) {
            // What the box arrays say when a single new box finds no room.
            platform::MsgBox(QStringLiteral("每种输入框最多999个！"));
            return false;
        }
    return true;
}

}  // namespace mainwin
