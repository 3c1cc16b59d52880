#pragma once
// Where the program's boxes (message, question, warning and input boxes,
// the common dialog) meet the windows that show them. The rules call the
// boxes from here without a window; the windows room installs the windows
// at start-up (platform/windows/box_windows.h). Without them, as on a
// machine without a window system, the boxes answer as nobody looking:
// messages to standard error, questions No, dialogs cancelled.
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace platform {

class CommonDialog;
enum class CommonDialogKind;

// One box while it is up or answered in its place by a test's handler: it
// belongs to its owner window for as long as it lives (see BoxFor).
class BoxWindow {
public:
    virtual ~BoxWindow() = default;
    // Whether a user looks at the screen, so that a box can be shown.
    virtual bool OnScreen() const = 0;
    // The boxes shown: OK alone, no icon, titled with the program's title.
    virtual void Message(const QString& text) = 0;
    // Yes and No, no icon; true for Yes.
    virtual bool Question(const QString& text, const QString& title) = 0;
    // OK alone, the warning icon, a title of its own.
    virtual void Warning(const QString& title, const QString& text) = 0;
    // The typed text, or nullopt when cancelled.
    virtual std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // The open, save, font or colour dialog on dialog's members; true for
    // a choice, which the members then hold.
    virtual bool Dialog(CommonDialog& dialog, CommonDialogKind kind) = 0;
};

// Opens the window of a box owned by owner, or by whichever window a box
// belongs to now when owner is null.
using BoxWindows = std::function<std::unique_ptr<BoxWindow>(QWidget* owner)>;
void SetBoxWindows(BoxWindows windows);

// The window of a box about to come up, or null when none are installed.
std::unique_ptr<BoxWindow> OpenBoxWindow(QWidget* owner = nullptr);

// Whether window can show its box.
inline bool CanShow(const BoxWindow* window) { return window != nullptr && window->OnScreen(); }

}  // namespace platform
