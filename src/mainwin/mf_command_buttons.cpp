// The command buttons `COM` of the tabs: one dispatcher for all of them.
// It guards the two print buttons against a second click while one runs
// and hands each button's grid, box or dialog to its operation.
#include "mainwin/mf.h"

#include "automation/find_in_grid.h"
#include "platform/flex_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace mainwin {
namespace {

bool IsPrintButton(qint16 index) { return index == 0 || index == 1; }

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
    const bool batchPrintEnabled = COM.at(1)->isEnabled();
    if (IsPrintButton(index)) {
        COM.at(0)->setEnabled(false);
        COM.at(1)->setEnabled(false);
    }
    switch (index) {
    // 0: printing the bill shown arrives with `PrintBill`; once that
    // returns true, the button runs `AfterBillPrinted` (mf_after_print.h).
    case 3:
        SearchGrid(MSF.at(1), KW1);
        break;
    case 24:
        SearchGrid(MSF.at(2), KWord);
        break;
    default:
        break;
    }
    if (IsPrintButton(index)) {
        COM.at(0)->setEnabled(true);
        COM.at(1)->setEnabled(batchPrintEnabled);
    }
}

// Enter in a keyword box presses its search button; the key goes on to
// the box as well.
void MF::WireKeywordBoxes() {
    connect(KW1, &QLineEdit::returnPressed, this, [this] { COM_Click(3); });
    connect(KWord, &QLineEdit::returnPressed, this, [this] { COM_Click(24); });
}

}  // namespace mainwin
