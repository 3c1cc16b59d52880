#include "platform/window_helpers.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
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

void OwnWindow(QWidget* window, QWidget* owner) {
    if (window == nullptr || owner == nullptr || window->parentWidget() == owner)
        return;
    // Only a place or size the window was given is kept: one never shown
    // and never placed is sized by its layout and placed by the window
    // manager when it first shows.
    const bool placed = window->testAttribute(Qt::WA_Moved) || window->testAttribute(Qt::WA_Resized);
    const QRect place = window->geometry();
    // Reparenting keeps the flags only when given them, and a window made
    // without a parent may not carry the window bit yet: without it the
    // window would become a widget inside owner.
    window->setParent(owner, window->windowFlags() | Qt::Window);
    if (placed)
        window->setGeometry(place);
}

void CloseOnEscape(QWidget* window, QAbstractButton* cancel) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, [window, cancel] {
        if (cancel != nullptr)
            cancel->click();
        else
            window->close();
    });
}

void SetPasswordChar(QLineEdit* box, QChar mask) {
    box->setEchoMode(QLineEdit::Password);
    // Styles pick their own bullet for password boxes; only a style sheet
    // overrides it.
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                           .arg(mask.unicode()));
}

}  // namespace platform
