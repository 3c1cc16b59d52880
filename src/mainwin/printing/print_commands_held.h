#pragma once
// The print commands of the main window (the print buttons, their menu
// items and the canvas menu's "打印并添加单据") run one at a time: while
// one runs, its printer choice, pages or progress window keep events
// running, and every print command is disabled until it ends.
#include <functional>

namespace mainwin {

class MF;

// Runs command as a print command of mf: the print commands are held off
// while it runs and given back as they were, also when it throws. False,
// with nothing run, while another print command runs or the printer
// choice "选择" is open.
bool RunPrintCommand(MF& mf, const std::function<void()>& command);

// The clerk closes the main window while a print command runs: the bills
// it draws are on no paper yet, or on a job not followed to its end, and
// an end now would leave them neither filed nor held. True when a print
// command runs: the close is put off until the command has ended (its
// bills filed, left waiting or told), and the window closes then.
bool PutCloseOffUntilPrinted();

}  // namespace mainwin
