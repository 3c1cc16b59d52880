#include "mainwin/printing/mf_waiting_jobs.h"

#include "automation/held_bill_words.h"
#include "automation/held_bills.h"
#include "history/kept_bills.h"
#include "mainwin/mf.h"
#include "mainwin/printing/mf_job_follow.h"
#include "mainwin/printing/mf_print_bill.h"
#include "platform/grid/flex_grid.h"
#include "platform/printing/cups_job_follower.h"
#include "platform/program/warn.h"
#include "platform/tell/message_box.h"
#include "store/db_error.h"
#include "store/db_operate.h"
#include "store/format_name.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace mainwin {
namespace {

// A stopped queue is started again by a person: asking every few seconds
// is soon enough.
constexpr int kAskMilliseconds = 2000;

std::vector<WaitingJob>& Waiting() {
    static std::vector<WaitingJob> jobs;
    return jobs;
}

platform::CupsJobIdentity PrintedOn(const automation::HeldBill& bill) {
    return {bill.queue, bill.job, bill.jobName, bill.jobCreated};
}

// The bills the store holds on job now, in the order they were held: a
// bill filed or released there by anyone is the job's, or no longer, from
// that moment. A failing read passes to the caller.
std::vector<automation::HeldBill> HeldOn(const WaitingJob& job) {
    std::vector<automation::HeldBill> bills = automation::HeldBills(job.format);
    std::erase_if(bills, [&](const automation::HeldBill& bill) { return !(PrintedOn(bill) == job.job); });
    return bills;
}

std::vector<qint64> Numbers(const std::vector<automation::HeldBill>& bills) {
    std::vector<qint64> numbers;
    for (const automation::HeldBill& bill : bills) numbers.push_back(bill.number);
    return numbers;
}

// A job whose bills could not be filed keeps their numbers held in the
// store: they are on paper, and no later bill is given them
// again; the next start tries again.
void FileCompleted(const WaitingJob& job, const std::vector<qint64>& numbers) {
    if (numbers.empty()) return;
    if (!history::FileHeldBills(job.format, numbers)) {
        platform::MsgBox(BatchNotFiledMessage(int(numbers.size())));
        return;
    }
    // The history grid reloads when next shown.
    if (MF* mf = MainForm()) mf->MSF.at(2)->Model().SetTag(QString());
}

// The job's bills as the clerk knows them: format, number, contents.
QString BillsWords(const WaitingJob& job, const std::vector<automation::HeldBill>& held) {
    std::vector<std::pair<qint64, automation::BillRows>> bills;
    for (const automation::HeldBill& bill : held) bills.emplace_back(bill.number, bill.rows);
    return automation::HeldBillsWords(job.format, bills);
}

// A job not found (CUPS purged it, its daemon restarted without it, or
// the job of its number is another's: the store came from another machine
// or user, or CUPS numbers its jobs anew) may have printed: its bills keep
// their numbers, unfiled, so that no later bill is given them; a gap is
// better than a duplicate.
QString UnknownJobText(const WaitingJob& job, const std::vector<automation::HeldBill>& bills, const QString& words) {
    return QStringLiteral("找不到%1在打印机“%2”上的打印作业（%3），不知道它是否已经打印。"
                          "单据没有存入历史记录，它的编号不会再给以后的单据。")
        .arg(BillsWords(job, bills), job.job.queue, words);
}

// "格式“收据”的2号单据（…）未能打印：打印机“S2”已不存在。"
QString FailedJobText(const WaitingJob& job, const std::vector<automation::HeldBill>& bills,
                      const platform::CupsJobFollower& follower, const platform::CupsJobStatus& status) {
    return BillsWords(job, bills) + QStringLiteral("未能打印：") + JobFailedReason(follower, status);
}

// The bills each waiting job holds now, read in one go before anything is
// changed; nullopt, with a warning, when the store could not be read.
std::optional<std::vector<std::vector<automation::HeldBill>>> HeldOnEach(const std::vector<WaitingJob>& jobs) {
    std::vector<std::vector<automation::HeldBill>> held;
    try {
        for (const WaitingJob& job : jobs) held.push_back(HeldOn(job));
    } catch (const store::DbError& e) {
        platform::Warn(QStringLiteral("held bills of the waiting jobs not read: %1").arg(QString::fromStdString(e.what())));
        return std::nullopt;
    }
    return held;
}

// One look at every waiting job. Not while a transaction is open (a batch
// being filed): the filing would join it, nor while the store cannot be
// read (asked again at the next look). A job the store holds no bill on
// any more (all filed or released by another hand) is asked after no more.
void AskAfterWaitingJobs(QTimer& timer) {
    if (store::TransactionOpen()) return;
    const auto held = HeldOnEach(Waiting());
    if (!held) return;
    std::vector<WaitingJob> still;
    std::vector<std::pair<WaitingJob, std::vector<qint64>>> completed;
    QStringList told;
    for (std::size_t i = 0; i < Waiting().size(); ++i) {
        WaitingJob& job = Waiting()[i];
        const std::vector<automation::HeldBill>& bills = (*held)[i];
        if (bills.empty()) continue;
        const platform::CupsJobFollower follower(job.job);
        const platform::CupsJobStatus status = follower.Poll();
        if (status.stage == platform::CupsJobStage::kCompleted)
            completed.emplace_back(std::move(job), Numbers(bills));
        else if (status.unknown) {
            told << UnknownJobText(job, bills, status.words);
            history::DropHeldBillsJob(job.format, Numbers(bills));
        } else if (status.final) {
            told << FailedJobText(job, bills, follower, status);
            history::ReleaseHeldBills(job.format, Numbers(bills));
        } else
            still.push_back(std::move(job));
    }
    Waiting() = std::move(still);
    if (Waiting().empty()) timer.stop();
    // Filed and told after the list is settled: a message box lets this
    // run again.
    for (const auto& [job, numbers] : completed) FileCompleted(job, numbers);
    for (const QString& text : told) platform::MsgBox(text);
}

// The clerk cancels a waiting job at quit: one CUPS completed first is
// filed, one that ended without printing leaves its numbers unused, and
// one whose cancel CUPS refused stays held, and is asked after again at
// the next start, as are bills the store could not be read for.
void CancelAtQuit(const WaitingJob& job, const std::vector<qint64>& numbers) {
    switch (CancelAndLook(job.job)) {
    case CancelOutcome::kCompleted: FileCompleted(job, numbers); break;
    case CancelOutcome::kEnded: history::ReleaseHeldBills(job.format, numbers); break;
    case CancelOutcome::kMayPrint: break;
    }
}

QTimer& AskTimer() {
    static QTimer* timer = [] {
        auto* t = new QTimer;
        t->setInterval(kAskMilliseconds);
        QObject::connect(t, &QTimer::timeout, [t] { AskAfterWaitingJobs(*t); });
        return t;
    }();
    return *timer;
}

}  // namespace

