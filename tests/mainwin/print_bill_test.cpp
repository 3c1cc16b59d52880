// Printing from the main window on the PDF printer: the bill lands where
// its boxes are stored, whatever the zoom; copies, bills added to one job,
// the history filed once per bill (read by the sqlite3 shell), and a
// cancelled printer choice that prints and files nothing.
#include "document/open_format.h"
#include "full_folder.h"
#include "pdf_printer_fixture.h"

#include "store/db_test_support.h"

#include "../printing/pdf_judge.h"
#include "mainwin/batch/batch_navigation.h"
#include "mainwin/printing/mf_print_bill.h"
#include "platform/grid/flex_grid.h"
#include "store/db_operate.h"
#include "store/progress.h"
#include "platform/printing/print_job.h"
#include "platform/tell/warning_box.h"
#include "mainwin/printing/margin.h"
#include "platform/printing/printer_list.h"
#include "mainwin/printing/sel_printer.h"
#include "store/print_copies.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

using namespace openfmt;
using mainwin::PrintOutcome;
using enum mainwin::Command;

constexpr double kTpm = platform::kTwipsPerMm;
const QString kFormat = QStringLiteral("收据");

// A count read by the sqlite3 shell.
int HistoryRows(const QString& sql) { return dbtest::Shell(sql).toInt(); }

printing::SelPrinter* OpenDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<printing::SelPrinter*>(w); d && d->isVisible()) return d;
    return nullptr;
}

class PrintBillTest : public PdfPrinterTest {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ids_ = WriteFormat(kFormat, {{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12},
                                     {0, QStringLiteral("事由"), 1, 30, 40, 80, 8, 12},
                                     {0, QStringLiteral("金额"), 1, 120, 60, 40, 8, 12}});
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET fName=?"), {QStringLiteral("Noto Sans CJK SC")});
        Start();
        mainwin::OpenFmt(QString(kFormat), true);
        ASSERT_EQ(OpenFormat(), kFormat);
        for (int i = 0; i < 3; ++i) mf->TT.at(i + 1)->SetText(kTexts[i]);
    }

    QStringList PdfFiles() const {
        return QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    QString NewestPdf() const { return pdfDir_.filePath(PdfFiles().last()); }

    // Runs `PrintBill` with the dialog while the user answers it.
    PrintOutcome PrintWithDialog(int copies, bool confirm) {
        QTimer::singleShot(0, [=] {
            printing::SelPrinter* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(platform::PdfPrinterName()));
            dialog->Copies()->setText(QString::number(copies));
            dialog->Button(confirm ? 0 : 1)->click();
        });
        return mainwin::PrintBill(true, true);
    }

    // The PDF printer chosen in "选择" with copies, as soon as it shows.
    static void AnswerDialogLater(int copies) {
        QTimer::singleShot(0, [copies] {
            printing::SelPrinter* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(platform::PdfPrinterName()));
            dialog->Copies()->setText(QString::number(copies));
            dialog->Button(0)->click();
        });
    }
    // A batch of records for the first box, the record shown being shown.
    void FillBatch(const QStringList& records, int shown) {
        PutBatchRecords(*mf, records);
        mf->HS->setValue(shown);
        ASSERT_EQ(mf->TT.at(1)->Text(), records[shown - 1]);
    }
    // The first box's content of each page of the newest PDF.
    QStringList FirstBoxByPage() const {
        QStringList pages;
        const auto words = printing_test::ReadPdfWords(NewestPdf());
        for (int page = 1; page <= printing_test::PdfPages(NewestPdf()); ++page) {
            QString first;
            for (const auto& w : words)
                if (w.page == page && std::abs(w.top - 20 * kTpm) < 0.1 * kTpm) first = w.text;
            pages << first;
        }
        return pages;
    }

    const QString kTexts[3] = {QStringLiteral("北京某某公司"), QStringLiteral("办公用品"),
                               QStringLiteral("壹佰元整")};
    std::vector<qint64> ids_;
};

