// The command buttons `COM` of the tabs: one dispatcher for all of them.
// It guards the print commands against a second click while one runs
// and hands each button's grid, box or dialog to its operation.
#include "mainwin/mf.h"

#include "automation/find_in_grid.h"
#include "mainwin/batch/batch_navigation.h"
#include "batch/grid_export.h"
#include "mainwin/designer/popup_menu_form.h"
#include "history/delete_history_rows.h"
#include "mainwin/typing/clear_box_contents.h"
#include "mainwin/history/col_ord_set.h"
#include "mainwin/format/form_size.h"
#include "mainwin/printing/mf_after_print.h"
#include "mainwin/history/mf_history_list.h"
#include "mainwin/history/mf_history_restore.h"
#include "mainwin/printing/mf_print_bill.h"
#include "mainwin/batch/sheet_chooser.h"
#include "mainwin/history/stat_window.h"
#include "mainwin/printing/print_commands_held.h"
#include "platform/windows/disabled_while.h"
#include "platform/grid/flex_grid.h"
#include "platform/windows/open_forms.h"
#include "mainwin/printing/sel_printer.h"
#include "store/grid_rows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <QPointer>

#include <optional>
#include <utility>
#include <vector>

namespace mainwin {
namespace {

// The commands that print: none of them starts while one runs.
bool IsPrintCommand(qint16 index) {
    return index == kPrintBill || index == kPrintAllRecords || index == kReprintHistory || index == kPrintCalibration;
}

// Whether a print command runs now: its printer choice, its pages or its
// progress window. The windows of a print keep events running, and a
// command may arrive from anywhere meanwhile (a menu item, a shortcut, a
// caller's own loop), not only from the buttons the print disables.
bool& PrintRunning() {
    static bool running = false;
    return running;
}

// The clerk closed the main window while a print command ran.
bool& CloseWhenPrinted() {
    static bool close = false;
    return close;
}

// A print command runs, or a caller waits in its printer choice.
bool PrintCommandBusy() { return PrintRunning() || platform::IsFormOpen(printing::SelPrinterCaption()); }

// `ExportGrid` of one of the window's grids. Its progress window lets
// clicks through now and then: the window stays disabled until the file is
// written, so that no import, clearing or second export changes the grid
// while it is being written.
void ExportWithWindowHeld(MF& mf, platform::GridModel& grid, const QString& sheetName) {
    const platform::DisabledWhile held(&mf);
    batch::ExportGrid(grid, mf.CSave, sheetName);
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
    explicit PrintCommandsHeld(MF& mf) : mf_(&mf) {
        PrintRunning() = true;
        for (int command : {kPrintBill, kPrintAllRecords, kPrintCalibration})
            Hold(mf.COM.at(command));
        for (QAction* item : {mf.m_PCom.at(0), mf.m_PCom.at(1)})
            Hold(item);
        if (designer::MenuFormLoaded())
            Hold(designer::MenuForm().mAddBillsAndPrint);
    }
    ~PrintCommandsHeld() {
        PrintRunning() = false;
        for (auto [control, enabled] : held_) {
            if (auto* widget = qobject_cast<QWidget*>(control))
                widget->setEnabled(enabled);
            else if (auto* action = qobject_cast<QAction*>(control))
                action->setEnabled(enabled);
        }
        // The close put off comes now, from the loop, once the command has
        // unwound: its bills are filed, waiting or told.
        if (std::exchange(CloseWhenPrinted(), false) && mf_)
            QTimer::singleShot(0, mf_.data(), [mf = mf_] {
                if (mf) mf->close();
            });
    }
    PrintCommandsHeld(const PrintCommandsHeld&) = delete;
    PrintCommandsHeld& operator=(const PrintCommandsHeld&) = delete;

private:
    template <class Control>
    void Hold(Control* control) {
        held_.emplace_back(QPointer<QObject>(control), control->isEnabled());
        control->setEnabled(false);
    }
    QPointer<MF> mf_;
    std::vector<std::pair<QPointer<QObject>, bool>> held_;
};

bool PutCloseOffUntilPrinted() {
    if (!PrintRunning()) return false;
    CloseWhenPrinted() = true;
    return true;
}

bool RunPrintCommand(MF& mf, const std::function<void()>& command) {
    if (PrintCommandBusy())
        return false;
    PrintCommandsHeld held(mf);
    command();
    return true;
}

void MF::COM_Click(qint16 index) {
    if (COMB)
        COMB->hide();
    // The printer dialog and the progress window keep events running while
    // a print goes on: no print command may start a second one meanwhile,
    // whoever asks (a click, a menu item, a caller waiting for "选择").
    std::optional<PrintCommandsHeld> held;
    if (IsPrintCommand(index)) {
        if (PrintCommandBusy())
            return;
        held.emplace(*this);
    }
    switch (index) {
    case kPrintBill:
        if (IsPrintedOrWaiting(PrintBill(true, true)))
            AfterBillPrinted();  // also marks the history grid stale
        break;
    case kPrintAllRecords:
        PrintAllRows();
        // The bills filed so far show in the history tab when it is next shown.
        MSF.at(2)->Model().SetTag(QString());
        break;
    case kPageSize:  // the lock disables the button
        if (FormatLockValue(*this) != 1)
            FormSize::ShowSingle();
        break;
    case kSearchBatch:
        SearchGrid(MSF.at(1), KW1);
        break;
    case kShowBatchRecord:
        ShowSelectedBatchRecord(*this);
        break;
    case kExportBatch:
        ExportWithWindowHeld(*this, MSF.at(1)->Model(), QStringLiteral("Velmora打印批量数据"));
        break;
    case kImportBatch:  // the mapping dialog carries on by itself
        ChooseImportFile(1);
        OpenInputMap();
        break;
    case kDeleteBatchRows:
        DeleteSelectedBatchRows(*this);
        break;
    case kClearBatch:
        ClearBatch(*this);
        break;
    case kExportHistory:
        ExportWithWindowHeld(*this, MSF.at(2)->Model(), QStringLiteral("Velmora打印历史数据"));
        break;
    case kSearchHistory:
        SearchGrid(MSF.at(2), KWord);
        break;
    case kReprintHistory:
        RestoreHistoryRows(*this);
        break;
    case kDeleteHistoryRows:
        history::DeleteHistoryRows(MSF.at(2)->Model(), LFMT.at(0)->text());
        break;
    case kDeleteAllHistory:
        history::DeleteAllHistory(MSF.at(2)->Model(), LFMT.at(0)->text());
        break;
    case kShowAllHistory:
        LoadHistoryGrid(*this, 0);
        break;
    case kHistoryStatistics:
        StatWindow::ShowSingle([] {
            const MF* mf = MainForm();
            return mf ? mf->LFMT.at(0)->text() : QString();
        });
        break;
    case kHistoryColumnOrder:
        ColOrdSet::ShowSingle();
        break;
    case kPrintCalibration:
        PrintCalibration();
        break;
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
    // The grid menu's export saves as `kExportBatch` and `kExportHistory` do.
    designer::SetExportGridCommand([](platform::GridModel& grid, platform::CommonDialog& dialog,
                                      const QString& sheetName) { batch::ExportGrid(grid, dialog, sheetName); });
    connect(KW1, &QLineEdit::returnPressed, this, [this] { COM_Click(kSearchBatch); });
    connect(KWord, &QLineEdit::returnPressed, this, [this] { COM_Click(kSearchHistory); });
}

}  // namespace mainwin
