// Printing from the main window on CUPS queues of a daemon of the test's
// own: a queue that takes the bill prints and files it once CUPS completed
// the job; a queue that refuses it (rejecting, stopped) is told with
// CUPS's reason and nothing is filed; a job CUPS takes and then stops (a
// file target in a missing folder, a queue stopped while the job waits)
// is told and filed only if it completes after all; a bill whose job may
// still print, or printed unfiled, keeps its numbers past the next start;
// a reprint tells such a job once; and a lengthwise bill on a queue with
// unprintable margins lands at the paper's height less the bill's, read
// off the raster of what the queue was handed.
#include "cups_print_fixture.h"

#include "automation/held_bills.h"
#include "history/save_history.h"
#include "mainwin/printing/mf_waiting_jobs.h"
#include "store/db_test_support.h"
#include "support/case_name.h"

#include <QDeadlineTimer>
#include <cups/cups.h>

namespace {

using namespace cupsprint;

TEST_F(CupsPrintTest, AcceptingQueuePrintsAndFilesTheBill) {
    AddQueue(QStringLiteral("accepting"));
    OpenBill({{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12}});
    mf->TT.at(1)->SetText(kText);
    PrintOn(QStringLiteral("accepting"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    ASSERT_GT(LastJob(), 0);
    EXPECT_EQ(daemon_.JobState(LastJob()), IPP_JSTATE_COMPLETED) << "filed only once CUPS completed it";
    EXPECT_EQ(HistoryBills(), 1);
    EXPECT_EQ(daemon_.WaitForCompletedJobs(QStringLiteral("accepting"), 1).size(), 1);
    const auto words = printing_test::ReadPdfWords(daemon_.OutputFile(QStringLiteral("accepting")));
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, kText);
}

// Refused before anything is drawn, whichever way the user prints: the
// queue is named with CUPS's reason, no history row, no job.
TEST_F(CupsPrintTest, RefusingQueuesAreToldAndFileNothing) {
    AddQueue(QStringLiteral("rejecting"));
    AddQueue(QStringLiteral("stopped"));
    ASSERT_TRUE(daemon_.Reject(QStringLiteral("rejecting")));
    ASSERT_TRUE(daemon_.Stop(QStringLiteral("stopped")));
    OpenBill({{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12}});
    mf->TT.at(1)->SetText(kText);
    const struct {
        const char* queue;
        const char* cupsReason;
    } cases[] = {{"rejecting", "Rejecting Jobs"}, {"stopped", "Paused"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        const QString queue = QString::fromUtf8(c.queue);
        const QString refusal = QStringLiteral("打印机“%1”不接受打印任务：%2").arg(queue, QString::fromUtf8(c.cupsReason));
        messages.clear();
        PrintOn(queue);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(refusal)) << messages[0].toStdString();
        // The queue is the current printer now; a bill printed on it without
        // the dialog is refused as well.
        ASSERT_EQ(platform::CurrentPrinter().DeviceName(), queue);
        messages.clear();
        EXPECT_EQ(mainwin::PrintBill(false, true), mainwin::PrintOutcome::kFailed);
        EXPECT_EQ(messages, QStringList{QStringLiteral("单据未能打印：") + refusal});
        EXPECT_EQ(HistoryBills(), 0);
        EXPECT_TRUE(daemon_.CompletedJobs(queue).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(daemon_.OutputFile(queue)));
    }
}

// CUPS takes the job, then stops it: the file target cannot be opened,
// as a real printer out of paper stops. The clerk is told CUPS's words
// and asked; cancelled, the job is gone from the queue and nothing is
// filed - for a bill and for a batch (one job, none of its bills filed).
struct StoppedJob {
    const char* name;
    int command;  // 0 print, 1 print every batch record
};

class JobStoppedAfterTheHandOver : public CupsPrintTest, public testing::WithParamInterface<StoppedJob> {};

TEST_P(JobStoppedAfterTheHandOver, IsToldAndFilesNothing) {
    const StoppedJob& c = GetParam();
    AddBrokenQueue(QStringLiteral("broken"));
    OpenBill({{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12}});
    mf->TT.at(1)->SetText(kText);
    if (c.command == 1) PutBatchRecords(*mf, {QStringLiteral("甲公司"), QStringLiteral("乙公司"), QStringLiteral("丙公司")});
    questions.clear();
    messages.clear();
    answer = true;  // cancel the job
    ChooseLater(QStringLiteral("broken"));
    mf->COM_Click(c.command);
    ASSERT_EQ(questions.size(), 1) << messages.join(' ').toStdString();
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("单据未能打印：打印机“broken”没有完成打印作业：打印机停止了作业（processing-stopped")))
        << questions[0].toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    EXPECT_EQ(HistoryBills(), 0);
    ASSERT_GT(LastJob(), 0);
    EXPECT_EQ(daemon_.JobState(LastJob()), IPP_JSTATE_CANCELED);
    EXPECT_EQ(mainwin::WaitingJobCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, JobStoppedAfterTheHandOver,
                         testing::Values(StoppedJob{"Bill", 0}, StoppedJob{"Batch", 1}), testsupport::RowName());

// A job the printer is slow to come to (held in the queue) keeps the
// window "正在打印…" open and is not filed meanwhile: released, it
// completes and is filed; cancelled by the clerk's button, it is cancelled
// in CUPS and nothing is filed or told.
TEST_F(CupsPrintTest, SlowJobKeepsTheWindowUntilItCompletesOrIsCancelled) {
    OpenBillOnSlowQueue();
    const struct {
        bool release;
        ipp_jstate_t end;
        int billsBefore;
        int billsAfter;
    } cases[] = {{true, IPP_JSTATE_COMPLETED, 0, 1}, {false, IPP_JSTATE_CANCELED, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release ? "released" : "cancelled");
        mf->TT.at(1)->SetText(kText);
        messages.clear();
        QString shown;
        int billsWhileShown = -1;
        PrintWatching(0, QStringLiteral("slow"), [&](QWidget* window) {
            shown = WindowText(window);
            billsWhileShown = HistoryBills();
            if (c.release)
                EXPECT_TRUE(daemon_.Release(LastJob()));
            else
                CancelButton(window)->click();
        });
        EXPECT_TRUE(shown.startsWith(QStringLiteral("正在打印…"))) << shown.toStdString();
        EXPECT_EQ(billsWhileShown, c.billsBefore);
        EXPECT_EQ(daemon_.JobState(LastJob()), c.end);
        EXPECT_EQ(HistoryBills(), c.billsAfter);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
        EXPECT_TRUE(questions.isEmpty()) << questions.join(' ').toStdString();
    }
}

// The clerk's cancel comes after CUPS completed the job, before the
// window learned of it: the bill is on paper, so it is filed, and the
// clerk is told so.
TEST_F(CupsPrintTest, ACancelThatComesAfterTheJobCompletedFilesTheBill) {
    OpenBillOnSlowQueue();
    PrintWatching(0, QStringLiteral("slow"), [&](QWidget* window) {
        ASSERT_TRUE(daemon_.Release(LastJob()));
        // No events meanwhile: the window has not polled since.
        while (daemon_.JobState(LastJob()) != IPP_JSTATE_COMPLETED) QThread::msleep(20);
        CancelButton(window)->click();
    });
    EXPECT_EQ(daemon_.JobState(LastJob()), IPP_JSTATE_COMPLETED);
    EXPECT_EQ(HistoryBills(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("打印机“slow”在取消之前已经打印完了这份单据，单据已存入历史记录。"));
}

// The queue is stopped while the job waits in it: told, and the clerk
// lets it wait. Nothing is filed until the queue goes on and CUPS
// completes the job; then it is filed, once. A job still waiting at quit
// is the clerk's to cancel there, and is never filed.
TEST_F(CupsPrintTest, QueueStoppedWhileTheJobWaitsIsToldAndAWaitingJobIsFiledWhenItCompletes) {
    OpenBillOnSlowQueue();
    PrintAndLeaveWaiting();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("单据未能打印：打印机“slow”没有完成打印作业：Paused")))
        << questions[0].toStdString();
    EXPECT_EQ(mainwin::WaitingJobCount(), 1);
    EXPECT_EQ(HistoryBills(), 0);
    EXPECT_EQ(mf->TT.at(1)->Text(), kText) << "not cleared: \"打印后自动清空\" is off";

