// The command buttons `COM` of the tabs: one dispatcher for all of them.
// It guards the print commands against a second click while one runs
// and hands each button's grid, box or dialog to its operation.
#include "mainwin/mf.h"

#include "automation/find_in_grid.h"
#include "mainwin/form_size.h"
#include "mainwin/mf_after_print.h"
#include "mainwin/mf_print_bill.h"
#include "platform/flex_grid.h"
#include "platform/open_forms.h"
#include "printing/sel_printer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <QPointer>

#include <optional>
#include <utility>
#include <vector>

namespace mainwin {
namespace {

// The bill, the batch and the calibration figure.
bool IsPrintCommand(qint16 index) { return index == 0 || index == 1 || index == 36; }

// `FindInGrid` over a grid with the keyword box's text; the box keeps its
// own text, and the result is of no further use here.
void SearchGrid(platform::FlexGrid* grid, const QLineEdit* keywordBox) {
    QString keyword = keywordBox->text();
    automation::FindInGrid(grid->Model(), keyword);
}

}  // namespace

// The print commands, buttons and menu items, held off while a print runs
// and given back as they were, also when the print fails.
class PrintCommandsHeld {
public:
    explicit PrintCommandsHeld(MF& mf) {
        for (QWidget* button : {static_cast<QWidget*>(mf.COM.at(0)), static_cast<QWidget*>(mf.COM.at(1)),
                                static_cast<QWidget*>(mf.COM.at(36))})
            Hold(button);
        for (QAction* item : {mf.m_PCom.at(0), mf.m_PCom.at(1)})
            Hold(item);
    }
    ~PrintCommandsHeld() {
        for (auto [control, enabled] : held_) {
            if (auto* widget = qobject_cast<QWidget*>(control))
                widget->setEnabled(enabled);
            else if (auto* action = qobject_cast<QAction*>(control))
                action->setEnabled(enabled);
        }
    }
    PrintCommandsHeld(const PrintCommandsHeld&) = delete;
    PrintCommandsHeld& operator=(const PrintCommandsHeld&) = delete;

private:
    template <class Control>
    void Hold(Control* control) {
        held_.emplace_back(QPointer<QObject>(control), control->isEnabled());
        control->setEnabled(false);
    }
    std::vector<std::pair<QPointer<QObject>, bool>> held_;
};

void MF::COM_Click(qint16 index) {
    if (COMB)
        COMB->hide();
    // The printer dialog and the progress window keep events running while
    // a print goes on: no print command may start a second one meanwhile,
    // whoever asks (a click, a menu item, a caller waiting for "选择").
    std::optional<PrintCommandsHeld> held;
    if (IsPrintCommand(index)) {
        if (platform::IsFormOpen(printing::SelPrinterCaption()))
            return;
        held.emplace(*this);
    }
    switch (index) {
    case 0:
        if (PrintBill(true, true) == PrintOutcome::kPrinted)
            AfterBillPrinted();  // also marks the history grid stale
        break;
    case 1:
        PrintAllRows();
        // The bills filed so far show in the history tab when it is next shown.
        MSF.at(2)->Model().SetTag(QString());
        break;
    case 2:  // page size; the lock disables the button
        if (CheckValue(O2.at(2)) != 1)
            FormSize::ShowSingle();
        break;
    case 3:
        SearchGrid(MSF.at(1), KW1);
        break;
    case 24:
        SearchGrid(MSF.at(2), KWord);
        break;
    case 36:
        PrintCalibration();
        break;
    default:
        break;
    }
}

// Enter in a keyword box presses its search button; the key goes on to
// the box as well.
void MF::WireKeywordBoxes() {
    connect(KW1, &QLineEdit::returnPressed, this, [this] { COM_Click(3); });
    connect(KWord, &QLineEdit::returnPressed, this, [this] { COM_Click(24); });
}

}  // namespace mainwin
