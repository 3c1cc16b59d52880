#pragma once
// The jobs the clerk let wait in a stopped queue. While the program runs
// each is asked after now and then: one CUPS completes is filed then (all
// its bills or none); one CUPS cancels or aborts (or whose queue goes) is
// told once with CUPS's reason, and nothing is filed. At quit the
// clerk decides about those still waiting: cancel them, or keep them in
// their queue and file nothing.
#include "history/save_history.h"

#include <QString>

#include <vector>

namespace mainwin {

struct WaitingJob {
    QString queue;
    int jobId = 0;
    QString format;
    std::vector<history::BillRows> bills;
};

void LeaveJobWaiting(WaitingJob job);

// How many jobs still wait.
int WaitingJobCount();

// Asks the clerk about the jobs still waiting, at quit: "是" cancels them
// in CUPS, "否" keeps them there; either way none of them is filed.
void AskAboutWaitingJobs();

}  // namespace mainwin
