#include "mainwin/format/ask_fmt_list.h"

#include "mainwin/mf.h"
#include "platform/windows/window_system.h"
#include "store/program_globals.h"

namespace exchange {
namespace {

FmtListHandler& Handler() {
    static FmtListHandler handler;
    return handler;
}

}  // namespace

QString AskFmtList(const QString& /*openFormat*/) {
    store::SelResult.clear();
    if (Handler()) {
        store::SelResult = Handler()();
        return store::SelResult;
    }
    // Nobody could answer the list without a screen (tests, the
    // benchmarks): it counts as closed without a choice.
    if (!platform::HasWindowSystem())
        return store::SelResult;
    // The list reads the open format from the main window itself.
    return WaitForFmtList(mainwin::MainForm());
}

void SetFmtListHandler(FmtListHandler handler) { Handler() = std::move(handler); }

}  // namespace exchange
