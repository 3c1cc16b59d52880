#pragma once
// The user's close of the progress window by its title bar, as the window
// system hands it to the window: what cancels a wait. The program's own
// CloseProgress is no cancel.
#include "platform/windows/open_forms.h"
#include "mainwin/store/indicator_window.h"

#include <QApplication>

namespace progresstest {

// The progress window shown now; null when there is none.
inline store::IndicatorWindow* ShownIndicator() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* indicator = dynamic_cast<store::IndicatorWindow*>(w);
            indicator && platform::IsFormLoaded(w) && indicator->isVisible())
            return indicator;
    return nullptr;
}

// True when there was a window to close.
inline bool UserClosesProgress() {
    store::IndicatorWindow* window = ShownIndicator();
    if (window == nullptr)
        return false;
    window->close();
    return true;
}

}  // namespace progresstest