TEST_F(PrintBillTest, TextLandsAtStoredPlaceMovedByOffsetsAtEveryZoom) {
    document::Open().SetOffsets(QStringLiteral("12"), QStringLiteral("8"));
    // stored (30, 20), (30, 40), (120, 60) mm, moved by (−2, +2)
    const double places[3][2] = {{28, 22}, {28, 42}, {118, 62}};
    std::vector<std::vector<printing_test::PdfWord>> layers;
    for (double factor : {0.0, 1.0, -0.75}) {  // zoom 1, 2, 0.5
        mf->ZoomPage(factor);
        SCOPED_TRACE(mf->PG->Geometry().ZoomRatio());
        ASSERT_EQ(mainwin::PrintBill(false, false), PrintOutcome::kPrinted);
        ASSERT_TRUE(platform::CurrentPrinter().EndDoc());
        const auto words = printing_test::ReadPdfWords(NewestPdf());
        ASSERT_EQ(words.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(words[i].text, kTexts[i]);
            EXPECT_NEAR(words[i].left, places[i][0] * kTpm, 0.1 * kTpm);
            EXPECT_NEAR(words[i].top, places[i][1] * kTpm, 0.1 * kTpm);
        }
        layers.push_back(words);
    }
    EXPECT_NEAR(mf->PG->Geometry().ZoomRatio(), 0.5, 1e-9);
    for (std::size_t z = 1; z < layers.size(); ++z)
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(layers[z][i].text, layers[0][i].text);
            EXPECT_NEAR(layers[z][i].right, layers[0][i].right, 0.01 * kTpm) << "the size does not follow the zoom";
            EXPECT_NEAR(layers[z][i].bottom, layers[0][i].bottom, 0.01 * kTpm);
        }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

