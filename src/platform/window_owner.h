#pragma once
// The window the program's small windows belong to. The main window names
// itself here when it is made, so that the libraries below it (the
// progress window, the choosers, the message boxes) can give their windows
// an owner: an owned window stays above its owner and goes with it.
#include <QPointer>

class QWidget;

namespace platform {

// Names the main window; it is forgotten by itself when it is destroyed.
void SetMainWindow(QWidget* window);

// The main window, or null before it is made and after it has gone.
QWidget* MainWindow();

// The owner of a window that shows the work of whatever runs now (the
// progress window): the modal window in front when one is open, since it
// blocks its owner and every other window of it; else the window whose
// work runs (see WorkFor) while it is shown; else the main window.
QWidget* WorkOwner();

// The owner of a message or question box: while a shown window's work
// runs, that window (or the modal window in front of it); else the active
// window, else the main window when the program is not the active one.
QWidget* BoxOwner();

// While it lives, the work that runs is window's: a window that waits for
// the network names itself, so that the progress window and the messages
// of its command sit on it rather than on the main window, where the user
// would not see them above it. Scopes nest; the outer one holds again when
// the inner one ends.
class WorkFor {
public:
    explicit WorkFor(QWidget* window);
    ~WorkFor();
    WorkFor(const WorkFor&) = delete;
    WorkFor& operator=(const WorkFor&) = delete;

private:
    QPointer<QWidget> outer_;
};

}  // namespace platform
