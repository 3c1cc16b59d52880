#include "platform/windows/box_windows.h"

#include "platform/program/app_identity.h"
#include "platform/program/end_program.h"
#include "platform/tell/box_window.h"
#include "platform/windows/common_dialog_windows.h"
#include "platform/windows/input_dialog.h"
#include "platform/windows/window_owner.h"
#include "platform/windows/window_system.h"

#include <QMessageBox>
#include <QPointer>

namespace platform {
namespace {

// Shows a box over its owner (see BoxOwner) and returns the button
// pressed. The box lives on the heap: other handlers run while it waits,
// and when they destroy the window it sits on, Qt deletes the box with it.
// Return presses answer and Escape escape on every desktop: unnamed, the
// default is the first button of the desktop theme's order, and GNOME's
// puts No first.
int ExecBox(BoxFor& owner, QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton answer,
            QMessageBox::StandardButton escape) {
    QPointer<QMessageBox> box = new QMessageBox(icon, title, text, buttons, owner.Owner());
    box->setDefaultButton(answer);
    box->setEscapeButton(escape);
    owner.Shown(box);
    const int pressed = box->exec();
    delete box.data();
    return pressed;
}

// A box of the program while it lives: it belongs to its owner window
// from first to last, whether shown or answered by a test's handler.
class ShownBox : public BoxWindow {
public:
    explicit ShownBox(QWidget* owner) : owner_(owner) {}

    bool OnScreen() const override { return HasWindowSystem(); }

    void Message(const QString& text) override {
        // Once the program has ended, a box would close before anyone saw
        // it: the waits that unwind then show none.
        if (!ProgramEnded())
            ExecBox(owner_, QMessageBox::NoIcon, kAppTitle, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
    }

    // Once the program has ended, a question stays unanswered (No).
    bool Question(const QString& text, const QString& title) override {
        return !ProgramEnded() && ExecBox(owner_, QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No,
                                          QMessageBox::Yes, QMessageBox::No) == QMessageBox::Yes;
    }

    // Named, so that Return and Escape close it on every desktop theme.
    void Warning(const QString& title, const QString& text) override {
        ExecBox(owner_, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
    }

    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText) override {
        return ExecInputDialog(owner_, prompt, title, defaultText);
    }

    bool Dialog(CommonDialog& dialog, CommonDialogKind kind) override { return AskCommonDialog(dialog, kind, owner_); }

private:
    BoxFor owner_;
};

}  // namespace

void InstallBoxWindows() {
    SetBoxWindows([](QWidget* owner) { return std::make_unique<ShownBox>(owner); });
}

}  // namespace platform
