// A bill that may be on paper is in the store from the moment it is held
// until it is filed or its job ends without printing, whatever ends the
// program, and no later bill is given its numbers: the program killed
// (SIGKILL, and SIGTERM as a shutdown sends it) while its job waits, the
// job cancelled in CUPS while the program is closed, the format renamed
// while the job waits, a later bill deleted after a restart, the main
// window closed while a batch is drawn for the queue. Judged from 历史 and
// 待存单据 by the sqlite3 shell and from the queues' output by pdftotext.
#include "cups_print_fixture.h"

#include "../platform/draw_text_bill.h"
#include "automation/held_bill_search.h"
#include "mainwin/printing/mf_waiting_jobs.h"
#include "mainwin/startup.h"
#include "platform/program/end_signals.h"
#include "platform/tell/input_box.h"
#include "printing/label_pages.h"
#include "store/close_database.h"
#include "store/copied_alone.h"
#include "store/db_operate.h"
#include "store/format_tree_text.h"
#include "store/progress.h"
#include "support/case_name.h"
#include "support/child_kill.h"

#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <csignal>
#include <iostream>

namespace {

using namespace cupsprint;

// How long the end on a signal may take on a loaded machine.
constexpr int kSignalEndBoundMs = 30000;

// Set for the copy of this program a test starts and kills: the queues
// it prints on ("<ok> <held>").
constexpr char kChildQueues[] = "VELMORA_HELD_BILL_QUEUES";

// A numbered bill (OpenNumberedBill) printed on queues that take the job
// and on queues that hold it, judged by its automatic number.
class HeldBillsTest : public CupsPrintTest {
protected:
    // The automatic number in box 编号 of the open bill.
    QString Number() const { return mf->TT.at(2)->Text(); }
    void PrintBill(const QString& queue) {
        mf->TT.at(1)->SetText(kText);
        PrintOn(queue);
    }
    // The bill printed on held, whose queue holds each new job and is
    // stopped while the job waits: the clerk, asked, lets it wait.
    void PrintAndLeaveWaitingOn(const QString& held) {
        mf->TT.at(1)->SetText(kText);
        answer = false;
        PrintWatching(0, held, [this, held](QWidget*) { EXPECT_TRUE(daemon_.Stop(held)); });
        ASSERT_EQ(mainwin::WaitingJobCount(), 1);
    }
    void AddQueues(const QString& ok, const QString& held) {
        AddQueue(ok);
        AddQueue(held);
        ASSERT_TRUE(daemon_.HoldNewJobs(held));
    }
    // The queue goes on and the job waiting there prints; filed by the
    // program that follows it.
    void LetItPrint(const QString& held, int job) {
        ASSERT_TRUE(daemon_.Resume(held));
        ASSERT_TRUE(daemon_.Release(job));
        ASSERT_TRUE(cupsprint::WaitUntilNoJobWaits());
        ASSERT_EQ(daemon_.WaitForCompletedJobs(held, 1).size(), 1);
    }
    static QString Filed(const QString& format) {
        return dbtest::Shell(
            QStringLiteral("SELECT ID || ' ' || Con FROM 历史 WHERE Fmt='%1' AND CID=(SELECT MAX(ID) FROM Fmt) ORDER BY ID")
                .arg(format));
    }
    static QString Stored() {
        return dbtest::Shell(QStringLiteral("SELECT group_concat(Fmt || ' ' || ID, ',') FROM 待存单据"));
    }
    // NO-0001 printed on "ok", NO-0002 left waiting on "held"; gives its job.
    int StartWithAWaitingBill() {
        AddQueues(QStringLiteral("ok"), QStringLiteral("held"));
        Start();
        OpenNumberedBill(kFormat);
        PrintBill(QStringLiteral("ok"));
        PrintAndLeaveWaitingOn(QStringLiteral("held"));
        return LastJob();
    }
    // The numbers printed last on each queue, read off the paper.
    void ExpectOnPaper(const std::vector<std::pair<QString, QString>>& onPaper) const {
        for (const auto& [queue, expected] : onPaper) CupsPrintTest::ExpectOnPaper(queue, expected);
    }
};

// The copy of this program that a test kills: it opens the bill, prints
// NO-0001 on the first queue, leaves NO-0002 waiting on the second (or,
// told "watched", prints it there and stays in the window "正在打印…"
// while the queue holds the job), says so with its store's path and the
// job, and waits for its end.
class HeldBillChild : public HeldBillsTest {
protected:
    bool OwnDaemon() const override { return !qEnvironmentVariableIsSet(kChildQueues); }
};

TEST_F(HeldBillChild, LeavesABillWaitingUntilKilled) {
    const QStringList queues = qEnvironmentVariable(kChildQueues).split(u' ');
    if (queues.size() < 2) GTEST_SKIP() << "the program a test kills";
    Start();
    OpenNumberedBill(kFormat);
    PrintBill(queues[0]);  // followed until CUPS completed it
    const auto say = [this] {
        std::cout << "WAITING " << LastJob() << ' ' << store::DatabasePath().toStdString() << std::endl;
    };
    if (queues.size() == 3) {
        mf->TT.at(1)->SetText(kText);
        PrintWatching(0, queues[1], [&](QWidget*) { say(); });
    } else {
        PrintAndLeaveWaitingOn(queues[1]);
        say();
    }
    QEventLoop().exec();
}

// The program killed while its job waits; the next start (this test's own
// window on the store the killed program left) knows the bill, numbers
// past it, asks CUPS after its job and files it once it printed. A job
// cancelled while the program was closed gives its text up (no recall
// takes it, the automatic number is given again, as nothing of it is on
// paper) and keeps its bill number.
struct KilledWhileWaiting {
    const char* name;
    int signal;
    bool cancelled;      // in CUPS while the program is closed
    const char* next;    // the number of the next bill after the start
    const char* filed;   // the history at the end
    bool watched = false;  // killed in the window "正在打印…", not left waiting
};

const KilledWhileWaiting kKills[] = {
    {"SigkillTheJobPrintsAfterTheNextStart", SIGKILL, false, "NO-0003", "1 NO-0001\n2 NO-0002\n3 NO-0003"},
    {"SigtermAsAShutdownEndsIt", SIGTERM, false, "NO-0003", "1 NO-0001\n2 NO-0002\n3 NO-0003"},
    {"SigkillTheJobCancelledWhileTheProgramIsClosed", SIGKILL, true, "NO-0002", "1 NO-0001\n3 NO-0002"},
    {"SigkillWhileTheJobIsFollowed", SIGKILL, false, "NO-0003", "1 NO-0001\n2 NO-0002\n3 NO-0003", true},
};

class AKilledProgramsWaitingBill : public HeldBillsTest, public testing::WithParamInterface<KilledWhileWaiting> {};

TEST_P(AKilledProgramsWaitingBill, KeepsItsNumbers) {
    const KilledWhileWaiting& k = GetParam();
    const QString ok = QStringLiteral("ok");
    const QString held = QStringLiteral("held");
    AddQueues(ok, held);

    testsupport::ChildToKill child(QStringLiteral("the program left with its job waiting"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildQueues), ok + u' ' + held + (k.watched ? QStringLiteral(" watched") : QString()));
    child.Process().setProcessEnvironment(env);
    child.Process().setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(child.Start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--gtest_filter=HeldBillChild.LeavesABillWaitingUntilKilled")}));
    const QStringList said = child.WaitForLine(QStringLiteral("WAITING ")).split(u' ');
    ASSERT_EQ(said.size(), 3) << "the program ended, or did not say within the bound, before its job waited";
    const int job = said[1].toInt();
    ASSERT_TRUE(child.Kill(k.signal));
    EXPECT_EQ(child.Process().exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(daemon_.JobState(job), IPP_JSTATE_HELD);

    // The next start finds the store as the killed program left it.
    store::ReleaseConnection();
    const QString left = said[2];
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const QString to = store::DatabasePath() + QString::fromLatin1(suffix);
        QFile::remove(to);
        if (QFile::exists(left + QString::fromLatin1(suffix))) {
            ASSERT_TRUE(QFile::copy(left + QString::fromLatin1(suffix), to));
        }
    }
    QDir(left.section(u'/', 0, -4)).removeRecursively();  // the killed program's own folders
    if (k.cancelled) {
        ASSERT_EQ(cupsCancelJob2(CUPS_HTTP_DEFAULT, held.toUtf8().constData(), job, 0), IPP_STATUS_OK);
    }

    messages.clear();
    Start();
    mainwin::OpenFmt(QString(kFormat), true);
    ASSERT_EQ(OpenFormat(), kFormat);
    EXPECT_EQ(Number(), QString::fromUtf8(k.next));
    // The recalls search the held bills beside the history.
    EXPECT_EQ(automation::NewestHeldMatch(kFormat, kText, [](qint64) { return true; }).bill, k.cancelled ? 0 : 2)
        << "a recall takes a bill that may be on paper, never one that did not print";
    if (k.cancelled) {
        ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
        // Told at the start, the bill is named: the clerk cannot know
        // which paper a queue's name alone is about.
        EXPECT_TRUE(messages[0].startsWith(
            QStringLiteral("格式“收据”的2号单据（北京某某公司，NO-0002）未能打印："
                           "打印机“%1”没有完成打印作业：作业在打印机上被取消了（canceled").arg(held)))
            << messages[0].toStdString();
    } else {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    }
    PrintBill(ok);
    ASSERT_EQ(daemon_.WaitForCompletedJobs(ok, 2).size(), 2);
    std::vector<std::pair<QString, QString>> onPaper{{ok, QString::fromUtf8(k.next)}};
    if (!k.cancelled) {
        LetItPrint(held, job);
        onPaper.emplace_back(held, QStringLiteral("NO-0002"));
    }
    EXPECT_EQ(Filed(kFormat), QString::fromUtf8(k.filed));
    ExpectOnPaper(onPaper);
    EXPECT_EQ(Stored(), k.cancelled ? QStringLiteral("收据 2") : QString()) << "a gap keeps its number alone";
    Close();
}

INSTANTIATE_TEST_SUITE_P(Kills, AKilledProgramsWaitingBill, testing::ValuesIn(kKills), testsupport::RowName());

// The store moved to another machine (or user) while a bill waits, or a
// CUPS that numbers its jobs anew: there another queue has completed a job
// of the waiting job's number. The bill is not filed on that stranger's
// job; the clerk is told, naming the bill, that its job was not found,
// and its numbers stay taken. Before, the next start filed it as printed,
// without a word, while its own job still waited on the first machine.
TEST_F(HeldBillsTest, AWaitingBillIsNotFiledOnAStrangersJobOfItsNumber) {
    const int job = StartWithAWaitingBill();
    ASSERT_EQ(job, 2) << "NO-0001 took the first job";
    Close();  // "否": kept in its queue

    testsupport::CupsTestDaemon there;
    QString why;
    ASSERT_TRUE(there.Start(&why)) << why.toStdString();
    for (const QString& queue : {QStringLiteral("held"), QStringLiteral("ok")}) {
        QString error;
        ASSERT_TRUE(there.AddQueue(queue, {}, &error)) << error.toStdString();
        platform::PrintJob other(queue);
        ASSERT_TRUE(platform_test::DrawTextBill(other, QStringLiteral("别人的单据"))) << other.LastError().toStdString();
        ASSERT_TRUE(other.EndDoc()) << other.LastError().toStdString();
        ASSERT_EQ(there.WaitForCompletedJobs(queue, 1).size(), 1);
    }
    ASSERT_EQ(there.CompletedJobs(QStringLiteral("ok")), QStringList{QStringLiteral("ok-2")})
        << "another queue's job of the waiting job's number, completed";

    messages.clear();
    Start();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("找不到格式“收据”的2号单据（北京某某公司，NO-0002）在打印机“held”上的打印作业"
                                          "（打印服务（CUPS）中的2号作业是另一个打印作业），不知道它是否已经打印。"
                                          "单据没有存入历史记录，它的编号不会再给以后的单据。"));
    EXPECT_EQ(Filed(kFormat), QStringLiteral("1 NO-0001"));
    EXPECT_EQ(Stored(), QStringLiteral("收据 2"));
    mainwin::OpenFmt(QString(kFormat), true);
    EXPECT_EQ(Number(), QStringLiteral("NO-0003"));
    EXPECT_EQ(mainwin::WaitingJobCount(), 0) << "the stranger is not followed";
    Close();
    daemon_.MakeCurrent();
    EXPECT_EQ(daemon_.JobState(job), IPP_JSTATE_HELD) << "its own job still waits where it was printed";
}

// A shutdown's SIGTERM while a bill waits in a stopped queue: the window
// closes as the clerk closes it, but nothing is asked (an answer given
// would cancel the job); the job stays in its queue and the bill held in
// DATA.mdb copied alone, for the next start to file.
TEST_F(HeldBillsTest, ASignalsEndKeepsTheWaitingBillWithoutAsking) {
    const int job = StartWithAWaitingBill();
    ASSERT_FALSE(HasFatalFailure());
    questions.clear();
    platform::EndOnSignals(&mainwin::EndAsClosed);
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return mf.isNull(); }, kSignalEndBoundMs))
        << "the main window still open " << kSignalEndBoundMs << " ms after SIGTERM";
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'\n').toStdString();
    EXPECT_EQ(mainwin::WaitingJobCount(), 0);
    EXPECT_EQ(daemon_.JobState(job), IPP_JSTATE_HELD);
    ASSERT_TRUE(store::CloseDatabase());
    const QString alone = dbtest::CopiedAlone(store::DatabasePath());
    EXPECT_EQ(dbtest::Shell(alone, QStringLiteral("SELECT group_concat(Fmt || ' ' || ID, ',') FROM 待存单据")),
              QStringLiteral("收据 2"));
}

