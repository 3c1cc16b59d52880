#include "mainwin/printing/mf_waiting_jobs.h"

#include "mainwin/mf.h"
#include "mainwin/printing/mf_job_follow.h"
#include "mainwin/printing/mf_print_bill.h"
#include "platform/cups_job_follower.h"
#include "platform/flex_grid.h"
#include "platform/message_box.h"
#include "store/db_operate.h"

#include <QStringList>
#include <QTimer>

namespace mainwin {
namespace {

// A stopped queue is started again by a person: asking every few seconds
// is soon enough.
constexpr int kAskMilliseconds = 2000;

std::vector<WaitingJob>& Waiting() {
    static std::vector<WaitingJob> jobs;
    return jobs;
}

void FileCompleted(const WaitingJob& job) {
    if (job.bills.empty()) return;
    if (!history::SaveHistoryBills(job.format, job.bills)) {
        platform::MsgBox(BatchNotFiledMessage(int(job.bills.size())));
        return;
    }
    // The history grid reloads when next shown.
    if (MF* mf = MainForm()) mf->MSF.at(2)->Model().SetTag(QString());
}

// One look at every waiting job. Not while a transaction is open (a batch
// being filed): the filing would join it.
void AskAfterWaitingJobs(QTimer& timer) {
    if (store::TransactionOpen()) return;
    std::vector<WaitingJob> still;
    std::vector<WaitingJob> completed;
    QStringList failed;
    for (WaitingJob& job : Waiting()) {
        const platform::CupsJobFollower follower(job.queue, job.jobId);
        const platform::CupsJobStatus status = follower.Poll();
        if (status.stage == platform::CupsJobStage::kCompleted)
            completed.push_back(std::move(job));
        else if (status.final)
            failed << JobFailedText(follower, status);
        else
            still.push_back(std::move(job));
    }
    Waiting() = std::move(still);
    if (Waiting().empty()) timer.stop();
    // Filed and told after the list is settled: a message box lets this
    // run again.
    for (const WaitingJob& job : completed) FileCompleted(job);
    for (const QString& text : failed) platform::MsgBox(text);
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

void LeaveJobWaiting(WaitingJob job) {
    Waiting().push_back(std::move(job));
    AskTimer().start();
}

int WaitingJobCount() { return int(Waiting().size()); }

void AskAboutWaitingJobs() {
    if (Waiting().empty()) return;
    AskTimer().stop();
    std::vector<WaitingJob> jobs = std::move(Waiting());
    Waiting().clear();
    const bool cancel = platform::AskYesNo(
        QStringLiteral("还有%1个打印作业在打印队列中等待，程序关闭后它们不会存入历史记录。\n"
                       "取消这些打印作业吗？\n选“是”取消；选“否”留在打印队列中。")
            .arg(jobs.size()));
    if (!cancel) return;
    for (const WaitingJob& job : jobs) CancelJobTold(job.queue, job.jobId);
}

}  // namespace mainwin