    const int waiting = LastJob();
    ASSERT_TRUE(daemon_.Resume(QStringLiteral("slow")));
    ASSERT_TRUE(daemon_.Release(waiting));
    ASSERT_TRUE(cupsprint::WaitUntilNoJobWaits());
    EXPECT_EQ(daemon_.JobState(waiting), IPP_JSTATE_COMPLETED);
    EXPECT_EQ(HistoryBills(), 1);
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Con FROM 历史")), kText);

    // Another bill left waiting, then the program quits: the clerk cancels it.
    questions.clear();
    PrintAndLeaveWaiting();
    ASSERT_EQ(mainwin::WaitingJobCount(), 1);
    answer = true;
    mf->close();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[1].startsWith(QStringLiteral("还有1个打印作业在打印队列中等待"))) << questions[1].toStdString();
    EXPECT_EQ(mainwin::WaitingJobCount(), 0);
    EXPECT_EQ(daemon_.JobState(LastJob()), IPP_JSTATE_CANCELED);
    EXPECT_EQ(HistoryBills(), 1);
}

// A job left waiting that CUPS then cancels (or aborts) is told once,
// with CUPS's words, and nothing is filed.
TEST_F(CupsPrintTest, WaitingJobThatCupsCancelsIsToldOnceAndFilesNothing) {
    OpenBillOnSlowQueue();
    PrintAndLeaveWaiting();
    ASSERT_EQ(mainwin::WaitingJobCount(), 1);
    messages.clear();
    ASSERT_EQ(cupsCancelJob2(CUPS_HTTP_DEFAULT, "slow", LastJob(), 0), IPP_STATUS_OK) << cupsLastErrorString();
    ASSERT_TRUE(cupsprint::WaitUntilNoJobWaits());
    ASSERT_EQ(messages.size(), 1) << messages.join(' ').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("格式“收据”的1号单据（北京某某公司）未能打印："
                                                      "打印机“slow”没有完成打印作业：作业在打印机上被取消了（canceled")))
        << messages[0].toStdString();
    EXPECT_EQ(HistoryBills(), 0);
}