// A format renamed while its job waits takes the bill along: filed under
// the new name once it printed, its numbers given to no later bill.
TEST_F(HeldBillsTest, ARenamedFormatTakesItsWaitingBillAlong) {
    const int job = StartWithAWaitingBill();

    const QString renamed = QStringLiteral("新收据");
    // The format was written after the start: filed in the tree as a
    // format saved in the designer is.
    mainwin::AddFormatNode(*mf->TV, kFormat, true);
    mf->TV->CurrentTreeNode = mf->TV->Node(store::FormatKey(kFormat));
    ASSERT_NE(mf->TV->CurrentTreeNode, nullptr);
    platform::SetInputBoxHandler([&](const QString&, const QString&, const QString&) { return renamed; });
    mainwin::mReName_Click();
    platform::SetInputBoxHandler({});
    ASSERT_EQ(OpenFormat(), renamed);
    EXPECT_EQ(Stored(), renamed + QStringLiteral(" 2"));
    EXPECT_EQ(Number(), QStringLiteral("NO-0003"));

    PrintBill(QStringLiteral("ok"));
    ASSERT_EQ(daemon_.WaitForCompletedJobs(QStringLiteral("ok"), 2).size(), 2);
    LetItPrint(QStringLiteral("held"), job);
    EXPECT_EQ(Filed(renamed), QStringLiteral("1 NO-0001\n2 NO-0002\n3 NO-0003"));
    EXPECT_EQ(Filed(kFormat), QString()) << "nothing left under the old name";
    ExpectOnPaper({{QStringLiteral("ok"), QStringLiteral("NO-0003")}, {QStringLiteral("held"), QStringLiteral("NO-0002")}});
}

