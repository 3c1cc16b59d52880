#pragma once
// A window's placement kept in the settings table under "窗口参数：" + name
// (store::SaveWindowPlacement), so a list window opens where it was left.
#include <QString>

class QWidget;

namespace store {

// `SaveWindowParam`: stores the window's placement, replacing the key's
// rows in one transaction.
void SaveWindowParam(QWidget* window, const QString& name);

// `LoadWindowParam`: gives the window its stored placement, as far as it
// fits the screen.
void LoadWindowParam(QWidget* window, const QString& name);

}  // namespace store
