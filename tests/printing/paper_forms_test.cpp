/*
 * Checks how a bill's size in millimetres becomes the printer's paper, from the choice of a form
 * to the page sizes in the finished PDF. SetPrinterPaper takes a form of the same size if the
 * printer has one, or else adds one under the bill's own form name, and hands back the name it
 * used. The fixture points the PDF printer at a temporary folder and collects message boxes. The
 * added forms, the current printer and the message handler are shared by the whole process, so
 * each test starts from a reset state.
 */
#include "printing/set_printer_paper.h"

#include "platform/pdf_judge.h"
#include "platform/printing/paper_forms.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "platform/tell/message_box.h"
#include "printing/bill_page.h"
#include "support/case_name.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printing;

namespace {

class PaperForms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        platform::SetPdfFolder(dir_.path());
        // A form added by an earlier test would be found by size and change which cases have to
        // add one.
        platform::ClearAddedPaperForms();
        ASSERT_TRUE(platform::MakeCurrentPrinter(platform::PdfPrinterName()));
        // The handler captures this fixture, so TearDown has to remove it before the object is
        // destroyed.
        platform::SetMsgBoxHandler([this](const QString& text) { messages_ << text; });
    }
    void TearDown() override {
        platform::SetMsgBoxHandler({});
        platform::SetPdfFolder(QString());
        platform::ClearAddedPaperForms();
    }

    // Returns one entry for each form bearing the bill's name, so the list's size also reveals a
    // duplicate.
    QStringList AddedFormNames() const {
        QStringList names;
        for (const auto& form : platform::PaperFormsOf(platform::PdfPrinterName()))
            if (form.name == BillPaperFormName()) names << form.name;
        return names;
    }

    QTemporaryDir dir_;
    QStringList messages_;
};

}  // namespace

// 180.0005 mm is 180000.5 thousandths and goes down to 180000, while 180.0015 mm is 180001.5 and
// goes up to 180002.
TEST(ThousandthsOfMm, HalvesGoToEven) {
    EXPECT_EQ(platform::ThousandthsOfMm(210.0004), 210000);
    EXPECT_EQ(platform::ThousandthsOfMm(180.0005), 180000);
    EXPECT_EQ(platform::ThousandthsOfMm(180.0015), 180002);
    EXPECT_EQ(platform::ThousandthsOfMm(99.9996), 100000);
}

struct FormCase {
    double width, height;  // mm, as the bill asks
    QString usedName;      // the form's name that comes back
    bool added;            // whether a form of the bill's size was added
};

class FormChoice : public PaperForms, public ::testing::WithParamInterface<FormCase> {};

// The form name goes in as the bill's and comes back as that of the form used. 210.0004 mm rounds
// to 210000 thousandths and so matches A4, but 297 × 210 does not: width is matched with width,
// and a turned A4 needs a form of its own.
TEST_P(FormChoice, SameSizeFormIsUsedWhateverItsName) {
    const FormCase& c = GetParam();
    QString formName = BillPaperFormName();
    ASSERT_TRUE(SetPrinterPaper(formName, c.width, c.height));
    EXPECT_EQ(formName, c.usedName);
    EXPECT_EQ(AddedFormNames().size(), c.added ? 1 : 0);
    const QSizeF mm = platform::CurrentPrinter().PaperSize().size(QPageSize::Millimeter);
    // The tolerance leaves room for the rounding to thousandths, as with 210.0004 asked for and
    // 210 set.
    EXPECT_NEAR(mm.width(), c.width, 0.001);
    EXPECT_NEAR(mm.height(), c.height, 0.001);
    EXPECT_TRUE(messages_.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FormChoice,
    ::testing::Values(FormCase{210, 297, QStringLiteral("A4"), false},
                      FormCase{210.0004, 297, QStringLiteral("A4"), false},
                      FormCase{148, 210, QStringLiteral("A5"), false},
                      FormCase{180, 50, QStringLiteral("Korvane格式"), true},
                      FormCase{297, 210, QStringLiteral("Korvane格式"), true},
                      FormCase{241.3, 139.7, QStringLiteral("Korvane格式"), true}),
    [](const auto& info) { return testsupport::CaseName(info.param.width, info.param.height); });

TEST_F(PaperForms, SecondBillSizeReplacesTheFormOfThatName) {
    QString formName = BillPaperFormName();
    ASSERT_TRUE(SetPrinterPaper(formName, 180, 50));
    // The name is set afresh because the call before may have replaced it with that of a matching
    // form.
    formName = BillPaperFormName();
    ASSERT_TRUE(SetPrinterPaper(formName, 190, 60));
    QVector<platform::PaperForm> added;
    for (const auto& form : platform::PaperFormsOf(platform::PdfPrinterName()))
        if (form.name == BillPaperFormName()) added << form;
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].width, 190000);
    EXPECT_EQ(added[0].height, 60000);
    // The first size is gone from the list, so asking for it again adds it
    // again at the end.
    QString found;
    // Sizes are given here in thousandths of a millimetre, and −1 means that no form has them.
    EXPECT_EQ(platform::FindPaperForm(platform::PdfPrinterName(), 180000, 50000, &found), -1);
}