// Which bills a waiting job holds is the store's, read at each look: a
// bill held on its job by another hand (the sqlite3 shell) is filed with
// it when CUPS completes it, and a job whose bills were all released
// there is asked after no more, its queue still stopped, nothing told.
TEST_F(CupsPrintTest, AWaitingJobHoldsTheBillsTheStoreHoldsOnIt) {
    const auto waitingJobsEnd = [] {
        QDeadlineTimer deadline(std::chrono::seconds(60));
        while (mainwin::WaitingJobCount() > 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        return mainwin::WaitingJobCount() == 0;
    };
    OpenBillOnSlowQueue();
    PrintAndLeaveWaiting();
    ASSERT_EQ(mainwin::WaitingJobCount(), 1);
    dbtest::Shell(QStringLiteral("INSERT INTO 待存单据 SELECT Fmt, ID + 1, Queue, Job, replace(Con, '%1', '乙'), "
                                 "JobName, JobCreated FROM 待存单据")
                      .arg(kText));
    const int waiting = LastJob();
    ASSERT_TRUE(daemon_.Resume(QStringLiteral("slow")));
    ASSERT_TRUE(daemon_.Release(waiting));
    ASSERT_TRUE(waitingJobsEnd()) << "waited 60 s for the completed job to be filed";
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT group_concat(ID || '=' || Con) FROM (SELECT ID, Con FROM 历史 ORDER BY ID)")),
              QStringLiteral("1=%1,2=乙").arg(kText));
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(*) FROM 待存单据")), QStringLiteral("0"));

    messages.clear();
    PrintAndLeaveWaiting();
    ASSERT_EQ(mainwin::WaitingJobCount(), 1);
    dbtest::Shell(QStringLiteral("UPDATE 待存单据 SET Queue='', Job=0, Con='[]', JobName='', JobCreated=0"));
    ASSERT_TRUE(waitingJobsEnd()) << "waited 60 s for the job that holds no bill to be let go";
    EXPECT_NE(daemon_.JobState(LastJob()), IPP_JSTATE_COMPLETED);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    EXPECT_EQ(HistoryBills(), 2);
}

