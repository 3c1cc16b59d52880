// The command buttons `COM` of the tabs: one dispatcher for all of them.
// It guards the print commands against a second click while one runs
// and hands each button's grid, box or dialog to its operation.
#include "mainwin/mf.h"

#include "automation/find_in_grid.h"
#include "batch/batch_navigation.h"
#include "mainwin/clear_box_contents.h"
#include "mainwin/form_size.h"
#include "mainwin/mf_after_print.h"
#include "mainwin/mf_print_bill.h"
#include "mainwin/pending_services.h"
#include "platform/flex_grid.h"
#include "platform/open_forms.h"
#include "printing/sel_printer.h"
#include "store/grid_rows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <QPointer>

#include <optional>
#include <utility>
#include <vector>

namespace mainwin {
namespace {

// The bill, the batch and the calibration figure.
bool IsPrintCommand(qint16 index) { return index == 0 || index == 1 || index == 36; }

// Whether a print command runs now: its printer choice, its pages or its
// progress window. The windows of a print keep events running, and a
// command may arrive from anywhere meanwhile (a menu item, a shortcut, a
// caller's own loop), not only from the buttons the print disables.
bool& PrintRunning() {
    static bool running = false;
    return running;
}

// `FindInGrid` over a grid with the keyword box's text; the box keeps its
// own text, and the result is of no further use here.
void SearchGrid(platform::FlexGrid* grid, const QLineEdit* keywordBox) {
    QString keyword = keywordBox->text();
    automation::FindInGrid(grid->Model(), keyword);
}

// "打印当前记录": the batch record on the grid's current row into the
// boxes (through `HS_Change`), then the bill tab. Without records there
// is nothing to show: the bill tab alone, the scroll bar left at 1.
void ShowSelectedBatchRecord(MF& mf) {
    const platform::GridModel& grid = mf.MSF.at(1)->Model();
    const int record = grid.Row() - grid.FixedRows() + 1;
    if (record >= 1 && record <= grid.Rows() - grid.FixedRows())
        mf.HS->setValue(record);
    mf.SST->setCurrentIndex(0);
}

// "删除": the selected batch rows after the question, then the record
// navigation starts over on what is left. Declined, nothing changes: the
// boxes keep the record (and whatever was typed over it).
void DeleteSelectedBatchRows(MF& mf) {
    platform::GridModel& grid = mf.MSF.at(1)->Model();
    const int rowsBefore = grid.Rows();
    int fromRow = grid.Row();
    int toRow = grid.RowSel();
    store::DeleteGridRows(grid, fromRow, toRow, true);
    if (grid.Rows() != rowsBefore)
        batch::ResetBatchNav(grid, mf.BatchNavControls());
}

// "清除": every batch record after the question; the navigation starts
// over on the empty grid.
void ClearBatch(MF& mf) {
    store::ClearGridRecords(mf.MSF.at(1)->Model(), true,
                            [&mf](platform::GridModel& grid) { batch::ResetBatchNav(grid, mf.BatchNavControls()); });
}

}  // namespace

// The print commands, buttons and menu items, held off while a print runs
// and given back as they were, also when the print fails.
class PrintCommandsHeld {
public:
    explicit PrintCommandsHeld(MF& mf) {
        PrintRunning() = true;
        for (QWidget* button : {static_cast<QWidget*>(mf.COM.at(0)), static_cast<QWidget*>(mf.COM.at(1)),
                                static_cast<QWidget*>(mf.COM.at(36))})
            Hold(button);
        for (QAction* item : {mf.m_PCom.at(0), mf.m_PCom.at(1)})
            Hold(item);
    }
    ~PrintCommandsHeld() {
        PrintRunning() = false;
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
        if (PrintRunning() || platform::IsFormOpen(printing::SelPrinterCaption()))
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
    case 4:
        ShowSelectedBatchRecord(*this);
        break;
    case 11:
        DeleteSelectedBatchRows(*this);
        break;
    case 12:
        ClearBatch(*this);
        break;
    case 24:
        SearchGrid(MSF.at(2), KWord);
        break;
    case 25:  // the whole history, not only its latest bills
        history::LoadHistoryList(MSF.at(2)->Model(), LFMT.at(0)->text(), 0);
        break;
    case 36:
        PrintCalibration();
        break;
    // 5 and 23 (export), 10 (import), 20-22 (restore and delete history
    // rows), 26 (statistics) and 27 (column order) wait for the exchange
    // and history subsystems; until then they do nothing, as any index
    // without an action.
    default:
        break;
    }
}

// Enter in a keyword box presses its search button; the key goes on to
// the box as well.
//
// The clear after printing ("打印后自动清空") runs `菜单.mClearCtl_Click`,
// whose clearing of this window's boxes is installed here with the rest of
// the command buttons' wiring.
void MF::WireKeywordBoxes() {
    InstallClearCtlCommand();
    connect(KW1, &QLineEdit::returnPressed, this, [this] { COM_Click(3); });
    connect(KWord, &QLineEdit::returnPressed, this, [this] { COM_Click(24); });
}

}  // namespace mainwin
