#pragma once
// The main window's way to the format list `FmtList` when it needs a
// format chosen (opening a format, the start-up), with a handler tests can
// answer through; the new-version check is the format library's own and
// only passed on here.
#include "mainwin/exchange/fmt_list.h"       // `FmtList`
#include "exchange/version_check.h"  // `CheckNewVersion`, `ResetVersionCheck`

#include <QString>

#include <functional>

class QWidget;

namespace exchange {

// `kFmtListCaption`, the caption by which `OpenFmt` waits for the list,
// lives with the window (mainwin/exchange/fmt_list.h).

// `FmtList`, asked for a format: `SelResult` emptied, the window shown
// without blocking, waited for until it is gone, and `SelResult` given
// back: the chosen name, "" when it was closed without a choice, the open
// format for its exit button. An installed handler answers instead (tests
// that only need a name); with no window system and no handler the answer
// is "". The list reads the open format from the main
// window itself; openFormat is kept for the callers.
QString AskFmtList(const QString& openFormat);

// Replaces who answers AskFmtList; an empty handler restores the window.
// Tests use it to pick a format.
using FmtListHandler = std::function<QString()>;
void SetFmtListHandler(FmtListHandler handler);

}  // namespace exchange
