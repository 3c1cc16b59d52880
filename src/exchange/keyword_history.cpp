/*
 * Packs a keyword list into one settings string and splits it again, dropping empty items on
 * reading.
 */
#include "exchange/keyword_history.h"

#include "store/settings_table.h"

namespace exchange {

namespace {
const QString kItemSeparator = QStringLiteral("||");
}

QStringList StoredKeyHistory(const QString& key) {
    return store::GetParam(key).split(kItemSeparator, Qt::SkipEmptyParts);
}

QString ComposeKeyHistory(const QString& text, const QStringList& items) {
    QString value = text;
    for (const QString& item : items)
        if (item != text)
            value += kItemSeparator + item;
    // An empty text leaves a leading separator: "" with a, b gives "||a||b", stored as "a||b";
    // text b gives "b||a".
    if (value.startsWith(kItemSeparator))
        value.remove(0, kItemSeparator.size());
    return value;
}

void StoreKeyHistory(const QString& key, const QString& text, const QStringList& items) {
    store::SetParam(key, ComposeKeyHistory(text, items));
}

}  // namespace exchange
