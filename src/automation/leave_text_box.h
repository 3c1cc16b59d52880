#pragma once
// Leaving a text box as the user does (`MF.TT_LostFocus`): its text
// converted by its data type, then carried along its links. The automatic
// numbers and lists run it for every box they fill. The main window owns
// the handler and sits above this module, so it installs it when it is
// made.
#include <functional>

namespace automation {

using LeaveTextBoxFn = std::function<void(int index)>;

// Installs the handler; an empty function removes it.
void SetLeaveTextBox(LeaveTextBoxFn leave);

// Runs the handler for text box `TT`(index); nothing when none is
// installed. A failure of the handler reaches the caller.
void LeaveTextBox(int index);

}  // namespace automation