TEST_F(PaperForms, BillPaperReachesThePdfPage) {
    QString formName = BillPaperFormName();
    ASSERT_TRUE(SetPrinterPaper(formName, 180, 50));
    platform::PrintJob& printer = platform::CurrentPrinter();
    for (int page = 0; page < 2; ++page) {
        // Asking for the paper again inside the open job must succeed and leave both pages in one
        // file.
        ASSERT_TRUE(SetPrinterPaper(formName, 180, 50));
        platform::DrawingSurface* surface = printer.Surface();
        ASSERT_NE(surface, nullptr) << printer.LastError().toStdString();
        surface->SetCurrentX(567);
        surface->SetCurrentY(567);
        surface->Print(QStringLiteral("Bill"));
        // Also called after the last page, yet the file must have two pages: a new page with
        // nothing drawn on it adds none.
        printer.NewPage();
    }
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError().toStdString();
    EXPECT_EQ(pdfjudge::PageCount(printer.OutputFile()), 2);
    for (int page = 1; page <= 2; ++page) {
        const QSizeF pts = pdfjudge::PageSizePoints(printer.OutputFile(), page);
        EXPECT_NEAR(pts.width(), 180 * pdfjudge::kPointsPerMm, 0.5);
        EXPECT_NEAR(pts.height(), 50 * pdfjudge::kPointsPerMm, 0.5);
    }
}

// A batch sets the bill's paper on its first page only; a bill of another
// size in the same job, and the next job after the paper was changed
// behind the bills' back, get theirs again.
TEST_F(PaperForms, EveryBillOfEveryJobGetsItsPaper) {
    struct Bill {
        double width, height;
        bool endsJob;
    };
    // The first four bills make one job with a change of size in the middle and a change back; the
    // fifth is a job by itself.
    const Bill bills[] = {{180, 50, false}, {180, 50, false}, {190, 60, false},
                          {180, 50, true},  {180, 50, true}};
    platform::PrintJob& printer = platform::CurrentPrinter();
    std::vector<std::pair<QString, QSizeF>> pages;  // file, paper in mm
    std::vector<QSizeF> openJob;  // the job's file has its name only once it ended
    for (const Bill& bill : bills) {
        BillPage page;
        page.widthMm = bill.width;
        page.heightMm = bill.height;
        page.options.setPaper = true;
        QString error;
        ASSERT_TRUE(PrintBillCopies(printer, page, 1, bill.endsJob, &error)) << error.toStdString();
        openJob.emplace_back(bill.width, bill.height);
        if (bill.endsJob) {
            // All pages of the job get the file name that the printer reports once the job has
            // ended.
            for (const QSizeF& mm : openJob) pages.emplace_back(printer.OutputFile(), mm);
            openJob.clear();
            // Changes the paper between jobs. The fifth bill has the same size as the fourth, so
            // printing that relied on the last bill's size would leave it on A4.
            ASSERT_TRUE(printer.SetPaperSize(QPageSize(QPageSize::A4)));
        }
    }
    int page = 0;
    QString file;
    for (const auto& [pdf, mm] : pages) {
        // Page numbers start at 1 again as soon as the file differs from that of the page before.
        page = pdf == file ? page + 1 : 1;
        file = pdf;
        SCOPED_TRACE(QStringLiteral("%1, page %2").arg(pdf).arg(page).toStdString());
        const QSizeF pts = pdfjudge::PageSizePoints(pdf, page);
        EXPECT_NEAR(pts.width(), mm.width() * pdfjudge::kPointsPerMm, 0.5);
        EXPECT_NEAR(pts.height(), mm.height() * pdfjudge::kPointsPerMm, 0.5);
    }
    EXPECT_EQ(pdfjudge::PageCount(pages.front().first), 4);
    EXPECT_TRUE(messages_.isEmpty());
}

// With the printer out of reach the call must return false, and neither add a form to the PDF
// printer nor show a message.
TEST_F(PaperForms, PrinterThatCannotBeReachedChangesNothing) {
    platform::SetPrinterQueueSource([] { return QStringList{QStringLiteral("Velmora-gone")}; });
    ASSERT_TRUE(platform::MakeCurrentPrinter(QStringLiteral("Velmora-gone")));
    QString formName = BillPaperFormName();
    EXPECT_FALSE(SetPrinterPaper(formName, 180, 50));
    EXPECT_TRUE(AddedFormNames().isEmpty());
    EXPECT_TRUE(messages_.isEmpty());
    // TearDown does not touch the queue source, so the test takes back its own; SetUp makes the
    // PDF printer current again for the next one.
    platform::SetPrinterQueueSource({});
}
