#include "mainwin/printing/mf_print_bill.h"

#include "mainwin/batch/batch_navigation.h"
#include "document/open_format.h"
#include "history/save_history.h"
#include "mainwin/mf.h"
#include "mainwin/printing/mf_batch_numbers.h"
#include "mainwin/printing/mf_history_snapshot.h"
#include "mainwin/printing/mf_job_follow.h"
#include "mainwin/printing/mf_print_data.h"
#include "platform/grid/flex_grid.h"
#include "platform/printing/print_job.h"
#include "platform/tell/message_box.h"
#include "printing/bill_page.h"
#include "mainwin/printing/sel_printer.h"
#include "store/db_operate.h"
#include "store/print_copies.h"
#include "store/progress.h"

#include <QLabel>
#include <QScrollBar>
#include <QStringList>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace mainwin {
namespace {

// Set while a batch runs: its messages wait there until the batch has
// committed its filing, so that no message box (and no event the box lets
// run) meets the open transaction.
QStringList* g_heldMessages = nullptr;

void Tell(const QString& text) {
    if (g_heldMessages)
        g_heldMessages->append(text);
    else
        platform::MsgBox(text);
}

// A job that failed half way is thrown away, not ended: half a bill on
// the pre-printed paper spoils the form. The user reads the first reason,
// and why the job could not be thrown away when that failed too.
void AbandonJob(platform::PrintJob& job, QString& reason) {
    if (job.IsJobOpen() && !job.AbortDoc())
        reason += QLatin1Char('\n') + job.LastError();
}

// The bill's copies on the current printer; false, told, when the job
// failed. A job of the bill's own that failed half way is thrown away.
bool PrintOnPrinter(const printing::BillPage& page, bool endJob) {
    platform::PrintJob& job = platform::CurrentPrinter();
    QString error;
    const int copies = store::PrintCopies < 1 ? 1 : store::PrintCopies;
    if (printing::PrintBillCopies(job, page, copies, endJob, &error)) return true;
    if (endJob) AbandonJob(job, error);
    TellPrintFailed(error);
    return false;
}

// The bill printed, then filed under format, the name the page was taken
// under: a message box on the way lets the user open another format
// meanwhile. The snapshot was taken from the same boxes as page's
// contents. A bill whose job ends here is filed only once CUPS has
// completed the job.
PrintOutcome PrintAndFile(const QString& format, const printing::BillPage& page,
                          const history::BillRows& snapshot, bool endJob, bool saveHistory) {
    if (!PrintOnPrinter(page, endJob)) return PrintOutcome::kFailed;
    if (endJob) {
        std::vector<history::BillRows> bills;
        if (saveHistory) bills.push_back(snapshot);
        switch (FollowJob(platform::CurrentPrinter(), format, bills)) {
        case JobEnd::kCompleted: break;
        case JobEnd::kFiled: return PrintOutcome::kPrinted;
        case JobEnd::kNotFiled:
            Tell(QString::fromUtf8(NotFiledMessage()));
            return PrintOutcome::kNotFiled;
        case JobEnd::kFailed: return PrintOutcome::kFailed;
        case JobEnd::kCancelled: return PrintOutcome::kCancelled;
        case JobEnd::kWaiting: return PrintOutcome::kWaiting;
        }
    }
    if (saveHistory && !history::SaveHistory(format, snapshot)) {
        Tell(QString::fromUtf8(NotFiledMessage()));
        return PrintOutcome::kNotFiled;
    }
    return PrintOutcome::kPrinted;
}

// The current contents into page and the snapshot the history files;
// false, told, when a box cannot be read.
bool TakeBill(const MF& mf, printing::BillPage& page, history::BillRows& snapshot) {
    try {
        FillBillContents(mf, page);
        snapshot = BillSnapshot();
        return true;
    } catch (const std::exception& e) {
        TellPrintFailed(QString::fromUtf8(e.what()));
        return false;
    }
}

// One run of `PrintAllRows`, and its end whatever path the batch took:
// the job ended, the bills filed, the record shown before shown again, the
// progress window closed and the user told what went wrong.
//
// Every bill, the first included, is filed in one transaction group, each
// bill a savepoint of its own (a bill that cannot be filed goes back alone
// and stops the batch), committed only once the job has ended. A CUPS job
// and a PDF file hold every page until the end of the job: before it
// nothing has reached the paper. Committing with the job keeps the history
// to the bills that were handed to the printer: a job that cannot end
// rolls the whole group back (a CUPS job's group goes back at its end in
// any case, and its bills are filed once CUPS completed the job), and
// when the program dies in the middle of a
// batch nothing of it is filed, so the user prints the batch again without
// finding any of it in the history. Filing bill by bill, each bill's own
// commit with its journal write and sync would cost about as much as
// printing it.
//
// No event of the user runs while the group is open: the progress window
// is only redrawn, and the messages wait until the group has committed.
// The group opens once the first bill is drawn, because that bill sets the
// job's paper, and a refused paper is told at once. While that message
// waits the user may open another format (`InitFmt` made the boxes and the
// batch anew): the batch stops before its next bill; the bill printed is
// the old format's and is ended and filed as usual, but the old record is
// not shown again over the new format's boxes.
class BatchRun {
public:
    BatchRun(MF& mf, QString format)
        : mf_(mf), format_(std::move(format)), generation_(mf.FmtGeneration), outerHeld_(g_heldMessages) {
        g_heldMessages = &held_;
    }
    ~BatchRun() {
        platform::PrintJob& job = platform::CurrentPrinter();
        const bool ended = job.EndDoc();
        // A CUPS job is filed only once CUPS completed it: the group goes
        // back before the job is followed (its window lets events run),
        // and the bills are filed anew from their snapshots then.
        const bool followed = ended && job.CupsJobId() > 0;
        bool filed = billsFiled_ == 0 || followed || (ended && filing_ && filing_->Commit());
        filing_.reset();
        g_heldMessages = outerHeld_;
        if (!FormatChanged())
            batch::ShowBatchRow(mf_.MSF.at(1)->Model(), mf_.HS->value() + 1, mf_.BatchNavControls());
        store::CloseProgress();
        for (const QString& message : held_) platform::MsgBox(message);
        if (!ended) {
            // Nothing reached the printer: what the bills' filing did no
            // longer matters, the job's failure does.
            TellPrintFailedOnce(job.LastError());
            return;
        }
        if (notFiled_) platform::MsgBox(QString::fromUtf8(NotFiledMessage()));
        if (followed) {
            switch (FollowJob(job, format_, bills_)) {
            case JobEnd::kCompleted: filed = bills_.empty() || history::SaveHistoryBills(format_, bills_); break;
            case JobEnd::kFiled: filed = true; break;
            case JobEnd::kNotFiled: filed = false; break;
            default: return;
            }
        }
        if (!filed) platform::MsgBox(BatchNotFiledMessage(billsFiled_));
    }
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    bool FormatChanged() const { return mf_.FmtGeneration != generation_; }
    // Told once: the batch stops before its next bill.
    void StopForOtherFormat() {
        Tell(QStringLiteral("打印期间打开了其他格式，批量打印已停止。此前的%1张单据已打印。").arg(billsPrinted_));
    }
    void BillPrinted() { ++billsPrinted_; }
    // The bill printed files into the group; false when the history
    // refused it (or the group could not be opened): the batch stops, and
    // the user is told once the job has ended.
    bool FileBill(const history::BillRows& snapshot) {
        if (!filing_) filing_.emplace();
        if (!filing_->Active() || !history::SaveHistory(format_, snapshot)) {
            notFiled_ = true;
            return false;
        }
        ++billsFiled_;
        bills_.push_back(snapshot);
        return true;
    }

private:
    // A bill that failed may have told the same reason already.
    void TellPrintFailedOnce(const QString& reason) const {
        const QString text = PrintFailedText(reason);
        if (!held_.contains(text)) platform::MsgBox(text);
    }

