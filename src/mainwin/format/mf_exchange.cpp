#include "mainwin/format/mf_exchange.h"

#include "exchange/main_window_hooks.h"
#include "mainwin/mf.h"
#include "store/format_tree_text.h"

namespace mainwin {

void InstallExchangeHooks() {
    exchange::MainWindowHooks hooks;
    hooks.openFormat = [](const QString& name) {
        if (MainForm())
            OpenFmt(QString(name), false);
    };
    // The import has filed the name in the stored tree already: the node
    // is only shown.
    hooks.showFormatNode = [](const QString& name) {
        if (MF* mf = MainForm())
            AddFormatNode(*mf->TV, name, false);
    };
    hooks.removeFormatNode = [](const QString& name) {
        if (MF* mf = MainForm())
            RemoveTreeNode(*mf->TV, store::FormatKey(name));
    };
    // The web catalogue's window, once it is there, is shown by its own
    // menu handler; the list goes on to it the same way.
    hooks.showCatalogue = [] {
        if (MF* mf = MainForm())
            mf->DownFmt_Click();
    };
    exchange::SetMainWindowHooks(std::move(hooks));
}

}  // namespace mainwin
