#include "exchange/keyword_history.h"

#include "store/settings_table.h"

#include <QComboBox>
#include <QStringList>

namespace exchange {

namespace {
const QString kItemSeparator = QStringLiteral("||");
}

void LoadKeyHistory(QComboBox& combo, const QString& key) {
    combo.clear();
    const QString stored = store::GetParam(key);
    for (const QString& item : stored.split(kItemSeparator, Qt::SkipEmptyParts))
        combo.addItem(item);
    combo.setEditText(combo.count() > 0 ? combo.itemText(0) : QString());
}

QString ComposeKeyHistory(const QString& text, const QStringList& items) {
    QString value = text;
    for (const QString& item : items)
        if (item != text)
            value += kItemSeparator + item;
    if (value.startsWith(kItemSeparator))
        value.remove(0, kItemSeparator.size());
    return value;
}

void SaveKeyHistory(const QComboBox& combo, const QString& key) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    store::SetParam(key, ComposeKeyHistory(combo.currentText(), items));
}

}  // namespace exchange
