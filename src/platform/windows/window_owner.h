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
// window; else, while the focus is on its way back from a box that has
// just closed, the window that box belonged to (see BoxFor); else the
// modal window in front; else the main window when the program is not the
// active one.
QWidget* BoxOwner();

// While it lives, a box of the program (a message, question, input, file,
// font or colour dialog) is up, or answered by a test's handler in its
// place: owner, or BoxOwner() when none is named, is the window the box
// belongs to. A caller that knows the window it works for (a dialog
// opening its font dialog) names it: the window system has not always
// moved the focus on when a box follows another. When it ends, the focus
// goes back to that window: a box that was shown (Shown) hands it the
// focus, and until the window system has done so, the next box sits on
// it too, not on the main window. Scopes nest; the owner of the inner one
// is the one named while it lives.
class BoxFor {
public:
    explicit BoxFor(QWidget* owner = nullptr);
    ~BoxFor();
    BoxFor(const BoxFor&) = delete;
    BoxFor& operator=(const BoxFor&) = delete;

    // The owner; null only when there is no main window either.
    QWidget* Owner() const;
    // box, made over Owner(), is about to be shown on screen (not answered
    // by a handler). It takes input even while its owner is disabled for
    // the time a command runs: a box nobody can answer holds the program.
    void Shown(QWidget* box);

private:
    QPointer<QWidget> owner_;
    QPointer<QWidget> outer_;
    bool shown_ = false;
};

// The owner of the box that is up (or being answered) now, or null when
// none is. Tests read it from their handlers.
QWidget* ShownBoxOwner();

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