// A bill left waiting takes its automatic number with it: the boxes are
// cleared and numbered past it as after a printed bill, and no later bill
// is given its number again, whether its job completes after later bills
// (its bill still filed before them), is cancelled (its number left
// unused), waits beside another, or is kept in its queue when the program
// closes (it prints after the next start, and is filed then). Judged from the history by the
// sqlite3 shell, from the queues' output by pdftotext, and by the number
// the history alone gives once no job waits.
enum WaitingFate { kCompletedAfter, kCancelledBefore, kKeptAtClose };  // of the jobs left waiting
struct LeftWaiting {
    const char* name;
    int waiting;  // bills left waiting before the next one prints
    WaitingFate fate;  // completed after the next bill (last one first), cancelled by CUPS before it, or kept
    std::vector<const char*> filed;  // the numbers in the history, by bill number
    const char* next;
};

class BillLeftWaiting : public CupsPrintTest, public testing::WithParamInterface<LeftWaiting> {};

TEST_P(BillLeftWaiting, KeepsItsAutomaticNumberFromLaterBills) {
    const LeftWaiting& k = GetParam();
    Start();
    const QString format = kFormat;
    const qint64 numberBox = OpenNumberedBill(format);
    ASSERT_EQ(OpenFormat(), format);
    const auto number = [this] { return mf->TT.at(2)->Text(); };
    const auto numbered = [](int n) { return QStringLiteral("NO-%1").arg(n, 4, 10, QLatin1Char('0')); };
    ASSERT_EQ(number(), QStringLiteral("NO-0001"));

    std::vector<std::pair<QString, int>> jobs;  // queue, job
    for (int w = 0; w < k.waiting; ++w) {
        const QString queue = QStringLiteral("held") + QString::number(w);
        AddQueue(queue);
        ASSERT_TRUE(daemon_.HoldNewJobs(queue));
        mf->TT.at(1)->SetText(kText);
        answer = false;
        PrintWatching(0, queue, [this, queue](QWidget*) { EXPECT_TRUE(daemon_.Stop(queue)); });
        ASSERT_EQ(mainwin::WaitingJobCount(), w + 1);
        jobs.emplace_back(queue, LastJob());
        EXPECT_EQ(number(), numbered(w + 2));
        EXPECT_EQ(mf->TT.at(1)->Text(), QString()) << "cleared as after a printed bill";
    }
    if (k.fate == kCancelledBefore) {
        for (const auto& [queue, job] : jobs)
            ASSERT_EQ(cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), job, 0), IPP_STATUS_OK);
        ASSERT_TRUE(cupsprint::WaitUntilNoJobWaits());
    }
    if (k.fate == kKeptAtClose) {
        answer = false;
        Close();
        Start();
        ASSERT_EQ(OpenFormat(), format);
        EXPECT_EQ(number(), numbered(2));
    }
    const QString working = QStringLiteral("ok");
    AddQueue(working);
    const QString printed = number();
    PrintOn(working);
    ASSERT_EQ(daemon_.WaitForCompletedJobs(working, 1).size(), 1);
    std::vector<std::pair<QString, QString>> onPaper{{working, printed}};  // queue, number
    for (auto it = jobs.rbegin(); k.fate != kCancelledBefore && it != jobs.rend(); ++it) {
        const int before = mainwin::WaitingJobCount();
        ASSERT_TRUE(daemon_.Resume(it->first));
        ASSERT_TRUE(daemon_.Release(it->second));
        ASSERT_TRUE(testsupport::WaitFor([&] { return mainwin::WaitingJobCount() != before || before == 0; },
                                         QStringLiteral("the program to file the released job")));
        ASSERT_EQ(daemon_.WaitForCompletedJobs(it->first, 1).size(), 1);
        onPaper.emplace_back(it->first, numbered(int(jobs.rend() - it)));
    }

    QStringList filed;
    for (const char* n : k.filed) filed << QString::fromUtf8(n);
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Con FROM 历史 WHERE Fmt='%1' AND CID=%2 ORDER BY ID")
                                .arg(format)
                                .arg(numberBox)),
              filed.join(u'\n'));
    for (const auto& [queue, expected] : onPaper) {
        ExpectOnPaper(queue, expected);
    }
    EXPECT_EQ(number(), QString::fromUtf8(k.next));
    automation::FillAutoNumberBoxes();
    EXPECT_EQ(number(), QString::fromUtf8(k.next)) << "the history alone numbers on past every bill";
}

