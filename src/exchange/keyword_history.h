#pragma once
// The keyword history of a search box: its items kept in one settings
// value joined by "||", the last used keyword first. The search boxes
// themselves load and save it (`LoadKeyHistory`, `SaveKeyHistory` in
// mainwin/exchange/keyword_combo.h).
#include <QString>
#include <QStringList>

namespace exchange {

inline const QString kFmtListKeywordKey = QStringLiteral("格式查找");

// The items stored under key, the last used first.
QStringList StoredKeyHistory(const QString& key);

// Stores under key the text first, then every other item once in list
// order (ComposeKeyHistory).
void StoreKeyHistory(const QString& key, const QString& text, const QStringList& items);

// The stored value for a text and its list.
QString ComposeKeyHistory(const QString& text, const QStringList& items);

}  // namespace exchange
