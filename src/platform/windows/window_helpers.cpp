#include "platform/windows/window_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <algorithm>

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

namespace {

// X11 names an owner (WM_TRANSIENT_FOR) only for dialog-like windows: a
// plain window with a parent is still a stranger to the window manager,
// and a click on its owner hides it. A plain window becomes a dialog with
// the title bar and buttons it had, no others: Qt gave a plain window made
// without any its own (minimise, maximise, close), which a dialog would
// not get by itself.
Qt::WindowFlags OwnedFlags(Qt::WindowFlags flags) {
    const Qt::WindowFlags type = flags & Qt::WindowType_Mask;
    if (type != Qt::Widget && type != Qt::Window)
        return flags | Qt::Window;
    constexpr Qt::WindowFlags kDecoration = Qt::CustomizeWindowHint | Qt::FramelessWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                            Qt::WindowCloseButtonHint;
    if (!(flags & kDecoration))
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    return (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
}

}  // namespace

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
    window->setParent(owner, OwnedFlags(window->windowFlags()));
    if (placed)
        window->setGeometry(place);
}

namespace {

// Takes the Escape key presses that reach the window itself: a box that
// uses Escape for its own work (a keyword list, an open editor) takes the
// press first, and only one nobody took closes the window.
class EscapeCloser : public QObject {
public:
    EscapeCloser(QWidget* window, QAbstractButton* cancel) : QObject(window), window_(window), cancel_(cancel) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        if (cancel_ != nullptr)
            cancel_->click();
        else
            window_->close();
        return true;
    }

private:
    QWidget* window_;
    QPointer<QAbstractButton> cancel_;
};

}  // namespace

void CloseOnEscape(QWidget* window, QAbstractButton* cancel) { new EscapeCloser(window, cancel); }

void SetPasswordChar(QLineEdit* box, QChar mask) {
    box->setEchoMode(QLineEdit::Password);
    // Styles pick their own bullet for password boxes; only a style sheet
    // overrides it.
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                           .arg(mask.unicode()));
}

void KeepTitleWhole(QWidget* window) {
    // The window manager's title font is its own; the program's font is
    // at least as large on the desktops it runs on. Its buttons and icon
    // are about a title bar's height each: four of them.
    constexpr int kTitleBarButtons = 4;
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const int wanted = QFontMetrics(QApplication::font()).horizontalAdvance(window->windowTitle()) +
                       kTitleBarButtons * titleBar;
    if (window->minimumWidth() < wanted)
        window->setMinimumWidth(std::min(wanted, window->maximumWidth()));
}

}  // namespace platform
