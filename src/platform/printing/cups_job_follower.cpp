#include "platform/printing/cups_job_follower.h"

#include "platform/printing/cups_queue.h"
#include "platform/printing/printer_list.h"

#include <QStringList>

#include <cups/cups.h>

#include <memory>

namespace platform {
namespace {

// IPP job-state values.
constexpr int kJobStopped = 6;
constexpr int kJobCanceled = 7;
constexpr int kJobAborted = 8;
constexpr int kJobCompleted = 9;

using IppResponse = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

IppResponse GetJobAttributes(int jobId) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", jobId);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    // CUPS shows a job's name to its owner alone (JobPrivateValues): the
    // user who printed it asks as who they are.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const kWanted[] = {"job-state",       "job-state-reasons", "job-printer-state-message",
                                          "job-printer-uri", "job-name",          "time-at-creation"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(kWanted)),
                  nullptr, kWanted);
    return IppResponse(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"), &ippDelete);
}

QString Text(ipp_t* response, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    return attribute ? QString::fromUtf8(ippGetString(attribute, 0, nullptr)) : QString();
}

qint64 Integer(ipp_t* response, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_INTEGER);
    return attribute ? ippGetInteger(attribute, 0) : 0;
}

// One answer of the daemon about the job of a number: whether it answered,
// and whether the job it describes is the one held.
struct JobLook {
    IppResponse response{nullptr, &ippDelete};
    bool answered = false;
    ipp_status_t error = IPP_STATUS_OK;
    QString errorWords;
    bool stranger = false;
};

JobLook LookAtJob(const CupsJobIdentity& job) {
    JobLook look;
    look.response = GetJobAttributes(job.id);
    look.error = cupsLastError();
    look.answered = look.response && look.error <= IPP_STATUS_OK_CONFLICTING;
    if (!look.answered) {
        look.errorWords = QString::fromUtf8(cupsLastErrorString());
        return look;
    }
    ipp_t* r = look.response.get();
    look.stranger = !IsCupsJob(job, {Text(r, "job-printer-uri"), Text(r, "job-name"), Integer(r, "time-at-creation")});
    return look;
}

// What became of a job, in the clerk's words, by its IPP job-state.
QString ClerkWords(int state) {
    switch (state) {
    case 3: return QStringLiteral("作业在打印队列中等待");
    case 4: return QStringLiteral("作业在打印队列中暂停");
    case 5: return QStringLiteral("打印机正在处理作业");
    case kJobStopped: return QStringLiteral("打印机停止了作业");
    case kJobCanceled: return QStringLiteral("作业在打印机上被取消了");
    case kJobAborted: return QStringLiteral("作业被中止了");
    case kJobCompleted: return QStringLiteral("作业已经打印完成");
    }
    return {};
}

// "打印机停止了作业（processing-stopped (job-printing)）": what happened, for a
// job the printer said nothing about, with the job's state and reasons in
// CUPS's own keywords after it for whoever looks after the printer.
QString StateWords(ipp_t* response, int state) {
    QString words = QString::fromUtf8(ippEnumString("job-state", state));
    ipp_attribute_t* reasons = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD);
    QStringList keywords;
    for (int i = 0; reasons && i < ippGetCount(reasons); ++i)
        keywords << QString::fromUtf8(ippGetString(reasons, i, nullptr));
    keywords.removeAll(QStringLiteral("none"));
    if (!keywords.isEmpty()) words += QStringLiteral(" (%1)").arg(keywords.join(QStringLiteral(", ")));
    const QString clerk = ClerkWords(state);
    return clerk.isEmpty() ? words : QStringLiteral("%1（%2）").arg(clerk, words);
}

// A job CUPS cancelled or aborted is told as such, with CUPS's keywords;
// the printer's last message follows, marked as the printer's, since it
// may speak of the printer rather than of why the job ended ("Out of
// paper" before a cancel).
QString EndWords(ipp_t* response, int state) {
    const QString words = StateWords(response, state);
    const QString printer = Text(response, "job-printer-state-message");
    return printer.isEmpty() ? words : QStringLiteral("%1；打印机最后的消息：%2").arg(words, printer);
}

CupsJobStatus NotFound(const QString& words) {
    CupsJobStatus status;
    status.stage = CupsJobStage::kFailed;
    status.final = true;
    status.unknown = true;
    status.words = words;
    return status;
}

