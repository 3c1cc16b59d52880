/*
 * Answers the main window's request for a format name, from the chooser when there is a window
 * system and from an installed handler otherwise; the version check does nothing.
 */
#include "mainwin/pending_exchange_services.h"

#include "platform/window_system.h"
#include "store/program_globals.h"
#include "store/sel_format.h"

namespace exchange {
namespace {

FmtListHandler& Handler() {
    static FmtListHandler handler;
    return handler;
}

}  // namespace

QString AskFmtList(const QString& openFormat) {
    store::SelResult.clear();
    if (!platform::HasWindowSystem()) {
        // An empty std::function throws when called, so it is tested first.
        store::SelResult = Handler() ? Handler()() : QString();
        return store::SelResult;
    }
    return store::AskSelFormat(QStringLiteral("Format"), false, openFormat);
}

void SetFmtListHandler(FmtListHandler handler) { Handler() = std::move(handler); }

void ResetVersionCheck() {}

QString CheckNewVersion(QWidget* /*form*/, int /*productNumber*/) { return QString(); }

}  // namespace exchange
