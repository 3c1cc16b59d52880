#pragma once
// What the format library asks of the main window, which is built on top
// of this library: the open format's name, opening a format, and the
// format tree on screen. The main window installs these when it is made;
// without it (tests of the file half, the benchmark) they do nothing.
#include <QString>

#include <functional>

namespace exchange {

struct MainWindowHooks {
    std::function<QString()> openFormatName;                 // `MF.LFMT`(0)
    std::function<void(const QString&)> openFormat;          // `OpenFmt`(name, False)
    std::function<void(const QString&)> showFormatNode;      // the node of a format already filed in the stored tree
    std::function<void(const QString&)> removeFormatNode;    // `RemoveTreeNode`(TV, "F" & name)
    std::function<void()> showCatalogue;                     // the window `FmtDown`
};

void SetMainWindowHooks(MainWindowHooks hooks);
const MainWindowHooks& Hooks();

// Conveniences that do nothing when no hook is set.
QString OpenFormatName();
void OpenFormatByName(const QString& name);

}  // namespace exchange