INSTANTIATE_TEST_SUITE_P(
    Fates, BillLeftWaiting,
    testing::Values(LeftWaiting{"CompletedAfterTheNextBill", 1, kCompletedAfter, {"NO-0001", "NO-0002"}, "NO-0003"},
                    LeftWaiting{"Cancelled", 1, kCancelledBefore, {"NO-0002"}, "NO-0003"},
                    LeftWaiting{"TwoWaiting", 2, kCompletedAfter, {"NO-0001", "NO-0002", "NO-0003"}, "NO-0004"},
                    LeftWaiting{"KeptInItsQueueAtClose", 1, kKeptAtClose, {"NO-0001", "NO-0002"}, "NO-0003"}),
    testsupport::RowName());

// A bill left waiting that may be on paper or print yet keeps its bill
// number and its automatic number from every later bill, past a close and
// the next start: its cancel at close refused (the daemon restarting; the
// job prints after the next start and is filed then), its job no longer
// known to CUPS (purged: never filed), or its job completed but not filed
// (filed at the next start). Judged from the history by the sqlite3 shell
// and from the queues' output by pdftotext.
enum OnPaperFate { kDaemonDown, kPurged, kFilingFailed };
struct MayBeOnPaper {
    const char* name;
    OnPaperFate fate;
    bool printsLater;  // the job is still in its queue after the next start
    const char* told;
    const char* filed;  // bill numbers and automatic numbers in the history at the end
};

const MayBeOnPaper kMayBeOnPaper[] = {
    {"CancelAtCloseWhileTheDaemonRestarts", kDaemonDown, true, "的打印作业无法取消：",
     "1 NO-0001\n2 NO-0002\n3 NO-0003"},
    {"JobPurgedFromCups", kPurged, false, "的2号单据（北京某某公司，NO-0002）在打印机“held”上的打印作业（",
     "1 NO-0001\n3 NO-0003"},
    {"CompletedItsFilingFailed", kFilingFailed, false, "已打印的1张单据未能存入历史记录！",
     "1 NO-0001\n2 NO-0002\n3 NO-0003"},
};

class ABillThatMayBeOnPaper : public CupsPrintTest, public testing::WithParamInterface<MayBeOnPaper> {};