// Why CUPS did not cancel a job, in the clerk's words, with CUPS's own
// keyword after it for whoever looks after the printer. A daemon that
// cannot be reached leaves a system error behind ("Bad file descriptor"),
// which says nothing to the clerk.
QString CancelRefusalWords(ipp_status_t status) {
    QString words;
    switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND: words = QStringLiteral("打印服务中已经没有这个作业"); break;
    case IPP_STATUS_ERROR_NOT_POSSIBLE: words = QStringLiteral("这个作业已经不能取消"); break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED: words = QStringLiteral("打印服务不允许取消这个作业"); break;
    default:
        words = status >= IPP_STATUS_ERROR_INTERNAL ? QStringLiteral("打印服务（CUPS）没有应答")
                                                    : QStringLiteral("打印服务拒绝取消这个作业");
    }
    return QStringLiteral("%1（%2）").arg(words, QString::fromUtf8(ippErrorString(status)));
}

CupsJobStage StageOf(int jobState, const CupsQueueState& queue) {
    if (jobState == kJobStopped || jobState == kJobCanceled || jobState == kJobAborted) return CupsJobStage::kFailed;
    // Pending, held or processing: the job waits for its queue, which
    // will not go on by itself once it stopped.
    return queue.known && !queue.stopped ? CupsJobStage::kWaiting : CupsJobStage::kFailed;
}

}  // namespace

CupsJobStatus CupsJobFollower::Poll() const {
    const JobLook look = LookAtJob(job_);
    // Another job under the number: the held one is not there, whatever
    // the stranger's state or its queue's.
    if (look.stranger)
        return NotFound(QStringLiteral("打印服务（CUPS）中的%1号作业是另一个打印作业").arg(job_.id));
    // The job first: one that completed just before its queue went is
    // printed, and the queue's state would say otherwise.
    ipp_attribute_t* state = look.answered ? ippFindAttribute(look.response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
    const int jobState = state ? ippGetInteger(state, 0) : 0;
    CupsJobStatus status;
    if (jobState == kJobCompleted) {
        status.stage = CupsJobStage::kCompleted;
        status.final = true;
        status.words = StateWords(look.response.get(), jobState);
        return status;
    }
    const CupsQueueState queue = AskCupsQueue(job_.queue);
    if (queue.missing) {
        status.stage = CupsJobStage::kFailed;
        status.words = QueueGoneMessage(job_.queue);
        status.final = true;
        status.queueGone = true;
        return status;
    }
    if (!look.answered) {
        // A daemon that does not answer leaves the job where it was: the
        // clerk may cancel the wait.
        if (look.error == IPP_STATUS_ERROR_NOT_FOUND) return NotFound(look.errorWords);
        status.words = look.errorWords;
        return status;
    }
    status.stage = StageOf(jobState, queue);
    status.final = jobState >= kJobCanceled;
    if (status.final) {
        status.words = EndWords(look.response.get(), jobState);
        return status;
    }
    status.words = Text(look.response.get(), "job-printer-state-message");
    // The queue's message speaks of a job that may still go on there.
    if (status.words.isEmpty() && queue.stopped) status.words = queue.message;
    if (status.words.isEmpty()) status.words = StateWords(look.response.get(), jobState);
    return status;
}

bool CupsJobFollower::Cancel(QString* reason) const {
    if (LookAtJob(job_).stranger) {
        if (reason) *reason = CancelRefusalWords(IPP_STATUS_ERROR_NOT_FOUND);
        return false;
    }
    const ipp_status_t refused = cupsCancelJob2(CUPS_HTTP_DEFAULT, job_.queue.toUtf8().constData(), job_.id, 0);
    if (refused == IPP_STATUS_OK) return true;
    // Taken before the look below, which leaves its own status behind.
    const QString words = CancelRefusalWords(refused);
    // A job that ended meanwhile has nothing left to cancel. One stopped,
    // or pending in a stopped queue, has not: it prints once the queue
    // goes on.
    if (Poll().Ended()) return true;
    if (reason) *reason = words;
    return false;
}

qint64 CupsJobFollower::CreationTime(int jobId) {
    const IppResponse response = GetJobAttributes(jobId);
    return response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING ? Integer(response.get(), "time-at-creation") : 0;
}

}  // namespace platform
