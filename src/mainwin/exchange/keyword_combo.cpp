/*
 * Makes the editable search box and moves its keyword list between the combo and the settings. A
 * key filter sits on both the combo and its inner line edit and turns Enter into the search
 * callback and Esc into clearing the history. Loading and saving are separate calls for the window
 * that owns the box.
 */
#include "mainwin/exchange/keyword_combo.h"

#include "exchange/keyword_history.h"
#include "platform/program/warn.h"
#include "platform/tell/message_box.h"
#include "store/settings_table.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace exchange {
namespace {

// Child of the combo it watches, so it is deleted together with it and the raw combo_ pointer
// needs no check.
class KeywordKeys : public QObject {
public:
    KeywordKeys(QComboBox* combo, QString historyKey, std::function<void()> search)
        : QObject(combo), combo_(combo), historyKey_(std::move(historyKey)), search_(std::move(search)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            ClearHistory();
            // True ends the key press here, so the watched widget does not handle it as well.
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (search_)
                search_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void ClearHistory() {
        if (!platform::AskYesNo(kClearKeywordsQuestion))
            return;
        combo_->clear();
        // The combo is already empty at this point; a failed write is only warned about, since an
        // exception must not escape through Qt's event handling.
        try {
            store::SetParam(historyKey_, QString());
        } catch (const std::exception& e) {
            platform::Warn(QStringLiteral("keyword history not cleared: ") + QString::fromUtf8(e.what()));
        }
    }

    QComboBox* combo_;
    QString historyKey_;
    std::function<void()> search_;
};

}  // namespace

QComboBox* MakeKeywordCombo(QWidget* parent, const QString& historyKey, std::function<void()> search) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setToolTip(QStringLiteral("按ESC可以清除搜索关键词列表"));
    auto* keys = new KeywordKeys(combo, historyKey, std::move(search));
    combo->installEventFilter(keys);
    // Typed keys go to the line edit inside an editable combo, so a filter on the combo alone
    // could miss them.
    combo->lineEdit()->installEventFilter(keys);
    return combo;
}

void LoadKeyHistory(QComboBox& combo, const QString& key) {
    // Emptied first, or a second load would append the same keywords again.
    combo.clear();
    combo.addItems(StoredKeyHistory(key));
    combo.setEditText(combo.count() > 0 ? combo.itemText(0) : QString());
}

void SaveKeyHistory(const QComboBox& combo, const QString& key) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    StoreKeyHistory(key, combo.currentText(), items);
}

}  // namespace exchange
