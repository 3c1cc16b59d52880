/*
 * Sends a warning to the installed handler, else to a window on screen, else on to MsgBox.
 */
#include "platform/tell/warning_box.h"

#include "platform/tell/box_window.h"
#include "platform/tell/message_box.h"

namespace platform {
namespace {

WarningBoxHandler& Handler() {
    static WarningBoxHandler handler;
    return handler;
}

}  // namespace

void SetWarningBoxHandler(WarningBoxHandler handler) { Handler() = std::move(handler); }

void WarningBox(const QString& title, const QString& text) {
    const std::unique_ptr<BoxWindow> window = OpenBoxWindow();
    if (Handler()) {
        Handler()(title, text);
        return;
    }
    if (!CanShow(window.get())) {
        // The title is dropped here, and MsgBox applies its own rules, so silenced messages
        // swallow this warning too.
        MsgBox(text);
        return;
    }
    window->Warning(title, text);
}

}  // namespace platform
