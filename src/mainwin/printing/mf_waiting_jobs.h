#pragma once
// The jobs the clerk let wait in a stopped queue. Their bills hold their
// bill numbers from the start (history::HoldBills), in the store, so that
// the next bill is numbered past them whatever ends the program. This list
// only says which jobs to ask after: which bills a job holds is read from
// the store (table 待存单据, by the job's queue, number, name and creation
// time) at each look. While the program runs each is asked after now and
// then: one CUPS completes is filed then, under the numbers held (all its
// bills or none); one CUPS cancels or aborts (or whose queue goes) is told
// once, naming its bills, with CUPS's reason, nothing is filed and its
// numbers stay taken, unused; one not found (CUPS no longer knows it, or
// the job of its number is another's) is told, and its bills stay held for
// good, never filed on a stranger's job. At quit the clerk decides about
// those still waiting: cancel them, or keep them in their queue, asked
// after again at the next start.
#include "history/save_history.h"
#include "platform/printing/cups_job_identity.h"

#include <QString>

#include <vector>

namespace mainwin {

struct WaitingJob {
    platform::CupsJobIdentity job;
    QString format;  // of its bills
};

// Holds the bills, under format, of job and asks after it from now on;
// false, with the database's reason, when their numbers could not be
// taken: then nothing is held and the job is not followed.
bool LeaveJobWaiting(const platform::CupsJobIdentity& job, const QString& format,
                     const std::vector<history::BillRows>& bills, QString* reason);

// Asks after job from now on (once, however often it is told), its bills
// of format held already (HoldBills).
void WaitForHeldJob(const platform::CupsJobIdentity& job, const QString& format);

// How many jobs still wait.
int WaitingJobCount();

// At start: the store's held bills are tidied (history::HoldStoredBills),
// and the job of each is asked after at once, as while the program runs: one CUPS
// completed while the program was closed is filed, one it cancelled is
// told and gives up its text, one still in its queue is followed again.
// A database failure passes to the caller (store::DbError).
void ResumeHeldBills();

// The jobs and bills of a format renamed follow it to newName.
void RenameWaitingFormat(const QString& oldName, const QString& newName);

// Asks the clerk about the jobs still waiting, at quit: "是" cancels them
// in CUPS, "否" keeps them there; either way none of them is filed in this
// run, but for one CUPS completed before it was asked about or cancelled.
// Every bill then still held (a job kept, or whose cancel CUPS refused, or
// CUPS no longer knows, a printed bill that could not be filed) stays in
// the store for the next run (history/kept_bills.h).
void AskAboutWaitingJobs();

}  // namespace mainwin
