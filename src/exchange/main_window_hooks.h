#pragma once
// What the format library asks of the main window, which is built on top
// of this library: opening a format, and the format tree on screen (the
// open format's name it reads from the document). The main window installs
// these when it is made; without it (tests of the file half, the
// benchmark) they do nothing.
#include <QString>

#include <functional>

namespace exchange {

struct MainWindowHooks {
    std::function<void(const QString&)> openFormat;          // `OpenFmt`(name, False)
    std::function<void(const QString&)> showFormatNode;      // the node of a format already filed in the stored tree
    std::function<void(const QString&)> removeFormatNode;    // `RemoveTreeNode`(TV, "F" & name)
    std::function<void()> showCatalogue;                     // the window `FmtDown`
};

void SetMainWindowHooks(MainWindowHooks hooks);
const MainWindowHooks& Hooks();

// A convenience that does nothing when no hook is set.
void OpenFormatByName(const QString& name);

}  // namespace exchange
