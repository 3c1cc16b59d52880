#pragma once
// A wait that the user may end by closing the progress window it shows:
// the network waits (a catalogue, a download). Other work may take the one
// window over meanwhile (a format opened during the wait shows its own
// progress there and closes it): that is no cancel, and the wait's window
// comes back once the other work has closed it. Only the user's close of
// the window while it shows the wait (its title bar) cancels the wait, or
// CancelProgressOf(owner) for the window the wait was begun under, whatever
// the progress window shows then; the program's CloseProgress never does.
#include "store/progress.h"

namespace store {

class ProgressWait {
public:
    // Shows the window with caption and total steps.
    ProgressWait(const QString& caption, int total);
    // Closes the window (CloseProgress): the wait is over.
    ~ProgressWait();
    ProgressWait(const ProgressWait&) = delete;
    ProgressWait& operator=(const ProgressWait&) = delete;

    // True once the user closed the wait's window.
    bool Cancelled() const;

    struct Entry;

private:
    Entry* entry_;
};

}  // namespace store
