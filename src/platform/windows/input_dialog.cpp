#include "platform/windows/input_dialog.h"

#include "platform/windows/window_owner.h"

#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace platform {
namespace {

// Room for the icon and the buttons of a title bar beside the caption.
constexpr int kTitleBarExtra = 140;

// A window manager cuts a caption wider than the window ("Velmo… 式模板"):
// the box is made as wide as its caption needs. Title bars draw in a font
// of their own, often bold: the caption is measured bold. The dialog's
// layout fixes its width from its contents, so the width goes to the text
// box.
void MakeRoomForTitle(QInputDialog& dialog, const QString& title) {
    QFont bold = dialog.font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(title) + kTitleBarExtra;
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMinimumWidth(std::max(edit->minimumSizeHint().width(), needed));
}

}  // namespace

// The dialog lives on the heap for the same reason as the message boxes:
// handlers that run while it waits may destroy the window it sits on.
std::optional<QString> ExecInputDialog(BoxFor& owner, const QString& prompt, const QString& title,
                                       const QString& defaultText) {
    QPointer<QInputDialog> dialog = new QInputDialog(owner.Owner());
    owner.Shown(dialog);
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setTextValue(defaultText);
    MakeRoomForTitle(*dialog, title);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    std::optional<QString> text;
    if (dialog) {
        if (accepted)
            text = dialog->textValue();
        delete dialog.data();
    }
    return text;
}

}  // namespace platform
