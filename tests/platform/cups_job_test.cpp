// Print jobs on CUPS queues of a daemon of the test's own: CUPS's answer
// is the judge of whether a job was handed over, and every job starts on
// the printer's own paper whatever the job before it set.
#include "platform/printing/print_job.h"

#include "platform/printing/cups_job_follower.h"

#include "platform/draw_text_bill.h"
#include "platform/pdf_judge.h"
#include "platform/printing/printer_list.h"
#include "support/case_name.h"
#include "support/cups_test_daemon.h"
#include "support/fresh_dirs.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <cstdlib>

using namespace platform;

namespace {

constexpr double kA5Width = 419.53, kA5Height = 595.28;

class CupsJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        if (!daemon_.Start(&why)) GTEST_SKIP() << "no CUPS daemon of the test's own: " << why.toStdString();
        ASSERT_TRUE(pdfDir_.isValid());
        SetPdfFolder(pdfDir_.path());
    }
    void TearDown() override { SetPdfFolder(QString()); }

    void AddQueue(const QString& name, const std::vector<testsupport::CupsTestPaper>& papers = {}) {
        QString error;
        ASSERT_TRUE(daemon_.AddQueue(name, papers, &error)) << error.toStdString();
    }

    testsupport::CupsTestDaemon daemon_;
    QTemporaryDir pdfDir_;
};

bool Draw(PrintJob& job) { return platform_test::DrawTextBill(job, QStringLiteral("票据")); }

}  // namespace

// A queue that starts refusing while the job is drawn: EndDoc hands the
// job over, CUPS says no, and EndDoc says why in CUPS's own words (in the
// desktop's language, naming the queue); the queue got nothing. Before,
// the job counted as printed.
TEST_F(CupsJobTest, RefusedHandOverFailsEndDocWithCupsReason) {
    AddQueue(QStringLiteral("office"));
    PrintJob job(QStringLiteral("office"));
    ASSERT_TRUE(Draw(job)) << job.LastError().toStdString();
    ASSERT_TRUE(daemon_.Reject(QStringLiteral("office")));
    EXPECT_FALSE(job.EndDoc());
    EXPECT_EQ(job.CupsJobId(), 0);
    const QString refused = QStringLiteral("打印机“office”不接受打印任务：");
    ASSERT_TRUE(job.LastError().startsWith(refused)) << job.LastError().toStdString();
    const QString reason = job.LastError().mid(refused.size());
    EXPECT_TRUE(reason.contains(QStringLiteral("office"))) << "CUPS's reason names the queue: " << reason.toStdString();
    EXPECT_TRUE(daemon_.CompletedJobs(QStringLiteral("office")).isEmpty());

    // Taking jobs again, the same printer object prints.
    ASSERT_TRUE(QProcess::execute(QStringLiteral("cupsaccept"), {QStringLiteral("office")}) == 0);
    ASSERT_TRUE(Draw(job));
    EXPECT_TRUE(job.EndDoc()) << job.LastError().toStdString();
    EXPECT_GT(job.CupsJobId(), 0);
    ASSERT_EQ(daemon_.WaitForCompletedJobs(QStringLiteral("office"), 1).size(), 1);
    EXPECT_EQ(pdfjudge::PageCount(daemon_.OutputFile(QStringLiteral("office"))), 1);
}

// A queue removed while the job is drawn (a batch in progress) is named
// as gone, not with libcups's "No such file or directory".
TEST_F(CupsJobTest, QueueRemovedBeforeTheHandOverIsToldGone) {
    AddQueue(QStringLiteral("office"));
    PrintJob job(QStringLiteral("office"));
    ASSERT_TRUE(Draw(job)) << job.LastError().toStdString();
    ASSERT_TRUE(daemon_.Remove(QStringLiteral("office")));
    EXPECT_FALSE(job.EndDoc());
    EXPECT_EQ(job.LastError(), QStringLiteral("打印机“office”已不存在。"));
}

