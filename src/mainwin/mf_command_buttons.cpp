// The command buttons `COM` of the tabs: one dispatcher for all of them.
// It guards the print commands against a second click while one runs
// and hands each button's grid, box or dialog to its operation.
#include "mainwin/mf.h"

#include "automation/find_in_grid.h"
#include "mainwin/mf_after_print.h"
#include "mainwin/mf_print_bill.h"
#include "platform/flex_grid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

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

void MF::COM_Click(qint16 index) {
    if (COMB)
        COMB->hide();
    // The printer dialog and the progress window keep events running while
    // a print goes on: no print command, button or menu item, may start a
    // second one meanwhile. Each is given back as it was.
    std::vector<std::pair<QObject*, bool>> held;
    if (IsPrintCommand(index)) {
        for (QWidget* button : {static_cast<QWidget*>(COM.at(0)), static_cast<QWidget*>(COM.at(1)),
                                static_cast<QWidget*>(COM.at(36))}) {
            held.emplace_back(button, button->isEnabled());
            button->setEnabled(false);
        }
        for (QAction* item : {m_PCom.at(0), m_PCom.at(1)}) {
            held.emplace_back(item, item->isEnabled());
            item->setEnabled(false);
        }
    }
    switch (index) {
    case 0:
        if (PrintBill(true, true) == PrintOutcome::kPrinted)
            AfterBillPrinted();  // also marks the history grid stale
        break;
    case 1:
        PrintAllRows();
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
    for (auto [control, enabled] : held) {
        if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setEnabled(enabled);
        else if (auto* action = qobject_cast<QAction*>(control))
            action->setEnabled(enabled);
    }
}

// Enter in a keyword box presses its search button; the key goes on to
// the box as well.
void MF::WireKeywordBoxes() {
    connect(KW1, &QLineEdit::returnPressed, this, [this] { COM_Click(3); });
    connect(KWord, &QLineEdit::returnPressed, this, [this] { COM_Click(24); });
}

}  // namespace mainwin
