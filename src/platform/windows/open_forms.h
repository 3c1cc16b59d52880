#pragma once
// Finding a window by its caption, and waiting for one to go. A window is
// loaded from its creation until it is destroyed: the program's dialogs
// destroy themselves when closed (Qt::WA_DeleteOnClose), as a form
// unloads; one whose deletion is already posted no longer counts. A window
// that is merely hidden stays loaded.
#include <QString>

class QWidget;

namespace platform {

// `IsFormOpen`: true when a loaded top-level window has exactly this
// caption (letter case included).
bool IsFormOpen(const QString& caption);

// `WaitWhileFormOpen`: runs the event loop until no loaded window has this
// caption any more; returns at once when none has. No time limit. This is
// how a caller waits for the answer of a dialog it showed modeless.
void WaitWhileFormOpen(const QString& caption);

// True when the window counts as loaded (see above).
bool IsFormLoaded(const QWidget* window);

}  // namespace platform