TEST_P(ABillThatMayBeOnPaper, KeepsItsNumbersPastTheNextStart) {
    const MayBeOnPaper& k = GetParam();
    Start();
    const QString format = kFormat;
    const QString working = QStringLiteral("ok");
    const QString held = QStringLiteral("held");
    const qint64 numberBox = OpenNumberedBill(format);
    ASSERT_EQ(OpenFormat(), format);
    const auto number = [this] { return mf->TT.at(2)->Text(); };
    const auto printOn = [&](const QString& queue) {
        mf->TT.at(1)->SetText(kText);
        PrintOn(queue);
    };

    AddQueue(working);
    printOn(working);
    ASSERT_EQ(daemon_.WaitForCompletedJobs(working, 1).size(), 1);
    AddQueue(held);
    ASSERT_TRUE(daemon_.HoldNewJobs(held));
    mf->TT.at(1)->SetText(kText);
    answer = false;
    PrintWatching(0, held, [this, held](QWidget*) { EXPECT_TRUE(daemon_.Stop(held)); });
    ASSERT_EQ(mainwin::WaitingJobCount(), 1);
    const int job = LastJob();
    ASSERT_EQ(number(), QStringLiteral("NO-0003"));

    messages.clear();
    answer = true;  // cancel what waits at close
    QString why;
    switch (k.fate) {
    case kDaemonDown:
        ASSERT_TRUE(daemon_.Halt());
        Close();
        ASSERT_TRUE(daemon_.Launch(&why)) << why.toStdString();
        break;
    case kPurged:
        ASSERT_EQ(cupsCancelJob2(CUPS_HTTP_DEFAULT, held.toUtf8().constData(), job, 1), IPP_STATUS_OK);
        ASSERT_TRUE(cupsprint::WaitUntilNoJobWaits());
        Close();
        break;
    case kFilingFailed:
        dbtest::Shell(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON 历史 BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
        ASSERT_TRUE(daemon_.Resume(held));
        ASSERT_TRUE(daemon_.Release(job));
        ASSERT_TRUE(cupsprint::WaitUntilNoJobWaits());
        dbtest::Shell(QStringLiteral("DROP TRIGGER full;"));
        Close();
        break;
    }
    EXPECT_EQ(messages.filter(QString::fromUtf8(k.told)).size(), 1) << messages.join(u'\n').toStdString();
    Start();
    ASSERT_EQ(OpenFormat(), format);
    EXPECT_EQ(number(), QStringLiteral("NO-0003"));
    printOn(working);
    ASSERT_EQ(daemon_.WaitForCompletedJobs(working, 2).size(), 2);
    if (k.printsLater) {
        ASSERT_TRUE(daemon_.Resume(held));
        ASSERT_TRUE(daemon_.Release(job));
        ASSERT_TRUE(cupsprint::WaitUntilNoJobWaits());
    }
    if (k.fate != kPurged) {
        ASSERT_EQ(daemon_.WaitForCompletedJobs(held, 1).size(), 1);
    }

    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT ID || ' ' || Con FROM 历史 WHERE Fmt='%1' AND CID=%2 ORDER BY ID")
                                .arg(format)
                                .arg(numberBox)),
              QString::fromUtf8(k.filed));
    std::vector<std::pair<QString, QString>> onPaper{{working, QStringLiteral("NO-0003")}};
    if (k.fate != kPurged) onPaper.emplace_back(held, QStringLiteral("NO-0002"));
    for (const auto& [queue, expected] : onPaper) {
        ExpectOnPaper(queue, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Fates, ABillThatMayBeOnPaper, testing::ValuesIn(kMayBeOnPaper), testsupport::RowName());

// The clerk's cancel of a printing job that CUPS refuses (its daemon
// restarting) leaves the job in its queue, where it may print yet: it
// waits there with its numbers, as one the clerk let wait, and is filed
// once CUPS completes it.
TEST_F(CupsPrintTest, ACancelCupsRefusesWhileTheBillPrintsLeavesItsJobWaiting) {
    OpenBillOnSlowQueue();
    PrintWatching(0, QStringLiteral("slow"), [this](QWidget* window) {
        ASSERT_TRUE(daemon_.Halt());
        CancelButton(window)->click();
    });
    EXPECT_EQ(messages.filter(QStringLiteral("打印机“slow”的打印作业无法取消：打印服务（CUPS）没有应答（")).size(), 1)
        << messages.join(u'\n').toStdString();
    ASSERT_EQ(mainwin::WaitingJobCount(), 1);
    EXPECT_EQ(HistoryBills(), 0);
    QString why;
    ASSERT_TRUE(daemon_.Launch(&why)) << why.toStdString();
    ASSERT_TRUE(daemon_.Release(LastJob()));
    ASSERT_TRUE(cupsprint::WaitUntilNoJobWaits());
    EXPECT_EQ(daemon_.JobState(LastJob()), IPP_JSTATE_COMPLETED);
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT ID || ' ' || Con FROM 历史")), QStringLiteral("1 ") + kText);
}

// A store that cannot keep the numbers of a bill left waiting cannot let
// it wait: a later bill would be given them. Its job is cancelled, and the
// clerk is told so in the clerk's words; nothing is held.
TEST_F(CupsPrintTest, ABillWhoseNumbersCannotBeStoredDoesNotWait) {
    OpenBillOnSlowQueue();
    dbtest::Shell(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON 待存单据 BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    messages.clear();
    PrintAndLeaveWaiting();
    EXPECT_EQ(mainwin::WaitingJobCount(), 0);
    EXPECT_TRUE(automation::HeldBills(OpenFormat()).empty());
    EXPECT_EQ(daemon_.JobState(LastJob()), IPP_JSTATE_CANCELED);
    EXPECT_EQ(messages, QStringList{QStringLiteral("单据未能打印：打印作业无法留在打印队列中等待，已取消：数据库写入出错，"
                                                   "单据的编号无法记下")});
    EXPECT_EQ(HistoryBills(), 0);
}

namespace {

// Rows of the image that hold ink (text drawn dark on the window's light
// ground), counted as bands: one band a line of text.
struct Ink {
    int bands = 0;
    bool onEdge = false;  // ink on the first or last row: a line cut through
};

Ink InkOf(const QImage& image) {
    Ink ink;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < image.width() && !dark; ++x) dark = qGray(image.pixel(x, y)) < 96;
        if (dark && !inBand) ++ink.bands;
        if (dark && (y == 0 || y == image.height() - 1)) ink.onEdge = true;
        inBand = dark;
    }
    return ink;
}

// The label's text as it lays out at its width with all the room it
// needs: the lines the window must show.
Ink WholeText(const QLabel& shown) {
    QLabel whole;
    whole.setFont(shown.font());
    whole.setWordWrap(shown.wordWrap());
    whole.setText(shown.text());
    whole.resize(shown.width(), whole.heightForWidth(shown.width()) + 40);
    whole.setContentsMargins(0, 20, 0, 20);
    return InkOf(whole.grab().toImage());
}

}  // namespace

