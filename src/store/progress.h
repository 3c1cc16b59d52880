#pragma once
// Indicater: the one progress window of every long operation. The window
// is modeless; the operation keeps running in the user-interface thread and
// lets the window repaint at every step. Closing the window by its title
// bar is how the user interrupts: loops read ProgressShown(). The window
// belongs to the modal window in front, else to the main window; it is made
// by whoever the program installed (progress_window.h).
#include <QString>

#include <functional>

class QObject;

namespace store {

// Opens the progress window (or restarts it when open) with caption and
// total steps; start is the position reached, a negative start keeps the
// current position. Restarts the clock.
void ShowProgress(const QString& caption, int total, int start);

// Moves the bar on by step. With text "pages" (any letter case) it also
// shows "(pos/total)" and the elapsed and remaining times; any other
// non-empty text becomes the caption. Never fails.
void StepProgress(int step, const QString& text);

// Lets the window answer (events, at most every few tens of milliseconds)
// in a long stretch of work between two steps.
void KeepProgressAnswering();

// Closes the progress window; harmless when it is not open.
void CloseProgress();

// True while the progress window is open; false once it was closed, by the
// program or by the user.
bool ProgressShown();

// Closes the open window as its title bar does when it is owner's (see
// platform::WorkFor): a window closed in the middle of its work cancels
// that work, as closing its progress window does. True when it closed it.
bool CancelProgressOf(const QObject* owner);

// Hides or shows the open window again without closing it.
void SetProgressVisible(bool visible);

// Sees every step's new position and the total (tests count how a long
// operation moves the window); an empty watcher stops watching.
using ProgressWatcher = std::function<void(int pos, int total)>;
void SetProgressWatcher(ProgressWatcher watcher);

}  // namespace store