TEST_F(PrintBillTest, ThreeCopiesAreThreePagesAndOneBillInTheHistory) {
    ASSERT_EQ(PrintWithDialog(3, true), PrintOutcome::kPrinted);
    ASSERT_EQ(PdfFiles().size(), 1);
    EXPECT_EQ(printing_test::PdfPages(NewestPdf()), 3);
    EXPECT_FALSE(platform::CurrentPrinter().IsJobOpen()) << "the dialog's job ends with the bill";
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史 WHERE Fmt='收据'")), 1);
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE Fmt='收据'")), 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

TEST_F(PrintBillTest, BillsWithoutTheDialogShareTheCallersJob) {
    store::PrintCopies = 1;
    for (int bill = 0; bill < 3; ++bill) ASSERT_EQ(mainwin::PrintBill(false, false), PrintOutcome::kPrinted);
    EXPECT_TRUE(platform::CurrentPrinter().IsJobOpen());
    ASSERT_TRUE(platform::CurrentPrinter().EndDoc());
    ASSERT_EQ(PdfFiles().size(), 1);
    EXPECT_EQ(printing_test::PdfPages(NewestPdf()), 3);
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史")), 0);
}

TEST_F(PrintBillTest, CancelledChoicePrintsAndFilesNothing) {
    EXPECT_EQ(PrintWithDialog(2, false), PrintOutcome::kCancelled);
    EXPECT_TRUE(PdfFiles().isEmpty());
    EXPECT_FALSE(platform::CurrentPrinter().IsJobOpen());
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史")), 0);
}

TEST_F(PrintBillTest, AJobThatCannotStartIsToldAndNothingFiled) {
    QFile blocker(pdfDir_.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::SetPdfFolder(blocker.fileName());  // a file where the folder should be
    EXPECT_EQ(mainwin::PrintBill(false, true), PrintOutcome::kFailed);
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史")), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("单据未能打印："))) << messages[0].toStdString();
    EXPECT_GT(messages[0].size(), 8) << "the reason follows";
}

TEST_F(PrintBillTest, PrintButtonFilesTheBillAndMarksTheHistoryStale) {
    mf->MSF.at(2)->Model().SetTag(QStringLiteral("loaded"));
    QTimer::singleShot(0, [] {
        printing::SelPrinter* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(mainwin::TheMF().COM.at(kPrintBill)->isEnabled()) << "no second print meanwhile";
        EXPECT_FALSE(mainwin::TheMF().m_PCom.at(0)->isEnabled());
        EXPECT_FALSE(mainwin::TheMF().m_PCom.at(1)->isEnabled());
        // A print command reaching the window anyway (a direct call) while
        // "选择" waits starts nothing.
        mainwin::TheMF().COM_Click(kPrintBill);
        mainwin::TheMF().COM_Click(kPrintCalibration);
        EXPECT_EQ(OpenDialog(), dialog);
        dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(platform::PdfPrinterName()));
        dialog->Button(0)->click();
    });
    mf->COM_Click(kPrintBill);
    EXPECT_EQ(PdfFiles().size(), 1);
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史")), 1);
    EXPECT_EQ(mf->MSF.at(2)->Model().Tag(), QString());
    EXPECT_TRUE(mf->COM.at(kPrintBill)->isEnabled());
    EXPECT_TRUE(mf->m_PCom.at(0)->isEnabled());
}

TEST_F(PrintBillTest, BatchPrintsEveryRecordInOneJobAndShowsTheRecordAgain) {
    // Five records for the first box; the other two keep what they hold.
    const QString records[5] = {QStringLiteral("甲公司"), QStringLiteral("乙公司"), QStringLiteral("丙公司"),
                                QStringLiteral("丁公司"), QStringLiteral("戊公司")};
    platform::GridModel& grid = mf->MSF.at(1)->Model();
    grid.SetCols(2);
    grid.SetRows(7);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    grid.SetTextMatrix(0, 1, QStringLiteral("1"));
    grid.SetTextMatrix(1, 1, QStringLiteral("单位"));
    for (int r = 0; r < 5; ++r) grid.SetTextMatrix(r + 2, 1, records[r]);
    grid.SetColWidth(1, 900);
    mf->MSF.at(2)->Model().SetTag(QStringLiteral("loaded"));
    batch::ResetBatchNav(grid, mf->BatchNavControls());
    mf->HS->setValue(3);
    ASSERT_EQ(mf->TT.at(1)->Text(), records[2]);

    QTimer::singleShot(0, [] {
        printing::SelPrinter* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(platform::PdfPrinterName()));
        dialog->Copies()->setText(QStringLiteral("2"));
        dialog->Button(0)->click();
    });
    mf->COM_Click(kPrintAllRecords);

    ASSERT_EQ(PdfFiles().size(), 1);
    EXPECT_EQ(printing_test::PdfPages(NewestPdf()), 10);
    const auto words = printing_test::ReadPdfWords(NewestPdf());
    for (int page = 1; page <= 10; ++page) {
        QString first;
        for (const auto& w : words)
            if (w.page == page && std::abs(w.top - 20 * kTpm) < 0.1 * kTpm) first = w.text;
        EXPECT_EQ(first, records[(page - 1) / 2]) << "page " << page;
    }
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史 WHERE Fmt='收据'")), 5);
    EXPECT_EQ(mf->MSF.at(2)->Model().Tag(), QString()) << "the history tab loads again";
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE CID=%1 AND Con='丁公司'").arg(ids_[0])), 1);
    EXPECT_EQ(mf->TT.at(1)->Text(), records[2]) << "the record shown before";
    EXPECT_FALSE(platform::CurrentPrinter().IsJobOpen());
    EXPECT_FALSE(store::ProgressShown());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

TEST_F(PrintBillTest, BatchCancelledShowsNoProgressAndPrintsNothing) {
    QTimer::singleShot(0, [] { OpenDialog()->Button(1)->click(); });
    mainwin::PrintAllRows();
    EXPECT_TRUE(PdfFiles().isEmpty());
    EXPECT_FALSE(store::ProgressShown());
}

const QStringList kRecords = {QStringLiteral("甲公司"), QStringLiteral("乙公司"), QStringLiteral("丙公司"),
                              QStringLiteral("丁公司"), QStringLiteral("戊公司")};

// The history refuses the third row of the third record's bill: the batch
// stops there, that bill printed but none of it filed, the two before it
// filed whole; the job ends with the three bills and the record shown
// before comes back.
TEST_F(PrintBillTest, BatchStopsAtABillTheHistoryRefusesAndKeepsTheBillsBefore) {
    FillBatch(kRecords, 4);
    HistoryRows(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON 历史 "
                               "WHEN (SELECT COUNT(*) FROM 历史 WHERE Fmt=NEW.Fmt AND ID=NEW.ID AND Con='丙公司') = 1 "
                               "AND (SELECT COUNT(*) FROM 历史 WHERE Fmt=NEW.Fmt AND ID=NEW.ID) = 2 "
                               "BEGIN SELECT RAISE(ABORT, 'third row refused'); END"));
    AnswerDialogLater(1);
    mf->COM_Click(kPrintAllRecords);

    EXPECT_EQ(messages, QStringList{QString::fromUtf8(mainwin::NotFiledMessage())});
    ASSERT_EQ(PdfFiles().size(), 1);
    EXPECT_EQ(FirstBoxByPage(), kRecords.mid(0, 3)) << "the refused bill is on paper, the batch stops after it";
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE ID IN (1, 2)")), 6);
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE ID NOT IN (1, 2)")), 0);
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE ID=2 AND CID=%1 AND Con='乙公司'").arg(ids_[0])), 1);
    EXPECT_FALSE(platform::CurrentPrinter().IsJobOpen());
    EXPECT_FALSE(store::ProgressShown());
    EXPECT_EQ(mf->TT.at(1)->Text(), kRecords[3]) << "the record shown before";
    EXPECT_TRUE(mf->COM.at(kPrintAllRecords)->isEnabled());
}

