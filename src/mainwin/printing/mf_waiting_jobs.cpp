#include "mainwin/printing/mf_waiting_jobs.h"

#include "automation/held_bill_words.h"
#include "automation/held_bills.h"
#include "history/kept_bills.h"
#include "mainwin/mf.h"
#include "mainwin/printing/mf_job_follow.h"
#include "mainwin/printing/mf_print_bill.h"
#include "platform/cups_job_follower.h"
#include "platform/flex_grid.h"
#include "platform/message_box.h"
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

// A job whose bills could not be filed keeps their numbers held in the
// store: they are on paper, and no later bill is given them
// again; the next start tries again.
void FileCompleted(const WaitingJob& job) {
    if (job.numbers.empty()) return;
    if (!history::FileHeldBills(job.format, job.numbers)) {
        platform::MsgBox(BatchNotFiledMessage(int(job.numbers.size())));
        return;
    }
    // The history grid reloads when next shown.
    if (MF* mf = MainForm()) mf->MSF.at(2)->Model().SetTag(QString());
}

// The job's bills as the clerk knows them: format, number, contents.
QString BillsWords(const WaitingJob& job) {
    std::vector<std::pair<qint64, automation::BillRows>> bills;
    for (const qint64 number : job.numbers) {
        const std::optional<automation::HeldBill> bill = automation::FindHeldBill(job.format, number);
        bills.emplace_back(number, bill ? bill->rows : automation::BillRows{});
    }
    return automation::HeldBillsWords(job.format, bills);
}

// A job not found (CUPS purged it, its daemon restarted without it, or
// the job of its number is another's: the store came from another machine
// or user, or CUPS numbers its jobs anew) may have printed: its bills keep
// their numbers, unfiled, so that no later bill is given them; a gap is
// better than a duplicate.
QString UnknownJobText(const WaitingJob& job, const QString& words) {
    return QStringLiteral("找不到%1在打印机“%2”上的打印作业（%3），不知道它是否已经打印。"
                          "单据没有存入历史记录，它的编号不会再给以后的单据。")
        .arg(BillsWords(job), job.job.queue, words);
}

// "格式“收据”的2号单据（…）未能打印：打印机“S2”已不存在。"
QString FailedJobText(const WaitingJob& job, const platform::CupsJobFollower& follower,
                      const platform::CupsJobStatus& status) {
    return BillsWords(job) + QStringLiteral("未能打印：") + JobFailedReason(follower, status);
}

// One look at every waiting job. Not while a transaction is open (a batch
// being filed): the filing would join it.
void AskAfterWaitingJobs(QTimer& timer) {
    if (store::TransactionOpen()) return;
    std::vector<WaitingJob> still;
    std::vector<WaitingJob> completed;
    QStringList told;
    for (WaitingJob& job : Waiting()) {
        const platform::CupsJobFollower follower(job.job);
        const platform::CupsJobStatus status = follower.Poll();
        if (status.stage == platform::CupsJobStage::kCompleted)
            completed.push_back(std::move(job));
        else if (status.unknown) {
            told << UnknownJobText(job, status.words);
            history::DropHeldBillsJob(job.format, job.numbers);
        }
        else if (status.final) {
            told << FailedJobText(job, follower, status);
            history::ReleaseHeldBills(job.format, job.numbers);
        } else
            still.push_back(std::move(job));
    }
    Waiting() = std::move(still);
    if (Waiting().empty()) timer.stop();
    // Filed and told after the list is settled: a message box lets this
    // run again.
    for (const WaitingJob& job : completed) FileCompleted(job);
    for (const QString& text : told) platform::MsgBox(text);
}

// The clerk cancels a waiting job at quit: one CUPS completed first is
// filed, one that ended without printing leaves its numbers unused, and
// one whose cancel CUPS refused stays held, and is asked after again at
// the next start.
void CancelAtQuit(const WaitingJob& job) {
    switch (CancelAndLook(job.job)) {
    case CancelOutcome::kCompleted: FileCompleted(job); break;
    case CancelOutcome::kEnded: history::ReleaseHeldBills(job.format, job.numbers); break;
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
    std::optional<std::vector<qint64>> numbers = history::HoldBills(format, bills, job, reason);
    if (!numbers) return false;
    WaitForHeldJob(job, format, std::move(*numbers));
    return true;
}

void WaitForHeldJob(const platform::CupsJobIdentity& job, const QString& format, std::vector<qint64> numbers) {
    Waiting().push_back({job, format, std::move(numbers)});
    AskTimer().start();
}

void ResumeHeldBills() {
    history::HoldStoredBills();
    for (const automation::HeldBill& bill : history::ReadAllHeldBills()) {
        if (bill.job <= 0) continue;
        const platform::CupsJobIdentity printedOn{bill.queue, bill.job, bill.jobName, bill.jobCreated};
        const auto same = [&](const WaitingJob& job) {
            return job.job == printedOn && store::SameFormatName(job.format, bill.format);
        };
        auto job = std::find_if(Waiting().begin(), Waiting().end(), same);
        if (job == Waiting().end()) job = Waiting().insert(Waiting().end(), WaitingJob{printedOn, bill.format, {}});
        if (std::find(job->numbers.begin(), job->numbers.end(), bill.number) == job->numbers.end())
            job->numbers.push_back(bill.number);
    }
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
        for (const WaitingJob& job : jobs)
            if (cancel) CancelAtQuit(job);
    }
    // Those still held stay in the store for the next run.
}

}  // namespace mainwin
