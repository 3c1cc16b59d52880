#include "automation/leave_text_box.h"

#include <utility>

namespace automation {
namespace {

LeaveTextBoxFn& Handler() {
    static LeaveTextBoxFn handler;
    return handler;
}

}  // namespace

void SetLeaveTextBox(LeaveTextBoxFn leave) { Handler() = std::move(leave); }

void LeaveTextBox(int index) {
    // A copy: the handler may install another one while it runs.
    if (const LeaveTextBoxFn leave = Handler())
        leave(index);
}

}  // namespace automation
