#include "platform/window_helpers.h"

#include <QLineEdit>
#include <QWidget>

namespace platform {

void SetFormTopmost(QWidget* form) {
    if (form == nullptr || form->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    const bool shown = form->isVisible();
    const QRect place = form->geometry();
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Changing the flags of a shown window re-creates its native window,
    // which hides it; show it again where it was. A window not shown yet
    // keeps its place to be chosen when it first shows.
    if (shown) {
        form->setGeometry(place);
        form->show();
    }
}

void SetPasswordChar(QLineEdit* box, QChar mask) {
    box->setEchoMode(QLineEdit::Password);
    // Styles pick their own bullet for password boxes; only a style sheet
    // overrides it.
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                           .arg(mask.unicode()));
}

}  // namespace platform
