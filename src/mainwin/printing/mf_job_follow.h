#pragma once
// A print is done when CUPS says it completed, not when CUPS took the job:
// after the hand-over the job is followed behind the window "正在打印…"
// (CUPS's words for where it is, and a button to cancel it) until it ends.
// A job CUPS stops, cancels or aborts, or whose queue stops with it, is
// told with CUPS's reason; one that may still go on is left to the
// clerk: cancel it (nothing filed), or let it wait in the queue (filed
// when CUPS completes it while the program runs). The PDF printer's job
// is complete once its file is whole.
#include "history/save_history.h"
#include "platform/printing/cups_job_identity.h"

#include <QString>

#include <vector>

namespace platform {
class CupsJobFollower;
class PrintJob;
struct CupsJobStatus;
}

namespace mainwin {

enum class JobEnd {
    kCompleted,  // printed: the caller files it
    kFiled,      // printed, and its bills filed under the numbers they held
    kNotFiled,   // printed, its bills not filed: they stay held, filed at the next start
    kFailed,     // told; cancelled in CUPS or ended there: nothing filed
    kCancelled,  // the clerk cancelled it while it printed: nothing filed
    kWaiting,    // left in its queue, its bills numbered; filed when CUPS completes it
};

// Follows the job job's EndDoc handed over last (none for the PDF
// printer: complete). bills, under format, may be on paper from the
// hand-over: they are held in the store while the job is followed (so
// that whatever ends the program meanwhile, the next start asks CUPS
// after the job and gives none of their numbers again), filed here once
// CUPS completes the job, and kept in the store by a job left waiting.
// Only where they could not be held does the caller file them
// (kCompleted).
JobEnd FollowJob(const platform::PrintJob& job, const QString& format, const std::vector<history::BillRows>& bills);

// Why a job CUPS failed did not print, with CUPS's reason
// ("打印机“S2”已不存在。").
QString JobFailedReason(const platform::CupsJobFollower& follower, const platform::CupsJobStatus& status);
// "单据未能打印：…" with JobFailedReason.
QString JobFailedText(const platform::CupsJobFollower& follower, const platform::CupsJobStatus& status);

// Cancels the job in CUPS; a daemon that refuses is told.
void CancelJobTold(const platform::CupsJobIdentity& job);

// Where a job is after the clerk's cancel: CUPS may have completed it
// first (it is on paper), ended it without printing, or refused the cancel
// of a job that may still print (a daemon restarting, a job it no longer
// knows).
enum class CancelOutcome { kCompleted, kEnded, kMayPrint };

// Cancels the job as CancelJobTold does, then asks CUPS once where it is.
CancelOutcome CancelAndLook(const platform::CupsJobIdentity& job);

// Follows jobs that file nothing (a reprint from the history, a label
// sheet), one after the other: nothing is asked; the first job
// CUPS fails is told once for them all, with its reason and afterword, and
// the jobs not ended yet are cancelled, as they are by the clerk's cancel.
// True when CUPS completed every one.
bool FollowUnfiledJobs(const std::vector<platform::CupsJobIdentity>& jobs, const QString& afterword);

// FollowUnfiledJobs for the jobs of a reprint from the history.
void FollowReprintJobs(const std::vector<platform::CupsJobIdentity>& jobs);

}  // namespace mainwin
