#pragma once
// The progress windows of the program: `Indicator` windows made for the
// progress module (store/progress_window.h).
namespace store {

// Makes `Indicator` the window every long operation shows (the program
// installs it as it starts and as the main window is built). Installing
// again changes nothing.
void InstallIndicatorWindow();

}  // namespace store