bool LeaveJobWaiting(const platform::CupsJobIdentity& job, const QString& format,
                     const std::vector<history::BillRows>& bills, QString* reason) {
    if (!history::HoldBills(format, bills, job, reason)) return false;
    WaitForHeldJob(job, format);
    return true;
}

void WaitForHeldJob(const platform::CupsJobIdentity& job, const QString& format) {
    const auto same = [&](const WaitingJob& waiting) {
        return waiting.job == job && store::SameFormatName(waiting.format, format);
    };
    if (std::none_of(Waiting().begin(), Waiting().end(), same)) Waiting().push_back({job, format});
    AskTimer().start();
}

void ResumeHeldBills() {
    history::HoldStoredBills();
    for (const automation::HeldBill& bill : history::ReadAllHeldBills())
        if (bill.job > 0) WaitForHeldJob(PrintedOn(bill), bill.format);
    if (Waiting().empty()) return;
    // Asked at once: a job CUPS completed or ended while the program was
    // closed is filed or told before the first bill is numbered.
    AskTimer().start();
    AskAfterWaitingJobs(AskTimer());
}

void RenameWaitingFormat(const QString& oldName, const QString& newName) {
    for (WaitingJob& job : Waiting())
        if (store::SameFormatName(job.format, oldName)) job.format = newName;
}

int WaitingJobCount() { return int(Waiting().size()); }

void AskAboutWaitingJobs() {
    AskTimer().stop();
    // One last look: a job that completed since the one before is filed,
    // not asked about, or its number would be given again.
    AskAfterWaitingJobs(AskTimer());
    if (!Waiting().empty()) {
        std::vector<WaitingJob> jobs = std::move(Waiting());
        Waiting().clear();
        const bool cancel = platform::AskYesNo(
            QStringLiteral("还有%1个打印作业在打印队列中等待。\n"
                           "取消这些打印作业吗？\n选“是”取消；选“否”留在打印队列中，"
                           "程序下次启动时，已经打印完成的单据存入历史记录。")
                .arg(jobs.size()));
        const auto held = HeldOnEach(jobs);
        for (std::size_t i = 0; cancel && i < jobs.size(); ++i)
            CancelAtQuit(jobs[i], held ? Numbers((*held)[i]) : std::vector<qint64>{});
    }
    // Those still held stay in the store for the next run.
}

}  // namespace mainwin
