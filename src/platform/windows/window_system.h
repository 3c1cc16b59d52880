#pragma once

namespace platform {

// True when the program runs with widgets (a QApplication exists).
bool HasWidgets();

// True when a user looks at the screen: widgets on a real window system.
// The offscreen and minimal platforms (tests, the benchmarks) have none,
// and a modal dialog or menu there would wait for ever.
bool HasWindowSystem();

}  // namespace platform
