#pragma once
// Showing one of the popup menus at a point given in twips, the program's
// unit; the conversion to pixels happens here and nowhere else.
#include <QPoint>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace designer {

// The screen point, in pixels, of (xTwips, yTwips) in owner's coordinates
// (screen coordinates when owner is null).
QPoint PopupScreenPoint(const QWidget* owner, double xTwips, double yTwips);

// Pops up menu at (xTwips, yTwips) in owner's coordinates and returns when
// the menu has closed, after the chosen item's command has run (the menu
// waits in a nested event loop, as a popup menu always does).
void ShowPopupMenu(QMenu* menu, const QWidget* owner, double xTwips, double yTwips);

// Who picks from the popups. The chooser plays the user: it gets the menu
// and its screen point and returns the item chosen, or null to close the
// menu without a choice; a hidden, disabled or foreign item counts as no
// choice. Tests install one so that no menu ever waits for a mouse; an
// empty chooser restores the real menus. With no window system and no
// chooser every popup closes without a choice.
using PopupMenuChooser = std::function<QAction*(QMenu& menu, QPoint screenPoint)>;
void SetPopupMenuChooser(PopupMenuChooser chooser);

}  // namespace designer
