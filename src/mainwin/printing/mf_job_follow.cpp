#include "mainwin/printing/mf_job_follow.h"

#include "mainwin/printing/mf_print_bill.h"
#include "mainwin/printing/mf_waiting_jobs.h"
#include "platform/printing/cups_job_follower.h"
#include "platform/printing/print_job.h"
#include "platform/tell/message_box.h"
#include "platform/windows/window_owner.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace mainwin {
namespace {

// How often the daemon is asked while a job prints: a local request, cheap.
constexpr int kPollMilliseconds = 250;

struct Watched {
    platform::CupsJobStatus status;
    bool cancelled = false;  // by the clerk's button (or the window's close)
};

// The window that shows where the job is while it prints.
class JobWindow : public QDialog {
public:
    JobWindow() : QDialog(platform::WorkOwner()) {
        setWindowTitle(QStringLiteral("打印"));
        setModal(true);
        auto* layout = new QVBoxLayout(this);
        // The window takes the size its words need each time they change:
        // CUPS's words come after the window showed, often longer than
        // "正在打印…", and a printer's message may run to several lines.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        state_ = new QLabel(QStringLiteral("正在打印…"), this);
        state_->setWordWrap(true);
        // A wrapped label asks for 80 average characters a line; with a
        // Chinese desktop's font that is wider than the screen, and the
        // window's edges, the words' ends and the button fall off it. A
        // line of 30 characters, never more than most of the screen, wraps
        // a printer's long message into lines the window can hold.
        const int line = state_->fontMetrics().horizontalAdvance(QString(30, QChar(0x6B63)));
        state_->setMaximumWidth(qMin(line, screen()->availableGeometry().width() * 3 / 4));
        layout->addWidget(state_);
        cancel_ = new QPushButton(QStringLiteral("取消打印"), this);
        layout->addWidget(cancel_, 0, Qt::AlignRight);
    }
    void ShowWords(const QString& words) {
        state_->setText(words.isEmpty() ? QStringLiteral("正在打印…") : QStringLiteral("正在打印…\n") + words);
    }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QLabel* state_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Asks after the job until it ends, fails, or the clerk cancels. A job
// that ended at once shows no window; a slow one keeps it open as long
// as it takes. The window is the heap's and owned by the window in
// front: an owner that closes while the job prints takes it along, and
// the wait goes on under a new one.
Watched WatchJob(const platform::CupsJobFollower& follower) {
    Watched watched{follower.Poll(), false};
    if (watched.status.stage != platform::CupsJobStage::kWaiting) return watched;
    QEventLoop loop;
    QPointer<JobWindow> window;
    const auto cancel = [&] {
        watched.cancelled = true;
        loop.quit();
    };
    const auto show = [&] {
        window = new JobWindow;
        QObject::connect(window->CancelButton(), &QPushButton::clicked, &loop, cancel);
        QObject::connect(window, &QDialog::rejected, &loop, cancel);
        window->ShowWords(watched.status.words);
        window->show();
    };
    QTimer timer;
    timer.setInterval(kPollMilliseconds);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        watched.status = follower.Poll();
        if (watched.status.stage != platform::CupsJobStage::kWaiting) return loop.quit();
        if (!window) show();
        window->ShowWords(watched.status.words);
    });
    show();
    timer.start();
    loop.exec();
    timer.stop();
    if (window) {
        window->hide();
        window->deleteLater();
    }
    return watched;
}

// The bills of a followed job, held in the store from the hand-over: a
// job that ends without printing frees their numbers again, one left
// waiting keeps them held, one CUPS completed files them under them.
class FollowedBills {
public:
    FollowedBills(const platform::CupsJobFollower& follower, const QString& format,
                  const std::vector<history::BillRows>& bills)
        : follower_(follower), format_(format), bills_(bills) {
        if (!bills.empty()) numbers_ = history::HoldBills(format, bills, follower.Job());
    }
    ~FollowedBills() {
        if (numbers_) history::UnholdBills(format_, *numbers_);
    }
    FollowedBills(const FollowedBills&) = delete;
    FollowedBills& operator=(const FollowedBills&) = delete;

    // Filed under their numbers; kCompleted, for the caller to file them,
    // when they could not be held. Bills that cannot be filed now stay
    // held, and the next start files them.
    JobEnd Completed() {
        if (!numbers_) return JobEnd::kCompleted;
        const bool filed = history::FileHeldBills(format_, *numbers_);
        numbers_.reset();
        return filed ? JobEnd::kFiled : JobEnd::kNotFiled;
    }
    // Left in its queue and asked after from now on; false, with the
    // reason, when the bills could not be held.
    bool LeaveWaiting(QString* reason) {
        if (!numbers_)
            return LeaveJobWaiting(follower_.Job(), format_, bills_, reason);
        WaitForHeldJob(follower_.Job(), format_);
        numbers_.reset();
        return true;
    }

private:
    const platform::CupsJobFollower& follower_;
    QString format_;
    const std::vector<history::BillRows>& bills_;
    std::optional<std::vector<qint64>> numbers_;
};

