#pragma once
// 参数操作: the installation-wide settings table 参数 (one text value per
// text key). Keys are bound values, matched by the engine's comparison.
#include "store/window_placement.h"

#include <QString>

namespace store {

// The value of key, or "" when the key is missing. Database failures pass
// to the caller (DbError).
QString GetParam(const QString& key);

// Stores value under key: updates the key's first row, or adds one.
void SetParam(const QString& key, const QString& value);

// Stores a window's placement (geometry in twips: the frame's position,
// the client area's size) under "窗口参数：" + name, replacing the key's
// rows in one transaction. The windows store theirs through
// `SaveWindowParam` (mainwin/store/window_param.h).
void SaveWindowPlacement(const QString& name, const QRectF& geometryTwips);

// What the placement stored under name does to its window, as far as it
// fits the screen (`LoadWindowParam` applies it).
PlacementChange StoredWindowPlacement(const QString& name);

}  // namespace store