// A bill kept in its queue at close is held again at every start, also
// once a later bill is filed past it: deleting that later bill does not
// give the waiting job's number again.
TEST_F(HeldBillsTest, DeletingALaterBillAfterARestartGivesNoWaitingNumber) {
    const int job = StartWithAWaitingBill();
    Close();  // "否": kept in its queue
    Start();
    ASSERT_EQ(Number(), QStringLiteral("NO-0003"));
    PrintBill(QStringLiteral("ok"));
    Close();
    Start();
    dbtest::Shell(QStringLiteral("DELETE FROM 历史 WHERE ID=3;"));
    mainwin::OpenFmt(QString(kFormat), true);
    EXPECT_NE(Number(), QStringLiteral("NO-0002"));
    PrintBill(QStringLiteral("ok"));
    ASSERT_EQ(daemon_.WaitForCompletedJobs(QStringLiteral("ok"), 3).size(), 3);
    LetItPrint(QStringLiteral("held"), job);
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(DISTINCT ID) || ' ' || count(DISTINCT Con) || ' ' || count(*) "
                                           "FROM 历史 WHERE CID=(SELECT MAX(ID) FROM Fmt)")),
              QStringLiteral("3 3 3"))
        << Filed(kFormat).toStdString();
    ExpectOnPaper({{QStringLiteral("held"), QStringLiteral("NO-0002")}});
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Con FROM 历史 WHERE ID=2 AND CID=(SELECT MAX(ID) FROM Fmt)")),
              QStringLiteral("NO-0002"));
}