// The print button on a bill the history refuses: printed, and the user
// is told it was not filed.
TEST_F(PrintBillTest, PrintButtonTellsABillPrintedButNotFiled) {
    HistoryRows(QStringLiteral("CREATE TRIGGER refuse_all BEFORE INSERT ON 历史 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    AnswerDialogLater(1);
    mf->COM_Click(kPrintBill);
    EXPECT_EQ(messages, QStringList{QStringLiteral("单据已打印，但未能存入历史记录！")});
    ASSERT_EQ(PdfFiles().size(), 1);
    EXPECT_EQ(printing_test::PdfPages(NewestPdf()), 1);
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史")), 0);
    EXPECT_TRUE(mf->COM.at(kPrintBill)->isEnabled());
}

// A bill wider than any PDF page: the PDF printer keeps its paper and
// the user is told once a job, under the message's own title.
TEST_F(PrintBillTest, RefusedPaperIsToldOncePerJob) {
    QList<QPair<QString, QString>> warnings;
    platform::SetWarningBoxHandler([&](const QString& title, const QString& text) { warnings << qMakePair(title, text); });
    document::Open().SetPageSize(QStringLiteral("6000"), document::Open().PageHeight());
    mf->mSetPaper->setChecked(true);
    FillBatch(kRecords, 1);
    const QPair<QString, QString> told{QStringLiteral("设置错误！"),
                                       QStringLiteral("打印机“%1”不接受6000×148毫米的纸张。").arg(platform::PdfPrinterName())};
    const struct {
        const char* job;
        std::function<void()> run;
        int pages;
    } jobs[] = {
        {"a batch of five bills, two copies each", [&] { AnswerDialogLater(2); mf->COM_Click(kPrintAllRecords); }, 10},
        {"then one bill of three copies", [&] { AnswerDialogLater(3); mf->COM_Click(kPrintBill); }, 3},
    };
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.job);
        warnings.clear();
        const QStringList before = PdfFiles();
        job.run();
        EXPECT_EQ(warnings, (QList<QPair<QString, QString>>{told}));
        QStringList made = PdfFiles();
        for (const QString& file : before) made.removeOne(file);
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(printing_test::PdfPages(pdfDir_.filePath(made[0])), job.pages);
    }
    platform::SetWarningBoxHandler({});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

// The user opens another format while the batch prints (here from the
// warning box of its first bill): the batch stops before its next bill,
// the bill printed is filed under the format it was printed from, and the
// new format's boxes keep what they show.
TEST_F(PrintBillTest, BatchStopsWhenAnotherFormatIsOpened) {
    const QString other = QStringLiteral("付款单");
    WriteFormat(other, {{0, QStringLiteral("收款人"), 1, 30, 20, 60, 8, 12}});
    document::Open().SetPageSize(QStringLiteral("6000"), document::Open().PageHeight());
    mf->mSetPaper->setChecked(true);
    FillBatch(kRecords, 2);
    platform::SetWarningBoxHandler([&](const QString&, const QString&) { mainwin::OpenFmt(QString(other), false); });
    AnswerDialogLater(1);
    mf->COM_Click(kPrintAllRecords);
    platform::SetWarningBoxHandler({});

    EXPECT_EQ(OpenFormat(), other);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("批量打印已停止"))) << messages[0].toStdString();
    ASSERT_EQ(PdfFiles().size(), 1);
    EXPECT_EQ(printing_test::PdfPages(NewestPdf()), 1);
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史 WHERE Fmt='收据'")), 1);
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE Fmt='收据' AND Con='甲公司'")), 1);
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE Fmt<>'收据'")), 0);
    EXPECT_EQ(mf->TT.at(1)->Text(), QString()) << "no record of the old batch over the new format";
    EXPECT_FALSE(platform::CurrentPrinter().IsJobOpen());
    EXPECT_FALSE(store::ProgressShown());
}