// The printer's words arrive after the window "正在打印…" showed: one line
// of them, and a long message that wraps over several. The window grows
// to hold every line, judged by the label's geometry and by what the
// screen shows under a window manager.
struct PrintersWords {
    const char* name;
    QString words;
    int leastLines;
};

class JobWindowHoldsEveryLine : public CupsPrintTest, public testing::WithParamInterface<PrintersWords> {};

TEST_P(JobWindowHoldsEveryLine, OfThePrintersWords) {
    RUN_IN_WINDOW_SESSION();
    const PrintersWords& c = GetParam();
    QString error;
    ASSERT_TRUE(daemon_.AddQueue(QStringLiteral("talking"), {testsupport::CupsTestPaper{}}, &error,
                                 testsupport::CupsTestOutput::Words))
        << error.toStdString();
    OpenBill({{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12}});
    ASSERT_TRUE(daemon_.SetPrinterWords(QStringLiteral("talking"), c.words));
    mf->TT.at(1)->SetText(kText);
    PrintWatching(0, QStringLiteral("talking"), [&](QWidget* window) {
        QLabel* label = window->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        if (!testsupport::WaitFor([&] { return label->text().endsWith(c.words); },
                                  QStringLiteral("the printer's words in the printing window")))
            return;
        // Laid out, placed by the window manager and painted on the
        // screen at its new size: looked at again until the screen
        // shows the label's whole text (a loaded machine takes its
        // time), at most 200 looks.
        const auto grabbed = [&] {
            const QRect onScreen(label->mapToGlobal(QPoint(0, 0)), label->size());
            return InkOf(window->screen()
                             ->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
                             .toImage());
        };
        Ink whole;
        Ink shown;
        for (int look = 0; look < 200; ++look) {
            QThread::msleep(50);
            QCoreApplication::processEvents();
            whole = WholeText(*label);
            shown = grabbed();
            if (shown.bands == whole.bands && !shown.onEdge)
                break;
        }
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_TRUE(window->rect().contains(label->geometry())) << label->geometry().height();
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
        EXPECT_GE(whole.bands, c.leastLines);
        EXPECT_EQ(shown.bands, whole.bands);
        EXPECT_FALSE(shown.onEdge);
        CancelButton(window)->click();
    });
    EXPECT_EQ(daemon_.JobState(LastJob()), IPP_JSTATE_CANCELED);
}

INSTANTIATE_TEST_SUITE_P(
    Words, JobWindowHoldsEveryLine,
    testing::Values(PrintersWords{"TwoLines", QStringLiteral("打印机缺纸"), 2},
                    PrintersWords{"FiveLines", QStringLiteral("纸盒2缺纸，请放入A4纸后按继续键；").repeated(12), 5}),
    testsupport::RowName());

