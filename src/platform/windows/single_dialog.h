#pragma once
// Dialogs the program shows modeless and one at a time: a second request
// while the window is open brings the same window forward, with whatever
// the user has changed in it; once closed, the window goes, and the next
// request builds it afresh from the current state.
#include "platform/windows/center_form.h"
#include "platform/windows/window_helpers.h"

#include <QPointer>
#include <QWidget>

namespace platform {

namespace detail {

// One per dialog class; cleared by Qt when the window is deleted.
template <class Dialog>
QPointer<Dialog>& OpenSingleDialog() {
    static QPointer<Dialog> open;
    return open;
}

}  // namespace detail

// Shows the one Dialog window: `make` builds it (a new Dialog, placed as it
// should first appear) when none is open; it is deleted when closed, and
// Escape closes it as its title bar does. A new window becomes owner's
// (see OwnWindow), so it stays above it. The window is shown, raised and
// activated either way, and returned.
template <class Dialog, class Make>
Dialog* ShowSingleDialog(Make make, QWidget* owner = nullptr) {
    QPointer<Dialog>& open = detail::OpenSingleDialog<Dialog>();
    if (open.isNull()) {
        open = make();
        open->setAttribute(Qt::WA_DeleteOnClose);
        OwnWindow(open, owner);
        CloseOnEscape(open);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

// The usual case: a new Dialog at its natural size, wide enough for its
// title, in the middle of the screen, above the taskbar.
template <class Dialog>
Dialog* ShowSingleDialog(QWidget* owner = nullptr) {
    return ShowSingleDialog<Dialog>(
        [] {
            auto* dialog = new Dialog;
            KeepTitleWhole(dialog);
            dialog->adjustSize();
            CenterForm(dialog);
            return dialog;
        },
        owner);
}

}  // namespace platform