// The main window closed while a batch is drawn for a queue: the program
// ends only once the batch's bills are filed or wait, held in the store,
// and the clerk was asked about the waiting job. Before, the close ended
// the program at once and the job printed every bill, none filed or kept.
TEST_F(HeldBillsTest, ClosingTheWindowDuringABatchWaitsForItsBills) {
    constexpr int kRecords = 40;
    AddQueue(QStringLiteral("held"));
    ASSERT_TRUE(daemon_.HoldNewJobs(QStringLiteral("held")));
    OpenBill({{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12}});
    QStringList records;
    for (int r = 1; r <= kRecords; ++r) records << QStringLiteral("单位%1").arg(r);
    PutBatchRecords(*mf, records);
    bool closed = false;
    store::SetProgressWatcher([&](int pos, int) {
        if (pos == 1 && !closed) {
            closed = true;
            // As the window manager's close comes: to the window.
            QCoreApplication::postEvent(mf->windowHandle() ? static_cast<QObject*>(mf->windowHandle()) : mf.data(),
                                        new QCloseEvent);
        }
    });
    answer = false;  // the stopped job waits; kept in its queue at close
    WhenJobWindowShows([this](QWidget*) { EXPECT_TRUE(daemon_.Stop(QStringLiteral("held"))); });
    QEventLoop program;
    QTimer::singleShot(0, [this] {
        ChooseLater(QStringLiteral("held"));
        mf->COM_Click(mainwin::kPrintAllRecords);
    });
    QObject::connect(mf, &QObject::destroyed, &program, &QEventLoop::quit);
    program.exec();
    store::SetProgressWatcher({});
    ASSERT_TRUE(closed);
    ASSERT_EQ(questions.size(), 2) << questions.join(u'\n').toStdString();
    EXPECT_TRUE(questions[1].startsWith(QStringLiteral("还有1个打印作业在打印队列中等待"))) << questions[1].toStdString();
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(DISTINCT ID) || ' ' || min(ID) || ' ' || max(ID) FROM 待存单据")),
              QStringLiteral("%1 1 %1").arg(kRecords));
    const int job = LastJob();
    ASSERT_TRUE(daemon_.Resume(QStringLiteral("held")));
    ASSERT_TRUE(daemon_.Release(job));
    ASSERT_EQ(daemon_.WaitForCompletedJobs(QStringLiteral("held"), 1).size(), 1);
    Start();  // the next start files the job CUPS completed meanwhile
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(DISTINCT ID) || ' ' || count(DISTINCT Con) FROM 历史")),
              QStringLiteral("%1 %1").arg(kRecords));
    EXPECT_EQ(Stored(), QString());
    QStringList pages;
    for (const auto& word : printing_test::ReadPdfWords(daemon_.OutputFile(QStringLiteral("held")))) pages << word.text;
    EXPECT_EQ(pages.size(), kRecords);
    EXPECT_EQ(QSet<QString>(pages.begin(), pages.end()).size(), kRecords);
}

