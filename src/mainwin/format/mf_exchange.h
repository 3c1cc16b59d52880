#pragma once
// The format library's ties to the main window: the open format, opening a
// format, the format tree. Installed once when the main window is made.
namespace mainwin {

void InstallExchangeHooks();

}  // namespace mainwin