    MF& mf_;
    const QString format_;
    const quint64 generation_;
    QStringList held_;
    QStringList* const outerHeld_;
    std::optional<store::TransactionGroup> filing_;
    bool notFiled_ = false;
    int billsPrinted_ = 0;
    int billsFiled_ = 0;
    std::vector<history::BillRows> bills_;  // the bills filed, for a job filed once completed
};

// Records 1 .. records of the batch grid, one bill each, each numbered as
// a bill of its own; stops at the first bill that fails and before a bill
// of a format no longer open.
void PrintRecords(MF& mf, BatchRun& run, BatchNumbers& numbers, printing::BillPage& page, int records) {
    const platform::GridModel& grid = mf.MSF.at(1)->Model();
    for (int record = 1; record <= records; ++record) {
        if (run.FormatChanged()) {
            run.StopForOtherFormat();
            return;
        }
        batch::ShowBatchRow(grid, record + 1, mf.BatchNavControls());
        history::BillRows snapshot;
        if (!numbers.NumberRecord() || !TakeBill(mf, page, snapshot) || !PrintOnPrinter(page, false)) return;
        run.BillPrinted();
        if (!run.FileBill(snapshot)) return;
        store::StepProgress(1, QStringLiteral("pages"));
    }
}

}  // namespace

void TellPrintFailed(const QString& reason) { Tell(PrintFailedText(reason)); }

QString PrintFailedText(const QString& reason) { return QStringLiteral("单据未能打印：") + reason; }

const char* NotFiledMessage() { return "单据已打印，但未能存入历史记录！"; }

QString BatchNotFiledMessage(int bills) { return QStringLiteral("已打印的%1张单据未能存入历史记录！").arg(bills); }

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
    return PrintAndFile(document::Open().Name(), page, snapshot, showDialog, saveHistory);
}

void PrintAllRows() {
    if (printing::SelectPrinter(true).isEmpty()) return;
    MF& mf = TheMF();
    const int records = mf.HS->maximum();
    BatchNumbers numbers(mf);  // shows the next numbers once the run has filed its bills
    BatchRun run(mf, document::Open().Name());
    store::ShowProgress(QStringLiteral("正在打印单据……"), records, 0);
    printing::BillPage page;
    try {
        page = BillPageOfMF(mf);  // the rows do not change from record to record
    } catch (const std::exception& e) {
        TellPrintFailed(QString::fromUtf8(e.what()));
        return;
    }
    PrintRecords(mf, run, numbers, page, records);
}

}  // namespace mainwin
