#include "mainwin/mf_print_bill.h"

#include "batch/batch_navigation.h"
#include "history/save_history.h"
#include "mainwin/mf.h"
#include "mainwin/mf_history_snapshot.h"
#include "mainwin/mf_print_data.h"
#include "platform/flex_grid.h"
#include "platform/message_box.h"
#include "platform/print_job.h"
#include "printing/bill_page.h"
#include "printing/sel_printer.h"
#include "store/print_copies.h"
#include "store/progress.h"

#include <QLabel>
#include <QScrollBar>

#include <exception>

namespace mainwin {
namespace {

void TellPrintFailed(const QString& reason) {
    platform::MsgBox(QStringLiteral("单据未能打印：") + reason);
}

// The bill's copies on the current printer, then the bill filed: the
// snapshot was taken from the same boxes as page's contents.
PrintOutcome PrintAndFile(const printing::BillPage& page, const history::BillRows& snapshot,
                          bool endJob, bool saveHistory) {
    platform::PrintJob& job = platform::CurrentPrinter();
    QString error;
    const int copies = store::PrintCopies < 1 ? 1 : store::PrintCopies;
    if (!printing::PrintBillCopies(job, page, copies, endJob, &error)) {
        // A job left open half-drawn is thrown away with its end; the
        // reason the user reads is the first one.
        if (endJob && job.IsJobOpen()) job.EndDoc();
        TellPrintFailed(error);
        return PrintOutcome::kFailed;
    }
    if (saveHistory && !history::SaveHistory(TheMF().LFMT.at(0)->text(), snapshot)) {
        platform::MsgBox(QString::fromUtf8(NotFiledMessage()));
        return PrintOutcome::kNotFiled;
    }
    return PrintOutcome::kPrinted;
}

// The current contents into page and the snapshot the history files;
// false, told, when a box cannot be read.
bool TakeBill(const MF& mf, printing::BillPage& page, history::BillRows& snapshot) {
    try {
        FillBillContents(mf, page);
        snapshot = BillSnapshot(mf.Boxes);
        return true;
    } catch (const std::exception& e) {
        TellPrintFailed(QString::fromUtf8(e.what()));
        return false;
    }
}

// Ends the batch's job, and closes the progress window, whatever path the
// batch took; the record shown before comes back.
class BatchPrintEnd {
public:
    BatchPrintEnd(MF& mf, bool& failed) : mf_(mf), failed_(failed) {}
    ~BatchPrintEnd() {
        platform::PrintJob& job = platform::CurrentPrinter();
        const bool ended = job.EndDoc();
        batch::ShowBatchRow(mf_.MSF.at(1)->Model(), mf_.HS->value() + 1, mf_.BatchNavControls());
        store::CloseProgress();
        if (!ended && !failed_) TellPrintFailed(job.LastError());
    }

private:
    MF& mf_;
    bool& failed_;
};

}  // namespace

const char* NotFiledMessage() { return "单据已打印，但未能存入历史记录！"; }

PrintOutcome PrintBill(bool showDialog, bool saveHistory) {
    if (showDialog && printing::SelectPrinter(true).isEmpty()) return PrintOutcome::kCancelled;
    MF& mf = TheMF();
    printing::BillPage page;
    history::BillRows snapshot;
    try {
        page = BillPageOfMF(mf);
    } catch (const std::exception& e) {
        TellPrintFailed(QString::fromUtf8(e.what()));
        return PrintOutcome::kFailed;
    }
    if (!TakeBill(mf, page, snapshot)) return PrintOutcome::kFailed;
    return PrintAndFile(page, snapshot, showDialog, saveHistory);
}

void PrintAllRows() {
    if (printing::SelectPrinter(true).isEmpty()) return;
    MF& mf = TheMF();
    const int records = mf.HS->maximum();
    store::ShowProgress(QStringLiteral("正在打印单据……"), records, 0);
    bool failed = false;
    BatchPrintEnd end(mf, failed);
    printing::BillPage page;
    try {
        page = BillPageOfMF(mf);  // the rows do not change from record to record
    } catch (const std::exception& e) {
        failed = true;
        TellPrintFailed(QString::fromUtf8(e.what()));
        return;
    }
    const platform::GridModel& grid = mf.MSF.at(1)->Model();
    for (int record = 1; record <= records; ++record) {
        batch::ShowBatchRow(grid, record + 1, mf.BatchNavControls());
        history::BillRows snapshot;
        if (!TakeBill(mf, page, snapshot) ||
            PrintAndFile(page, snapshot, false, true) != PrintOutcome::kPrinted) {
            failed = true;
            return;
        }
        store::StepProgress(1, QStringLiteral("pages"));
    }
}

}  // namespace mainwin
