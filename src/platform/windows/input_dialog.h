#pragma once
// The input box on screen (platform/tell/input_box.h): a prompt, a text box
// prefilled with a default, OK and Cancel.
#include <QString>

#include <optional>

namespace platform {

class BoxFor;

// The typed text, or nullopt when the user cancels; owned by owner's window.
std::optional<QString> ExecInputDialog(BoxFor& owner, const QString& prompt, const QString& title,
                                       const QString& defaultText);

}  // namespace platform