// A batch files its bills in one transaction: no event of the user and
// no message box may run while it is open, or a click there (a save, a
// compaction) would write into it or close it. A timer firing at every
// turn of the event loop stands for the user; the history refusing the
// third record's bill brings a message in the middle of the batch.
TEST_F(PrintBillTest, NoEventOrMessageRunsWhileTheBatchFilingIsOpen) {
    const struct {
        const char* batch;
        bool refuseThird;
        QStringList told;
        int filedBills;
    } rows[] = {
        {"five bills printed and filed", false, {}, 5},
        {"the third bill refused by the history", true, {QString::fromUtf8(mainwin::NotFiledMessage())}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.batch);
        HistoryRows(QStringLiteral("DELETE FROM 历史; DROP TRIGGER IF EXISTS refuse_third"));
        if (row.refuseThird)
            HistoryRows(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON 历史 "
                                       "WHEN NEW.Con='丙公司' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        FillBatch(kRecords, 1);
        messages.clear();
        int messagesInTransaction = 0;
        platform::SetMsgBoxHandler([&](const QString& text) {
            messages << text;
            if (store::TransactionOpen()) ++messagesInTransaction;
        });
        int turns = 0, turnsInTransaction = 0;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            ++turns;
            if (store::TransactionOpen()) ++turnsInTransaction;
        });
        user.start(0);
        AnswerDialogLater(1);
        mf->COM_Click(kPrintAllRecords);
        user.stop();

        EXPECT_GT(turns, 0) << "the user's events ran outside the filing";
        EXPECT_EQ(turnsInTransaction, 0);
        EXPECT_EQ(messagesInTransaction, 0);
        EXPECT_EQ(messages, row.told);
        EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史")), row.filedBills);
        EXPECT_FALSE(store::TransactionOpen());
    }
}

// A job that cannot end (the PDF folder on a full disk) hands nothing to
// the printer: no bill of it is filed, the first included, whatever the
// history did meanwhile, and the user reads why the job failed - never
// that a bill was printed.
struct FailedJobCase {
    const char* name;
    bool batch;
    bool historyRefuses;
};
void PrintTo(const FailedJobCase& c, std::ostream* os) { *os << c.name; }

