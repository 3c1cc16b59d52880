// The drop-down of earlier values over a text box: `COMB` opened by a
// double-click, whatever its text becomes going straight into the box.
#include "mainwin/typing/box_drop_down.h"

#include "automation/box_data_type.h"
#include "mainwin/typing/fill_box_drop_down.h"
#include "mainwin/mf.h"
#include "mainwin/mf_twips.h"

#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <exception>

namespace mainwin {
namespace {

// The combo is wider than its box by this much, for the arrow button.
constexpr double kComboExtraWidth = 300;

// The combo's `Tag`: the BoxIndex of the text box it serves, as text.
constexpr char kComboTag[] = "Tag";

// Whether the focus leaving the combo goes to its own list: the list
// opening takes it twice, first as a popup, then into the list's view.
bool IntoOwnList(const QComboBox& combo, const QFocusEvent& event) {
    if (event.reason() == Qt::PopupFocusReason)
        return true;
    const QWidget* to = QApplication::focusWidget();
    const QWidget* list = combo.view()->window();
    return to && list != combo.window() && (to == list || list->isAncestorOf(to));
}

// The combo losing the focus to anything but its own list.
class ComboFocusWatch : public QObject {
public:
    ComboFocusWatch(MF& mf, QComboBox* combo) : QObject(combo), mf_(mf), combo_(*combo) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && !IntoOwnList(combo_, *static_cast<QFocusEvent*>(event)))
            mf_.COMB_LostFocus();
        return false;
    }

private:
    MF& mf_;
    const QComboBox& combo_;
};

// The stored `BoxDataType` of the box with that ID; 0 when it cannot be read.
double StoredTypeOf(const MF& mf, qint32 boxId) {
    try {
        return automation::StoredTypeValue(mf.BoxParamGrid, mf.Boxes.GetCtlByID(boxId));
    } catch (const std::exception&) {
        return 0;
    }
}

// The box's label as last saved; "" for a box not saved yet.
QString StoredLabelOf(qint32 boxId) {
    try {
        return store::GetValueByID(QStringLiteral("Fmt"), boxId, QStringLiteral("LBL")).toString();
    } catch (const std::exception&) {
        return {};
    }
}

// The served box's index: the whole number of the Tag's value.
qint16 ServedIndex(const QComboBox& combo) {
    const double index = platform::Int(platform::Val(combo.property(kComboTag).toString()));
    return index >= 0 && index <= 32767 ? qint16(index) : qint16(0);
}

}  // namespace

void FillBoxDropDown(QComboBox* combo, qint32 boxId) {
    MF& mf = TheMF();
    const double storedType = StoredTypeOf(mf, boxId);
    const QString kept = combo->currentText();
    int customCount = 0;
    const QStringList items =
        DropDownItems(mf.LFMT.at(0)->text(), boxId, storedType, StoredLabelOf(boxId), &customCount);
    {
        // Qt makes the first item added to an empty list the current one and
        // shows it; until the text is set below, the combo shows what it
        // showed, and nothing reaches the box.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(-1);
        combo->setEditText(kept);
    }
    combo->setEditText(DropDownText(kept, storedType, items, customCount));
}

void MF::WireDropDown() {
    COMB->setEditable(true);
    // Neither a typed text joins the list nor does the combo complete it:
    // every key goes into the box as typed.
    COMB->setInsertPolicy(QComboBox::NoInsert);
    COMB->setCompleter(nullptr);
    // Qt takes a typed text that equals an item for a pick whenever the
    // edit field's editing ends, opening the list included, which would
    // close the combo as its list opens. A pick is a choice in the list.
    QObject::disconnect(COMB->lineEdit(), SIGNAL(editingFinished()), COMB, nullptr);
    connect(COMB, &QComboBox::editTextChanged, this, [this] { COMB_Change(); });
    connect(COMB, &QComboBox::activated, this, [this] { COMB_Click(); });
    COMB->installEventFilter(new ComboFocusWatch(*this, COMB));
}

void MF::TT_DblClick(qint16 index) {
    boxes::TextBox* box = TT(index);
    if (!box)
        return;
    {
        // Emptying the list writes nothing into the box served before.
        const QSignalBlocker quiet(COMB);
        COMB->clear();
    }
    twips::Place(COMB, box->Left(), box->Top(), box->Width() + kComboExtraWidth, twips::H(COMB));
    COMB->show();
    COMB->raise();  // above the box layer
    COMB->setProperty(kComboTag, QString::number(index));
    COMB->setEditText(box->Text());
    qint32 id = 0;
    try {
        id = BoxParamGrid.GetCtlID(box);
    } catch (const std::exception&) {
        // A row that cannot be read: the list gets nothing of the box's own.
    }
    FillBoxDropDown(COMB, id);
}

void MF::COMB_Change() {
    const qint16 index = ServedIndex(*COMB);
    // A live text box only: never the hidden template TT(0).
    auto* box = qobject_cast<boxes::TextBox*>(Boxes.GetCtlByIndex(index));
    if (!box)
        return;
    box->SetText(COMB->currentText());
    TT_LostFocus(index);
}

void MF::COMB_Click() {
    COMB_Change();
    COMB->hide();
}

void MF::COMB_LostFocus() { COMB->hide(); }

}  // namespace mainwin
