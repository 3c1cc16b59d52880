#pragma once
// The keyword history of a search combo box: its items kept in one
// settings value joined by "||", the last used keyword first.
#include <QString>

class QComboBox;

namespace exchange {

inline const QString kFmtListKeywordKey = QStringLiteral("格式查找");

// `LoadKeyHistory`: the combo's list from the key; its text the first item.
void LoadKeyHistory(QComboBox& combo, const QString& key);

// `SaveKeyHistory`: the combo's text first, then every other item once in
// list order.
void SaveKeyHistory(const QComboBox& combo, const QString& key);

// The stored value for a text and its list (what SaveKeyHistory stores).
QString ComposeKeyHistory(const QString& text, const QStringList& items);

}  // namespace exchange
