#pragma once
// 参数操作: the installation-wide settings table 参数 (one text value per
// text key). Keys are bound values, matched by the engine's comparison.
#include <QString>

class QWidget;

namespace store {

// The value of key, or "" when the key is missing. Database failures pass
// to the caller (DbError).
QString GetParam(const QString& key);

// Stores value under key: updates the key's first row, or adds one.
void SetParam(const QString& key, const QString& value);

// Stores the window's placement under "窗口参数：" + name, replacing the
// key's rows in one transaction.
void SaveWindowParam(QWidget* window, const QString& name);

// Gives the window its stored placement, as far as it fits the screen.
void LoadWindowParam(QWidget* window, const QString& name);

}  // namespace store