// The clerk's cancel may come after CUPS completed the job: then the
// bill is on paper, and it is filed as printed, with a word, so that the
// clerk does not print it again. A job whose cancel CUPS refused may
// print yet: it waits in its queue, its bills numbered, as one the clerk
// let wait, unless its bills cannot wait (bills null).
JobEnd CancelUnlessCompleted(const platform::CupsJobFollower& follower, JobEnd cancelled, FollowedBills* bills) {
    switch (CancelAndLook(follower.Job())) {
    case CancelOutcome::kCompleted:
        platform::MsgBox(QStringLiteral("打印机“%1”在取消之前已经打印完了这份单据，单据已存入历史记录。").arg(follower.Queue()));
        return bills ? bills->Completed() : JobEnd::kCompleted;
    case CancelOutcome::kMayPrint:
        if (bills && bills->LeaveWaiting(nullptr)) return JobEnd::kWaiting;
        break;
    case CancelOutcome::kEnded:
        break;
    }
    return cancelled;
}

void CancelJobsFrom(const std::vector<platform::CupsJobIdentity>& jobs, std::size_t first) {
    for (std::size_t j = first; j < jobs.size(); ++j) CancelJobTold(jobs[j]);
}

}  // namespace

QString JobFailedReason(const platform::CupsJobFollower& follower, const platform::CupsJobStatus& status) {
    if (status.queueGone) return status.words;  // said in full already
    return QStringLiteral("打印机“%1”没有完成打印作业：%2").arg(follower.Queue(), status.words);
}

QString JobFailedText(const platform::CupsJobFollower& follower, const platform::CupsJobStatus& status) {
    return PrintFailedText(JobFailedReason(follower, status));
}

void CancelJobTold(const platform::CupsJobIdentity& job) {
    QString reason;
    if (!platform::CupsJobFollower(job).Cancel(&reason))
        platform::MsgBox(QStringLiteral("打印机“%1”的打印作业无法取消：%2").arg(job.queue, reason));
}

CancelOutcome CancelAndLook(const platform::CupsJobIdentity& job) {
    CancelJobTold(job);
    const platform::CupsJobStatus status = platform::CupsJobFollower(job).Poll();
    if (status.stage == platform::CupsJobStage::kCompleted) return CancelOutcome::kCompleted;
    return status.Ended() ? CancelOutcome::kEnded : CancelOutcome::kMayPrint;
}

JobEnd FollowJob(const platform::PrintJob& job, const QString& format, const std::vector<history::BillRows>& bills) {
    if (job.CupsJobId() <= 0) return JobEnd::kCompleted;
    const platform::CupsJobFollower follower(job.CupsJob());
    FollowedBills followed(follower, format, bills);
    const Watched watched = WatchJob(follower);
    if (watched.cancelled) return CancelUnlessCompleted(follower, JobEnd::kCancelled, &followed);
    if (watched.status.stage == platform::CupsJobStage::kCompleted) return followed.Completed();
    const QString failed = JobFailedText(follower, watched.status);
    if (watched.status.final) {
        platform::MsgBox(failed);
        return JobEnd::kFailed;
    }
    // Stopped, or its queue stopped: it goes on when the queue is started
    // again, unless the clerk would rather print it anew.
    if (platform::AskYesNo(failed + QStringLiteral("\n\n取消这个打印作业吗？\n"
                                                   "选“是”取消作业，不存入历史记录；"
                                                   "选“否”作业留在打印队列中等待，打印完成时存入历史记录。")))
        return CancelUnlessCompleted(follower, JobEnd::kFailed, &followed);
    // A waiting job's bills hold their numbers; one whose numbers cannot
    // be taken cannot wait without a later bill taking them too.
    QString reason;
    if (followed.LeaveWaiting(&reason)) return JobEnd::kWaiting;
    const JobEnd end = CancelUnlessCompleted(follower, JobEnd::kFailed, nullptr);
    if (end == JobEnd::kFailed)
        platform::MsgBox(PrintFailedText(QStringLiteral("打印作业无法留在打印队列中等待，已取消：") + reason));
    return end;
}

bool FollowUnfiledJobs(const std::vector<platform::CupsJobIdentity>& jobs, const QString& afterword) {
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const platform::CupsJobFollower follower(jobs[i]);
        const Watched watched = WatchJob(follower);
        if (watched.cancelled) {
            CancelJobsFrom(jobs, i);
            return false;
        }
        if (watched.status.stage == platform::CupsJobStage::kFailed) {
            // Nothing of a reprint is filed, so a job left in a stopped
            // queue would print some day out of the clerk's sight: the
            // failed one, unless it ended, and those after it are
            // cancelled before the clerk is told.
            CancelJobsFrom(jobs, watched.status.final ? i + 1 : i);
            platform::MsgBox(JobFailedText(follower, watched.status) + QStringLiteral("\n\n") + afterword);
            return false;
        }
    }
    return true;
}

void FollowReprintJobs(const std::vector<platform::CupsJobIdentity>& jobs) {
    FollowUnfiledJobs(jobs, QStringLiteral("这次重新打印中还没有打印的作业都已取消。"));
}

}  // namespace mainwin
