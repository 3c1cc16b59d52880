#pragma once
// Stand-ins for the services of the format exchange and library that the
// main window already calls: the format list `FmtList` and the new-version
// check. Each keeps its name and the part of its contract the main window
// relies on; the format library replaces them here.
#include <QString>

#include <functional>

class QWidget;

namespace exchange {

// The caption of the format list window, by which `OpenFmt` waits for it.
inline const QString kFmtListCaption = QStringLiteral("选择/管理格式模板");

// `FmtList`, asked for a format: `SelResult` emptied, the window shown
// without blocking, waited for until it is gone, and `SelResult` given
// back: the chosen name, "" when it was closed without a choice, the open
// format for its exit button.
// Stand-in: the chooser `SelFormat` lists the format names instead. With no
// window system nobody could answer it: the installed handler answers, or
// the answer is "".
QString AskFmtList(const QString& openFormat);

// Replaces who answers AskFmtList without a window system; an empty
// handler restores the default. Tests use it to pick a format.
using FmtListHandler = std::function<QString()>;
void SetFmtListHandler(FmtListHandler handler);

// `ResetVersionCheck`: the next `CheckNewVersion` of this run checks again.
// Stand-in: there is no state to reset.
void ResetVersionCheck();

// `CheckNewVersion`: once per run, asks the maker's server for the newest
// version of the product and, when it is newer than the one in the form's
// caption, backs up the database, starts the updater and ends the program.
// Stand-in: finds nothing newer; returns "".
QString CheckNewVersion(QWidget* form, int productNumber);

}  // namespace exchange
