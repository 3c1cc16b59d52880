#pragma once
// `AskSelFormat`: the rules' way to the program's pick-from-a-list dialog
// (`SelFormat`, mainwin/store/sel_format.h). The dialog is a window of the
// main window's library and installs itself here as the program loads it,
// so the rooms that ask (deleting or exporting a format, adding a box,
// choosing a font name) need no window of their own. With none installed
// (a room run alone) every question is cancelled.
#include <QString>

#include <functional>

class QObject;

namespace store {

// Shows the chooser as owner's window (the main window's when owner is
// null), waits until it is gone and gives `SelResult` ("" for a cancel).
using SelFormatAsker =
    std::function<QString(const QString& selContent, bool allowEdit, const QString& initialText, QObject* owner)>;

// Replaces who answers AskSelFormat; an empty asker cancels every question.
void SetSelFormatAsker(SelFormatAsker asker);

// selContent: "Format", "CtlClas" or "Font" (chooser_list.h); allowEdit
// lets the user type a text of their own. initialText: the open format's
// name for "Format", the current font name for "Font".
QString AskSelFormat(const QString& selContent, bool allowEdit, const QString& initialText,
                     QObject* owner = nullptr);

}  // namespace store
