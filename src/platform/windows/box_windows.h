#pragma once
// The windows of the program's boxes (platform/tell/box_window.h): message,
// question and warning boxes, the input box and the common dialog on
// screen, each over the window it belongs to (BoxFor).

namespace platform {

// Installs them: the program at start-up and the main window when it is
// made, the test programs before their tests.
void InstallBoxWindows();

}  // namespace platform