// The follower reads each way a job CUPS took can end: completed, stopped
// by its queue's device (a file target in a missing folder), cancelled,
// and gone with its queue.
TEST_F(CupsJobTest, FollowerTellsHowAJobEnded) {
    AddQueue(QStringLiteral("office"));
    AddQueue(QStringLiteral("broken"));
    ASSERT_TRUE(daemon_.SetDeviceUri(QStringLiteral("broken"), QStringLiteral("file:///no/such/folder/out.prn")));
    const auto hand = [&](const QString& queue) {
        PrintJob job(queue);
        EXPECT_TRUE(Draw(job));
        EXPECT_TRUE(job.EndDoc()) << job.LastError().toStdString();
        return CupsJobFollower(job.CupsJob());
    };
    const auto settled = [](const CupsJobFollower& follower) {
        CupsJobStatus status;
        while ((status = follower.Poll()).stage == CupsJobStage::kWaiting) QThread::msleep(20);
        return status;
    };
    const CupsJobStatus done = settled(hand(QStringLiteral("office")));
    EXPECT_EQ(done.stage, CupsJobStage::kCompleted);
    EXPECT_TRUE(done.final);

    const CupsJobFollower broken = hand(QStringLiteral("broken"));
    const CupsJobStatus stopped = settled(broken);
    EXPECT_EQ(stopped.stage, CupsJobStage::kFailed);
    EXPECT_FALSE(stopped.final) << "a stopped job may still go on";
    EXPECT_TRUE(stopped.words.startsWith(QStringLiteral("打印机停止了作业（processing-stopped"))) << stopped.words.toStdString();
    QString reason;
    ASSERT_TRUE(broken.Cancel(&reason)) << reason.toStdString();
    const CupsJobStatus cancelled = broken.Poll();
    EXPECT_EQ(cancelled.stage, CupsJobStage::kFailed);
    EXPECT_TRUE(cancelled.final);
    EXPECT_EQ(daemon_.JobState(broken.JobId()), IPP_JSTATE_CANCELED);

    ASSERT_TRUE(daemon_.Remove(QStringLiteral("broken")));
    const CupsJobStatus gone = broken.Poll();
    EXPECT_TRUE(gone.queueGone && gone.final);
    EXPECT_EQ(gone.words, QStringLiteral("打印机“broken”已不存在。"));
}

// A cancel CUPS refuses says why in the clerk's words, with CUPS's own
// keyword after them: not the words of the look that follows the refusal
// ("successful-ok"), nor the system's error of a daemon that cannot be
// reached ("Bad file descriptor").
TEST_F(CupsJobTest, RefusedCancelSaysWhyInTheClerksWords) {
    AddQueue(QStringLiteral("office"));
    const struct {
        const char* what;
        bool halt;
        const char* words;
    } cases[] = {
        {"a job CUPS does not know", false, "打印服务中已经没有这个作业（client-error-not-found）"},
        {"the daemon gone", true, "打印服务（CUPS）没有应答（"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.halt) {
            ASSERT_TRUE(daemon_.Halt());
        }
        QString reason;
        EXPECT_FALSE(CupsJobFollower({QStringLiteral("office"), 4242}).Cancel(&reason));
        EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.words))) << reason.toStdString();
        EXPECT_FALSE(reason.contains(QStringLiteral("successful-ok")) || reason.contains(QStringLiteral("descriptor")))
            << reason.toStdString();
    }
}

// A job that completed is printed even when its queue stopped and refuses
// jobs by the time the follower asks: the job's own state is read before
// the queue's. (The daemon purges the jobs of a queue it removes.)
TEST_F(CupsJobTest, CompletedJobWhoseQueueStoppedCountsAsPrinted) {
    AddQueue(QStringLiteral("office"));
    PrintJob job(QStringLiteral("office"));
    ASSERT_TRUE(Draw(job));
    ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
    ASSERT_EQ(daemon_.WaitForCompletedJobs(QStringLiteral("office"), 1).size(), 1);
    ASSERT_TRUE(daemon_.Stop(QStringLiteral("office")) && daemon_.Reject(QStringLiteral("office")));
    const CupsJobStatus status = CupsJobFollower(job.CupsJob()).Poll();
    EXPECT_EQ(status.stage, CupsJobStage::kCompleted) << status.words.toStdString();
    EXPECT_TRUE(status.final);
    EXPECT_FALSE(status.queueGone);
}

// A job number names a job only on the daemon that gave it: a store moved
// to another machine, or a daemon that numbers its jobs anew, meets a job
// of the same number on a queue of the same name or on another. That job
// is a stranger: the held job is not found (never completed on the
// stranger's word, whatever it is) and the stranger is not cancelled.
// Before, the follower asked for the number alone and took any job's end.
// The other daemon's job of the same number.
struct Stranger {
    const char* name;
    const char* queue;
    bool holds;  // the stranger waits in its queue rather than completing
};

class AJobOfTheSameNumber : public CupsJobTest, public testing::WithParamInterface<Stranger> {};