class FailedJobTable : public PrintBillTest, public ::testing::WithParamInterface<FailedJobCase> {};

TEST_P(FailedJobTable, NothingFiledAndTheJobsFailureTold) {
    const FailedJobCase& c = GetParam();
    FullFolder full;
    if (!full.Ready()) GTEST_SKIP() << "no full file system to print onto: " << full.Why().toStdString();
    platform::SetPdfFolder(full.Path());
    if (c.historyRefuses)
        HistoryRows(QStringLiteral("CREATE TRIGGER refuse_all BEFORE INSERT ON 历史 "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    FillBatch(kRecords, 2);
    AnswerDialogLater(1);
    mf->COM_Click(c.batch ? 1 : 0);

    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史")), 0);
    ASSERT_EQ(messages.size(), 1) << messages.join(' ').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("单据未能打印："))) << messages[0].toStdString();
    EXPECT_GT(messages[0].size(), 8) << "the printer's reason follows";
    EXPECT_FALSE(platform::CurrentPrinter().IsJobOpen());
    EXPECT_FALSE(store::ProgressShown());
    EXPECT_FALSE(store::TransactionOpen());
    EXPECT_EQ(mf->TT.at(1)->Text(), kRecords[1]) << "the record shown before";
}

INSTANTIATE_TEST_SUITE_P(FullDisk, FailedJobTable,
                         ::testing::Values(FailedJobCase{"Batch", true, false},
                                           FailedJobCase{"BatchHistoryRefusing", true, true},
                                           FailedJobCase{"OneBill", false, false},
                                           FailedJobCase{"OneBillHistoryRefusing", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// `COM`(36): the printer choice for the calibration, the check figure on
// the printer chosen when the user wants it, and the offset dialog
// whatever the choice; the print commands are held while "选择" waits.
TEST_F(PrintBillTest, CalibrationButtonPrintsTheFigureAndAsksForTheOffsets) {
    const struct {
        bool choose;    // the printer confirmed, or the choice cancelled
        bool wantsFigure;
        int questions;  // "print the figure?" asked
        int pdfs;
    } rows[] = {{true, true, 1, 1}, {true, false, 1, 0}, {false, true, 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.choose << row.wantsFigure);
        int questions = 0;
        platform::SetAskYesNoHandler([&](const QString&) {
            ++questions;
            return row.wantsFigure;
        });
        const QStringList before = PdfFiles();
        bool held = false;
        QTimer::singleShot(0, [&] {
            printing::SelPrinter* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            held = !mf->COM.at(kPrintBill)->isEnabled() && !mf->COM.at(kPrintAllRecords)->isEnabled() &&
                   !mf->COM.at(kPrintCalibration)->isEnabled();
            if (row.choose) dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(platform::PdfPrinterName()));
            dialog->Button(row.choose ? 0 : 1)->click();
        });
        mf->COM_Click(kPrintCalibration);
        platform::SetAskYesNoHandler({});
        EXPECT_TRUE(held);
        EXPECT_EQ(questions, row.questions);
        QStringList made = PdfFiles();
        for (const QString& file : before) made.removeOne(file);
        ASSERT_EQ(made.size(), row.pdfs);
        if (row.pdfs == 1) {
            EXPECT_EQ(printing_test::PdfPages(pdfDir_.filePath(made[0])), 1);
        }
        printing::Margin* margin = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<printing::Margin*>(w); d && d->isVisible()) margin = d;
        ASSERT_NE(margin, nullptr) << "the offsets are asked for in any case";
        EXPECT_EQ(margin->TX()->text(), mf->M_X->text());
        margin->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(mf->COM.at(kPrintCalibration)->isEnabled());
    }
    EXPECT_EQ(HistoryRows(QStringLiteral("SELECT COUNT(*) FROM 历史")), 0);
}

}  // namespace
