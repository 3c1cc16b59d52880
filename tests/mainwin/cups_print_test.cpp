// Printing from the main window on CUPS queues of a daemon of the test's
// own: a queue that takes the bill prints and files it; a queue that
// refuses it (rejecting, stopped) is told with CUPS's reason and nothing
// is filed; and a lengthwise bill on a queue with unprintable margins
// lands at the paper's height less the bill's, read off the raster of
// what the queue was handed.
#include "open_format_fixture.h"

#include "store/db_test_support.h"
#include "support/cups_test_daemon.h"

#include "../printing/pdf_judge.h"
#include "boxes/box_kind.h"
#include "mainwin/printing/mf_print_bill.h"
#include "platform/print_job.h"
#include "platform/printer_list.h"
#include "printing/sel_printer.h"
#include "store/print_copies.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace {

using namespace openfmt;

const QString kFormat = QStringLiteral("收据");
const QString kText = QStringLiteral("北京某某公司");
constexpr double kMargin = 28.06;  // points: 9.9 mm

int HistoryBills() { return dbtest::Shell(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史")).toInt(); }

class CupsPrintTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed";
        QString why;
        if (!daemon_.Start(&why)) GTEST_SKIP() << "no CUPS daemon of the test's own: " << why.toStdString();
        store::PrintCopies = 1;
    }
    void TearDown() override {
        platform::MakeCurrentPrinter(platform::PdfPrinterName());
        OpenFormatTest::TearDown();
    }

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
        QTimer::singleShot(0, [queue] {
            printing::SelPrinter* dialog = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<printing::SelPrinter*>(w); d && d->isVisible()) dialog = d;
            ASSERT_NE(dialog, nullptr);
            dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(queue));
            ASSERT_EQ(dialog->Combo()->currentText(), queue);
            dialog->Button(0)->click();
        });
        mf->COM_Click(0);
    }

    testsupport::CupsTestDaemon daemon_;
};

TEST_F(CupsPrintTest, AcceptingQueuePrintsAndFilesTheBill) {
    AddQueue(QStringLiteral("accepting"));
    OpenBill({{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12}});
    mf->TT.at(1)->SetText(kText);
    PrintOn(QStringLiteral("accepting"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    EXPECT_GT(platform::CurrentPrinter().CupsJobId(), 0);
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

// The centre of the dark run crossing column x (mm) of the page's raster,
// in mm from the page's top; -1 when the column has none.
double DarkRowMm(const QString& pdf, const QString& stem, double xMm) {
    constexpr int kDpi = 600;
    printing_test::RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                                                        QStringLiteral("-singlefile"), pdf, stem});
    // A page at 600 dpi is larger than Qt's default limit for one picture.
    QImageReader::setAllocationLimit(0);
    const QImage page(stem + QStringLiteral(".pgm"));
    if (page.isNull()) return -1;
    const int x = qRound(xMm / 25.4 * kDpi);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        if (qGray(page.pixel(x, y)) < 128) {
            sum += y + 0.5;
            ++count;
        }
    return count ? sum / count / kDpi * 25.4 : -1;
}

// A4 with 9.9 mm unprintable at top and bottom: landscape, the paper is
// 210 mm high. A line stored at 120 mm on a bill 148 mm high moves down by
// 210 − 148 mm from the printable area's corner; taking the printable
// height for the paper's put it 19.8 mm high. CUPS turns a landscape page
// a quarter anticlockwise onto the sheet, so the page's top lies along the
// sheet's left edge, which is printable: the corner is at the page's top.
TEST_F(CupsPrintTest, LengthwiseBillLandsAtPaperHeightLessBillHeight) {
    AddQueue(QStringLiteral("margins"), {QStringLiteral("A4"), 595.28, 841.89, kMargin, kMargin});
    OpenBill({{boxes::kLineBox, QStringLiteral("线条"), 0, 60, 120, 180, 120, 10}}, {210, 148});
    mf->O2.at(1)->setChecked(true);  // "纵向打印"
    PrintOn(QStringLiteral("margins"));
    ASSERT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    ASSERT_EQ(daemon_.WaitForCompletedJobs(QStringLiteral("margins"), 1).size(), 1);
    const QString out = daemon_.OutputFile(QStringLiteral("margins"));
    const QString info = printing_test::RunTool(QStringLiteral("pdfinfo"), {out});
    EXPECT_TRUE(info.contains(QStringLiteral("841.89 x 595.276 pts"))) << info.toStdString() << " landscape A4";
    const double expected = 120 + (210 - 148);
    EXPECT_NEAR(DarkRowMm(out, daemon_.Folder() + QStringLiteral("/page"), 120), expected, 0.1);
}

}  // namespace
