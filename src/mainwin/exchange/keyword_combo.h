#pragma once
// The search box of the two list windows: an editable combo box with the
// keyword history, where Enter searches and Esc offers to clear the
// history ("您要清除搜索关键词列表？"; Yes empties it at once).
#include <QString>

#include <functional>

class QComboBox;
class QWidget;

namespace exchange {

inline const QString kClearKeywordsQuestion = QStringLiteral("您要清除搜索关键词列表？");

// A new combo box on parent, its history stored under historyKey; search
// runs on Enter. The history is loaded and saved by the window
// (LoadKeyHistory, SaveKeyHistory).
QComboBox* MakeKeywordCombo(QWidget* parent, const QString& historyKey, std::function<void()> search);

// `LoadKeyHistory`: the combo's list from the key; its text the first item.
void LoadKeyHistory(QComboBox& combo, const QString& key);

// `SaveKeyHistory`: the combo's text first, then every other item once in
// list order.
void SaveKeyHistory(const QComboBox& combo, const QString& key);

}  // namespace exchange