TEST_P(AJobOfTheSameNumber, OnAnotherDaemonIsAStranger) {
    const Stranger& c = GetParam();
    AddQueue(QStringLiteral("office"));
    PrintJob ours(QStringLiteral("office"));
    ASSERT_TRUE(Draw(ours));
    ASSERT_TRUE(ours.EndDoc()) << ours.LastError().toStdString();
    const CupsJobIdentity held = ours.CupsJob();
    EXPECT_EQ(held.queue, QStringLiteral("office"));
    EXPECT_GT(held.created, 0) << "CUPS says when it took the job";
    ASSERT_EQ(daemon_.WaitForCompletedJobs(QStringLiteral("office"), 1).size(), 1);
    EXPECT_EQ(CupsJobFollower(held).Poll().stage, CupsJobStage::kCompleted) << "on its own daemon it is known";

    const QString queue = QString::fromUtf8(c.queue);
    testsupport::CupsTestDaemon there;
    QString why;
    ASSERT_TRUE(there.Start(&why)) << why.toStdString();
    QString error;
    ASSERT_TRUE(there.AddQueue(queue, {}, &error)) << error.toStdString();
    if (c.holds) {
        ASSERT_TRUE(there.HoldNewJobs(queue));
    }
    PrintJob stranger(queue);
    ASSERT_TRUE(Draw(stranger));
    ASSERT_TRUE(stranger.EndDoc()) << stranger.LastError().toStdString();
    ASSERT_EQ(stranger.CupsJobId(), held.id) << "a fresh daemon numbers from 1 as the first did";
    if (!c.holds) {
        ASSERT_EQ(there.WaitForCompletedJobs(queue, 1).size(), 1);
    }
    const CupsJobStatus status = CupsJobFollower(held).Poll();
    EXPECT_EQ(status.stage, CupsJobStage::kFailed) << status.words.toStdString();
    EXPECT_TRUE(status.unknown && status.final);
    EXPECT_FALSE(status.Ended());
    EXPECT_TRUE(status.words.contains(QStringLiteral("是另一个打印作业"))) << status.words.toStdString();
    QString reason;
    EXPECT_FALSE(CupsJobFollower(held).Cancel(&reason));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("打印服务中已经没有这个作业"))) << reason.toStdString();
    EXPECT_EQ(there.JobState(held.id), c.holds ? IPP_JSTATE_HELD : IPP_JSTATE_COMPLETED) << "the stranger is left be";
    EXPECT_EQ(CupsJobFollower(stranger.CupsJob()).Poll().Ended(), !c.holds) << "the stranger is its own job";
    daemon_.MakeCurrent();
}

INSTANTIATE_TEST_SUITE_P(
    Strangers, AJobOfTheSameNumber,
    testing::Values(Stranger{"CompletedOnAQueueOfTheSameName", "office", false},
                    Stranger{"CompletedOnAnotherQueue", "other", false},
                    Stranger{"WaitingOnAQueueOfTheSameName", "office", true}),
    testsupport::RowName());

// A job CUPS cancelled is told as cancelled, with CUPS's keywords and the
// printer's last message after them, marked as the printer's. Before, a
// job cancelled after its printer had failed it was told with the
// printer's words alone ("Filter failed"), as if it might still go on.
TEST_F(CupsJobTest, ACancelledJobIsToldAsCancelled) {
    const QString queue = QStringLiteral("failing");
    QString error;
    ASSERT_TRUE(daemon_.AddQueue(queue, {}, &error, testsupport::CupsTestOutput::Words)) << error.toStdString();
    ASSERT_TRUE(daemon_.SetPrinterWords(queue, QStringLiteral("Out of paper")));
    ASSERT_TRUE(daemon_.FailJobsAfterWords(queue));
    PrintJob job(queue);
    ASSERT_TRUE(Draw(job));
    ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
    const CupsJobFollower follower(job.CupsJob());
    CupsJobStatus status;
    // Bounded: the printer fails the job at once.
    for (int i = 0; i < 600 && (status = follower.Poll()).stage == CupsJobStage::kWaiting; ++i) QThread::msleep(20);
    ASSERT_EQ(status.stage, CupsJobStage::kFailed) << "waited for the printer to fail the job: " << status.words.toStdString();
    ASSERT_FALSE(status.final) << status.words.toStdString();
    ASSERT_EQ(cupsCancelJob2(CUPS_HTTP_DEFAULT, "failing", job.CupsJobId(), 0), IPP_STATUS_OK);
    status = follower.Poll();
    EXPECT_TRUE(status.final);
    EXPECT_TRUE(status.words.startsWith(QStringLiteral("作业在打印机上被取消了（canceled"))) << status.words.toStdString();
    const QString printerSaid = QStringLiteral("）；打印机最后的消息：");
    EXPECT_TRUE(status.words.contains(printerSaid)) << status.words.toStdString();
}

