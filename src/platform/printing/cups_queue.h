#pragma once
// What CUPS itself says about one of its queues, and the hand-over of a
// finished job to it. Qt's own CUPS engine neither asks whether a queue
// takes jobs nor reports a refused submission, so a bill could be filed
// as printed while the queue threw it away; these calls ask the daemon
// (CUPS_SERVER, else the system's) and carry its reason back.
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace platform {

// CUPS names a queue with at most 127 bytes (lpadmin(8)): a longer name
// read from elsewhere is none of its queues.
inline constexpr int kMaxCupsQueueBytes = 127;

struct CupsQueueState {
    bool known = false;      // the daemon answered and has the queue
    bool missing = false;    // the daemon answered that it has no such queue
    bool accepting = false;  // printer-is-accepting-jobs
    bool stopped = false;    // printer-state "stopped" (cupsdisable)
    QString message;         // printer-state-message, or the daemon's error
};

// Asks the daemon for the queue's state. A daemon that cannot be reached
// answers known = false with its error in message.
CupsQueueState AskCupsQueue(const QString& queue);

// The queue's own paper, as it reports it (its default media); A4 when it
// names none Qt knows.
QPageSize CupsDefaultPaper(const QString& queue);

// Hands a finished PDF to the queue as one job printed on the paper of
// layout, unscaled. The job id CUPS gave it, or 0 with the daemon's
// reason in *reason.
int SubmitPdfToCups(const QString& queue, const QString& pdfFile, const QString& title,
                    const QPageLayout& layout, QString* reason);

}  // namespace platform