// A label sheet goes to CUPS as a job of its own for each copy: one CUPS
// takes and stops is told, with CUPS's reason, and cancelled with every
// copy after it, and no further sheet goes out. Before, the run went on
// as if every sheet had printed, and later only the last copy's job was
// followed: the first stayed in its stopped queue, to print some day.
TEST_F(HeldBillsTest, ALabelSheetCupsStopsIsToldAndStopsTheRun) {
    OpenBill({{0, QStringLiteral("货物"), 1, 30, 20, 60, 8, 12}});
    QStringList records;
    for (int r = 1; r <= 10; ++r) records << QStringLiteral("货物%1").arg(r);
    PutBatchRecords(*mf, records);
    for (const auto& [box, text] : {std::pair(0, "2"), std::pair(1, "2"), std::pair(3, "205"), std::pair(4, "290")})
        mf->TNum.at(box)->setText(QString::fromUtf8(text));
    for (const int copies : {1, 2}) {
        const QString queue = QStringLiteral("broken%1").arg(copies);
        SCOPED_TRACE(queue.toStdString());
        AddBrokenQueue(queue);
        messages.clear();
        store::PrintCopies = copies;
        mf->LabelPages = printing::WithLabelPage(printing::FirstLabelPage(10, 4), 0);
        mf->HS1->setMaximum(int(printing::LabelPageScrollMax(mf->LabelPages)));
        ChooseLater(queue);
        mf->CB_Click(15);  // every sheet from the one shown
        ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
        EXPECT_TRUE(messages[0].startsWith(
            QStringLiteral("单据未能打印：打印机“%1”没有完成打印作业：打印机停止了作业").arg(queue)))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].endsWith(QStringLiteral("这张标签纸的打印作业已取消，后面的标签纸没有打印。")));
        cups_job_t* jobs = nullptr;
        const int sent = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        for (int j = 0; j < sent; ++j) EXPECT_EQ(jobs[j].state, IPP_JSTATE_CANCELED) << "job " << jobs[j].id;
        cupsFreeJobs(sent, jobs);
        EXPECT_EQ(sent, copies) << "no sheet after the stopped one";
    }
    store::PrintCopies = 1;
}

}  // namespace