// The window "正在打印…" belongs to the window in front; one that closes
// while the job prints takes it along (a window on the stack was deleted
// twice then), and the wait goes on under a new window until the job
// completes and is filed.
TEST_F(CupsPrintTest, JobWindowGoesWithItsOwnerAndTheWaitGoesOn) {
    OpenBillOnSlowQueue();
    auto* owner = new QWidget;
    owner->show();
    const platform::WorkFor work(owner);
    QPointer<QWidget> first;
    bool renewed = false;
    PrintWatching(0, QStringLiteral("slow"), [&](QWidget* window) {
        first = window;
        EXPECT_EQ(window->parentWidget(), owner);
        delete owner;
        EXPECT_TRUE(first.isNull());
        WhenJobWindowShows([&](QWidget*) {
            renewed = true;
            EXPECT_TRUE(daemon_.Release(LastJob()));
        });
    });
    EXPECT_TRUE(renewed);
    EXPECT_EQ(daemon_.JobState(LastJob()), IPP_JSTATE_COMPLETED);
    EXPECT_EQ(HistoryBills(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

// A reprint of history bills to a queue that takes the jobs and stops
// them: told once for the reprint, with the reason; nothing filed.
TEST_F(CupsPrintTest, ReprintToAQueueThatStopsItsJobsIsToldOnce) {
    AddBrokenQueue(QStringLiteral("broken"));
    const std::vector<qint64> ids = WriteFormat(kFormat, {{0, QStringLiteral("单号"), 1, 30, 20, 60, 8, 12}});
    for (int n = 1; n <= 3; ++n) ASSERT_EQ(history::SaveHistory(kFormat, {{ids[0], QStringLiteral("NO%1").arg(n)}}), n);
    Start();
    mainwin::OpenFmt(QString(kFormat), true);
    mf->SST->setCurrentIndex(2);
    platform::GridModel& grid = mf->MSF.at(2)->Model();
    ASSERT_EQ(grid.Rows(), 2 + 3);
    grid.SetRow(2);
    grid.SetRowSel(4);
    ChooseLater(QStringLiteral("broken"));
    mf->COM_Click(mainwin::kReprintHistory);
    ASSERT_EQ(messages.size(), 1) << messages.join(' ').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("单据未能打印：打印机“broken”没有完成打印作业：打印机停止了作业（processing-stopped")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("这次重新打印中还没有打印的作业都已取消。"))) << messages[0].toStdString();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(HistoryBills(), 3);
    // None of the three jobs stays in the stopped queue to print some day
    // (the daemon is the test's own: the reprint's jobs are its last three).
    for (int job = LastJob() - 2; job <= LastJob(); ++job) EXPECT_EQ(daemon_.JobState(job), IPP_JSTATE_CANCELED) << job;
}

// A4 with 9.9 mm unprintable at top and bottom: landscape, the paper is
// 210 mm high. A line stored at 120 mm on a bill 148 mm high moves down by
// 210 − 148 mm from the printable area's corner; taking the printable
// height for the paper's put it 19.8 mm high. CUPS turns a landscape page
// a quarter anticlockwise onto the sheet, so the page's top lies along the
// sheet's left edge, which is printable: the corner is at the page's top.
TEST_F(CupsPrintTest, LengthwiseBillLandsAtPaperHeightLessBillHeight) {
    AddQueue(QStringLiteral("margins"), {QStringLiteral("A4"), 595.28, 841.89, kMargin, kMargin});
    OpenBill({{boxes::kLineBox, QStringLiteral("线条"), 0, 60, 120, 180, 120, 10}}, {210, 148, kScreenWidth, {}});
    mf->O2.at(1)->setChecked(true);  // "纵向打印"
    PrintOn(QStringLiteral("margins"));
    ASSERT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    ASSERT_EQ(daemon_.WaitForCompletedJobs(QStringLiteral("margins"), 1).size(), 1);
    const QString out = daemon_.OutputFile(QStringLiteral("margins"));
    const QString info = printing_test::RunTool(QStringLiteral("pdfinfo"), {out});
    EXPECT_TRUE(info.contains(QStringLiteral("841.89 x 595.276 pts"))) << info.toStdString() << " landscape A4";
    const double expected = 120 + (210 - 148);
    EXPECT_NEAR(testsupport::DarkRowsCentreMm(out, daemon_.Folder() + QStringLiteral("/page"), 120), expected, 0.1);
}

}  // namespace
