#pragma once
// `CupsJobFollower`: one job CUPS has taken, followed to its end. CUPS
// answers the submission as soon as the job is spooled; whether the job
// reaches the paper is known only later, from the job's own state and its
// queue's (a file target that cannot be opened, a printer out of paper
// that stops its queue). The follower asks the daemon (Get-Job-Attributes
// and the queue's state) each time it is polled, and cancels the job when
// told to. A job of the number that is not the one held (another queue's,
// another name, created at another time) is a stranger: neither followed
// nor cancelled. It holds no window and decides nothing: the caller does.
#include "platform/printing/cups_job_identity.h"

#include <QString>

#include <utility>

namespace platform {

enum class CupsJobStage {
    kWaiting,    // pending, held or processing on a queue that runs: not ended yet
    kCompleted,  // CUPS completed it
    kFailed,     // stopped, canceled or aborted, or its queue stopped or gone with it
};

struct CupsJobStatus {
    CupsJobStage stage = CupsJobStage::kWaiting;
    // CUPS's words for where the job is: the printer's message about the
    // job, else the queue's message, else what became of the job in the
    // clerk's words with its state and reasons as CUPS names them
    // ("打印机停止了作业（processing-stopped (job-printing)）"). For a job
    // CUPS cancelled or aborted, what became of it first, the printer's
    // last message after it ("作业在打印机上被取消了（canceled (…)）；
    // 打印机最后的消息：…"). For a queue that is gone, the program's own
    // sentence saying so; for a job not found, why.
    QString words;
    // The job will not move any more: completed, canceled, aborted, or
    // its queue is gone. A stopped job, or one on a stopped queue, may
    // still go on when the queue is started again.
    bool final = false;
    // The queue is no longer there.
    bool queueGone = false;
    // The job is not found: CUPS no longer knows it (purged, or its daemon
    // restarted without it), or the job of its number is another (the
    // store moved to another machine, a daemon numbering again). Whether
    // it reached the paper cannot be known.
    bool unknown = false;
    // CUPS says the job ended: completed, canceled or aborted, or its
    // queue, and the job with it, is gone.
    bool Ended() const { return final && !unknown; }
};

class CupsJobFollower {
public:
    explicit CupsJobFollower(CupsJobIdentity job) : job_(std::move(job)) {}

    const QString& Queue() const { return job_.queue; }
    int JobId() const { return job_.id; }
    const CupsJobIdentity& Job() const { return job_; }

    // Where the job is now.
    CupsJobStatus Poll() const;
    // Cancels the job in CUPS (Cancel-Job); a job CUPS says ended already
    // needs nothing. False, with the reason in the clerk's words in
    // *reason, when the daemon refused and the job may still print:
    // stopped, or waiting in a stopped queue, or not found (a stranger of
    // its number is never cancelled).
    bool Cancel(QString* reason) const;

    // The time CUPS says it took the job of the number (time-at-creation),
    // asked right after the hand-over; 0 when it does not say.
    static qint64 CreationTime(int jobId);

private:
    CupsJobIdentity job_;
};

}  // namespace platform
