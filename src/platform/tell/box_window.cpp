/*
 * Holds the one installed window factory and runs it anew for each box; the caller owns the
 * result.
 */
#include "platform/tell/box_window.h"

namespace platform {
namespace {

BoxWindows& Installed() {
    static BoxWindows windows;
    return windows;
}

}  // namespace

void SetBoxWindows(BoxWindows windows) { Installed() = std::move(windows); }

std::unique_ptr<BoxWindow> OpenBoxWindow(QWidget* owner) {
    return Installed() ? Installed()(owner) : nullptr;
}

}  // namespace platform