// The daemon's jobs run as user lp. A TMPDIR inside a folder closed to
// everybody else (a home folder of mode 0700) used to make every filter
// fail with "Permission denied", and the test waiting for the job waited
// for ever: the daemon's folder now lies where lp reaches it, and a job
// prints from there.
TEST(CupsDaemonFixtureTest, WorksWhereTmpdirLiesInAClosedFolder) {
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // Beside the test's fresh folders, not in them: the fixture opens
    // those for lp itself.
    QByteArray pattern = QDir(QFileInfo(testsupport::FreshRoot()).path()).filePath(QStringLiteral("closed-XXXXXX")).toLocal8Bit();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);  // mode 0700
    const QString closed = QString::fromLocal8Bit(pattern);
    // Gone however the test ends, a skip or a failed check included.
    const auto removeClosed = qScopeGuard([&] {
        qputenv("TMPDIR", oldTmp);
        QDir(closed).removeRecursively();
    });
    ASSERT_TRUE(QDir().mkpath(closed + QStringLiteral("/tmp")));
    qputenv("TMPDIR", (closed + QStringLiteral("/tmp")).toLocal8Bit());
    {
        testsupport::CupsTestDaemon daemon;
        QString why;
        const bool started = daemon.Start(&why);
        qputenv("TMPDIR", oldTmp);
        if (!started) GTEST_SKIP() << "no CUPS daemon of the test's own: " << why.toStdString();
        EXPECT_FALSE(daemon.Folder().startsWith(closed)) << daemon.Folder().toStdString();
        QString error;
        ASSERT_TRUE(daemon.AddQueue(QStringLiteral("office"), {}, &error)) << error.toStdString();
        PrintJob job(QStringLiteral("office"));
        ASSERT_TRUE(Draw(job));
        ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
        EXPECT_EQ(daemon.WaitForCompletedJobs(QStringLiteral("office"), 1).size(), 1);
        EXPECT_EQ(daemon.JobState(job.CupsJobId()), IPP_JSTATE_COMPLETED);
    }
}

// A job thrown away never reaches the queue.
TEST_F(CupsJobTest, AbortedJobNeverReachesTheQueue) {
    AddQueue(QStringLiteral("office"));
    PrintJob job(QStringLiteral("office"));
    ASSERT_TRUE(Draw(job));
    EXPECT_TRUE(job.AbortDoc()) << job.LastError().toStdString();
    EXPECT_FALSE(job.EndDoc() && job.CupsJobId() != 0) << "nothing left to hand over";
    EXPECT_TRUE(daemon_.CompletedJobs(QStringLiteral("office")).isEmpty());
}

// A job that sets no paper (a label sheet after a bill) comes out on the
// printer's own paper: the queue's default, A4 for the PDF printer -
// never the 210 x 93 mm form of the bill before it.
struct PrinterPaper {
    const char* name;
    const char* printer;
    QSizeF points;
};

class JobWithoutPaper : public CupsJobTest, public testing::WithParamInterface<PrinterPaper> {};

TEST_P(JobWithoutPaper, GetsThePrintersOwnPaper) {
    const PrinterPaper& c = GetParam();
    AddQueue(QStringLiteral("a5first"), {{QStringLiteral("A5"), kA5Width, kA5Height}, {}});
    const QString name = QString::fromUtf8(c.printer);
    PrintJob job(name);
    int ended = 0;
    const auto outputOf = [&] {
        if (job.IsPdf()) return job.OutputFile();
        daemon_.WaitForCompletedJobs(name, ++ended);
        return daemon_.OutputFile(name);
    };
    ASSERT_TRUE(job.SetPaperSize(QPageSize(QSizeF(210, 93), QPageSize::Millimeter, QString(), QPageSize::ExactMatch)))
        << job.LastError().toStdString();
    ASSERT_TRUE(Draw(job));
    ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
    const QSizeF bill = pdfjudge::PageSizePoints(outputOf());
    EXPECT_NEAR(bill.width(), 595.28, 0.5);
    EXPECT_NEAR(bill.height(), 263.6, 0.5);

    ASSERT_TRUE(Draw(job));
    ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
    const QSizeF own = pdfjudge::PageSizePoints(outputOf());
    EXPECT_NEAR(own.width(), c.points.width(), 0.5);
    EXPECT_NEAR(own.height(), c.points.height(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Printers, JobWithoutPaper,
                         testing::Values(PrinterPaper{"CupsQueue", "a5first", {kA5Width, kA5Height}},
                                         PrinterPaper{"PdfPrinter", "PDF 文件", {595.28, 841.89}}),
                         testsupport::RowName());
