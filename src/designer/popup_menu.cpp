/*
 * Opens a popup menu at a twip position turned into a global pixel point. An installed chooser
 * answers in place of the real menu and is asked before the window-system check, so it works
 * without a display too.
 */
#include "designer/popup_menu.h"

#include "platform/geometry/screen_metrics.h"
#include "platform/windows/window_system.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

#include <utility>

namespace designer {

namespace {

PopupMenuChooser& Chooser() {
    static PopupMenuChooser chooser;
    return chooser;
}


bool CanChoose(const QMenu& menu, const QAction* action) {
    // Membership comes first, so a pointer foreign to the menu is compared but not dereferenced.
    // Only direct items are listed; a submenu's item fails.
    return action && menu.actions().contains(const_cast<QAction*>(action)) &&
           !action->isSeparator() && action->isVisible() && action->isEnabled();
}

}  // namespace

QPoint PopupScreenPoint(const QWidget* owner, double xTwips, double yTwips) {
    const QPoint local = platform::TwipsToWholePixels(xTwips, yTwips);
    return owner ? owner->mapToGlobal(local) : local;
}

void ShowPopupMenu(QMenu* menu, const QWidget* owner, double xTwips, double yTwips) {
    if (!menu) return;
    const QPoint at = PopupScreenPoint(owner, xTwips, yTwips);
    if (const PopupMenuChooser& chooser = Chooser()) {
        QAction* chosen = chooser(*menu, at);
        // QMenu::exec triggers the chosen action itself; a chooser only returns it.
        if (CanChoose(*menu, chosen)) chosen->trigger();
        return;
    }
    if (!platform::HasWindowSystem()) return;
    menu->exec(at);
}

void SetPopupMenuChooser(PopupMenuChooser chooser) { Chooser() = std::move(chooser); }

}  // namespace designer
