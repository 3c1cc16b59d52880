#pragma once
// A CUPS daemon of the test's own with the main window open on a format:
// queues added, the printer chosen in "选择" as the clerk does, the window
// "正在打印…" found while its job prints, the questions answered as the
// test says, and what reached the paper read back by pdftotext.
#include "open_format_fixture.h"

#include "store/db_test_support.h"
#include "support/cups_test_daemon.h"
#include "support/raster_judge.h"
#include "support/window_session.h"
#include "support/x_judges.h"

#include "../printing/pdf_judge.h"
#include "automation/auto_fill.h"
#include "automation/box_data_type.h"
#include "boxes/box_kind.h"
#include "history/save_history.h"
#include "mainwin/printing/mf_print_bill.h"
#include "mainwin/printing/mf_waiting_jobs.h"
#include "platform/grid/flex_grid.h"
#include "platform/tell/message_box.h"
#include "platform/printing/print_job.h"
#include "platform/windows/window_owner.h"
#include "platform/printing/printer_list.h"
#include "mainwin/printing/sel_printer.h"
#include "store/format_options.h"
#include "store/print_copies.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>

#include <functional>

namespace cupsprint {

using namespace openfmt;

const QString kFormat = QStringLiteral("收据");
const QString kText = QStringLiteral("北京某某公司");
constexpr double kMargin = 28.06;  // points: 9.9 mm

// Runs the events until the program follows no job waiting in CUPS (each
// completed, cancelled or refused); fails the test after the bound.
inline bool WaitUntilNoJobWaits() {
    return testsupport::WaitFor([] { return mainwin::WaitingJobCount() == 0; },
                                QStringLiteral("CUPS to settle the jobs the program waits on"));
}

inline int HistoryBills() { return dbtest::Shell(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史")).toInt(); }

class CupsPrintTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed";
        QString why;
        if (OwnDaemon() && !daemon_.Start(&why))
            GTEST_SKIP() << "no CUPS daemon of the test's own: " << why.toStdString();
        store::PrintCopies = 1;
        platform::SetAskYesNoHandler([this](const QString& text) {
            questions << text;
            return answer;
        });
    }
    void TearDown() override {
        // No job of this test waits into the next one.
        answer = true;
        mainwin::AskAboutWaitingJobs();
        platform::SetAskYesNoHandler({});
        platform::MakeCurrentPrinter(platform::PdfPrinterName());
        OpenFormatTest::TearDown();
    }

    // A test run as the program another test starts uses that test's
    // daemon: CUPS_SERVER, inherited, points at it.
    virtual bool OwnDaemon() const { return true; }

    void AddQueue(const QString& name, const testsupport::CupsTestPaper& paper = {}) {
        QString error;
        ASSERT_TRUE(daemon_.AddQueue(name, {paper}, &error)) << error.toStdString();
    }
    void OpenBill(const std::vector<BoxRecord>& boxes, const PageRecord& page = {}) {
        WriteFormat(kFormat, boxes, page);
        Start();
        mainwin::OpenFmt(QString(kFormat), true);
        ASSERT_EQ(OpenFormat(), kFormat);
    }
    // The print button, the queue chosen in "选择".
    void PrintOn(const QString& queue) {
        ChooseLater(queue);
        mf->COM_Click(mainwin::kPrintBill);
    }

    // A queue CUPS takes jobs for and then stops them: its file target
    // lies in a folder that does not exist.
    void AddBrokenQueue(const QString& name) {
        AddQueue(name);
        ASSERT_TRUE(daemon_.SetDeviceUri(name, QStringLiteral("file:///no/such/folder/out.prn")));
    }
    // The button `command` of the main window with queue chosen in "选择";
    // whileShown runs once the window of the printing job shows.
    void PrintWatching(int command, const QString& queue, std::function<void(QWidget*)> whileShown) {
        ChooseLater(queue);
        WhenJobWindowShows(std::move(whileShown));
        mf->COM_Click(command);
    }
    static void ChooseLater(const QString& queue) {
        QTimer::singleShot(0, [queue] {
            printing::SelPrinter* dialog = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<printing::SelPrinter*>(w); d && d->isVisible()) dialog = d;
            ASSERT_NE(dialog, nullptr);
            dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(queue));
            ASSERT_EQ(dialog->Combo()->currentText(), queue);
            dialog->Button(0)->click();
        });
    }
    // The window "正在打印…" of a job that has not ended: found by its
    // cancel button, looked for again until it shows.
    static void WhenJobWindowShows(std::function<void(QWidget*)> then) {
        QTimer::singleShot(10, [then] {
            for (QWidget* w : QApplication::topLevelWidgets())
                for (QPushButton* b : w->findChildren<QPushButton*>())
                    if (w->isVisible() && b->window() == w && b->text() == QStringLiteral("取消打印")) return then(w);
            WhenJobWindowShows(then);
        });
    }
    static QPushButton* CancelButton(QWidget* window) {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("取消打印")) return b;
        return nullptr;
    }
    static QString WindowText(QWidget* window) {
        QStringList texts;
        for (QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
        return texts.join(u'\n');
    }
    int LastJob() const { return platform::CurrentPrinter().CupsJobId(); }
    // The bill kText on a queue "slow" that holds each new job, as a
    // printer slow to come to it.
    void OpenBillOnSlowQueue() {
        AddQueue(QStringLiteral("slow"));
        ASSERT_TRUE(daemon_.HoldNewJobs(QStringLiteral("slow")));
        OpenBill({{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12}});
        mf->TT.at(1)->SetText(kText);
    }
    // Prints the bill on "slow" and stops the queue while its job waits:
    // the clerk, asked, lets the job wait there.
    void PrintAndLeaveWaiting() {
        answer = false;
        PrintWatching(0, QStringLiteral("slow"), [this](QWidget*) { EXPECT_TRUE(daemon_.Stop(QStringLiteral("slow"))); });
    }

    // A bill of format with the text box 单位 and the automatic-number
    // box 编号 (its next number NO-0001), cleared after each print, open
    // in the window; gives 编号's box ID.
    qint64 OpenNumberedBill(const QString& format) {
        store::FormatOptions options;
        options.clearAfterPrint = true;
        const std::vector<qint64> ids = WriteFormat(
            format, {{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12}, {0, QStringLiteral("编号"), 1, 30, 40, 60, 8, 12}},
            {210, 148, kScreenWidth, *options.Compose()});
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET Cash=? WHERE ID=?"), {automation::kAutoNumber, ids[1]});
        Remember(format, ids[1], QStringLiteral("NO-0001"));
        mainwin::OpenFmt(QString(format), true);
        return ids[1];
    }
    // pdftotext finds expected among the words of the queue's last job.
    void ExpectOnPaper(const QString& queue, const QString& expected) const {
        QStringList words;
        for (const auto& word : printing_test::ReadPdfWords(daemon_.OutputFile(queue))) words << word.text;
        EXPECT_TRUE(words.contains(expected)) << queue.toStdString() << ": " << words.join(' ').toStdString();
    }

    testsupport::CupsTestDaemon daemon_;
    QStringList questions;
    bool answer = true;
};

}  // namespace cupsprint
