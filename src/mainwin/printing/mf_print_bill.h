#pragma once
// Printing the bill the boxes show (`PrintBill`), and every record of the
// batch grid as one bill each in one job (`PrintAllRows`), on the current
// printer (platform::CurrentPrinter). What the user must know - a job that
// could not start or end, a bill printed but not filed - is told here.
#include <QString>

namespace mainwin {

enum class PrintOutcome {
    kPrinted,    // printed, and filed when asked for
    kCancelled,  // the printer choice, or the job while it printed, was cancelled: nothing filed
    kFailed,     // the job could not start, take a page or end: nothing filed
    kNotFiled,   // printed, but the history could not take it
    kWaiting,    // CUPS stopped it and the clerk let it wait in its queue: numbered as
                 // printed, filed when it completes
};

// A bill left waiting goes on as a printed one does: what follows a print
// starts the next bill, numbered past it.
inline bool IsPrintedOrWaiting(PrintOutcome outcome) {
    return outcome == PrintOutcome::kPrinted || outcome == PrintOutcome::kWaiting;
}

// `PrintBill`(showDialog, saveHistory): with showDialog the printer and
// copies are asked for ("选择") and the job ends after the last copy;
// without it the bill goes on the current printer and its last page is
// closed with a page break, for the caller to add bills and end the job.
// A job of its own that fails half way is thrown away (AbortDoc), so that
// no half bill is printed.
// With saveHistory the bill is filed once, however many copies; a job of
// its own only once CUPS has completed it (FollowJob).
PrintOutcome PrintBill(bool showDialog, bool saveHistory);

// "单据未能打印：" with the printer's reason, told to the user (held back
// while a batch's filing is open).
void TellPrintFailed(const QString& reason);
// The same words, for a message that goes on to ask.
QString PrintFailedText(const QString& reason);

// `PrintAllRows`: every batch record, one bill each and filed each, in one
// job behind the progress window "正在打印单据……"; the record shown before
// is shown again afterwards. Stops at the first bill that fails (a bill
// printed but not filed included: the bills before it stay in the job),
// and before its next bill when another format was opened meanwhile (the
// user is told; the old record is not shown again). The job is ended and
// the progress window closed whatever happened. The bills are filed
// together, and only once the job has ended: a job that cannot end files
// none of them and is told with the printer's reason; the user is told
// too when the filing fails. A batch is one job: on a CUPS queue it is
// filed once CUPS completed it, or, left waiting, when it completes.
void PrintAllRows();

// What the user is told when a bill printed but was not filed.
const char* NotFiledMessage();
// ... and when the bills of a job printed but were not filed.
QString BatchNotFiledMessage(int bills);

}  // namespace mainwin
