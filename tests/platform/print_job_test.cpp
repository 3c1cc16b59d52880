/*
 * Drives PrintJob from the first drawing to EndDoc or AbortDoc and judges the PDF it leaves: the
 * number of pages, the paper, the place of the text and whether there is a file at all. A job
 * opens its page when Surface is asked for, so errors of the folder or the queue show there, as a
 * null surface and a LastError. The PDF folder and the source of queue names are shared by the
 * whole program, so tests that change them set them back. Poppler's tools do the reading.
 */
#include "platform/printing/print_job.h"

#include "platform/pdf_judge.h"
#include "platform/printing/printer_list.h"
#include "support/case_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Gives each test an empty folder of its own, so counting files counts only what that test
// printed.
class PdfPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        SetPdfFolder(dir_.filePath(QStringLiteral("Velmora")));
    }
    void TearDown() override { SetPdfFolder(QString()); }

    // Hidden files are not listed, so a temporary file with a leading dot does not count as a
    // printed bill.
    QStringList PdfFiles() const {
        return QDir(PdfFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir dir_;
};

// One drawing on the job's current page.
bool Draw(PrintJob& job, const QString& text) {
    // The pen is set to one inch (1440 twips) from both edges each time, so two drawings on one
    // page lie over each other; the tests count pages and words, not looks.
    DrawingSurface* surface = job.Surface();
    if (!surface) return false;
    surface->SetCurrentX(1440);
    surface->SetCurrentY(1440);
    return surface->Print(text);
}

}  // namespace

TEST(PrinterList, PdfPrinterComesLastAfterTheQueues) {
    SetPrinterQueueSource([] { return QStringList{QStringLiteral("Office"), QStringLiteral("Lab")}; });
    EXPECT_EQ(PrinterNames(),
              (QStringList{QStringLiteral("Office"), QStringLiteral("Lab"), PdfPrinterName()}));
    // With no source set the list must still end with the PDF printer.
    SetPrinterQueueSource({});
    EXPECT_EQ(PrinterNames().last(), PdfPrinterName());
}

// The sequence of calls, one letter each: D draw, N NewPage, E EndDoc.
struct PageBreakCase {
    const char* calls;
    int pages;  // 0: no file at all
};

class PageBreaks : public PdfPrinterTest, public ::testing::WithParamInterface<PageBreakCase> {};

// Plays the letters of a case against one job, then compares the pages in the file with the pages
// that carry text.
TEST_P(PageBreaks, NewPageTakesItsBreakBeforeTheNextDrawing) {
    PrintJob job(PdfPrinterName());
    for (const char* c = GetParam().calls; *c; ++c) {
        if (*c == 'D') {
            ASSERT_TRUE(Draw(job, QStringLiteral("Velmora"))) << job.LastError().toStdString();
        }
        if (*c == 'N') {
            ASSERT_TRUE(job.NewPage());
        }
        if (*c == 'E') {
            ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
        }
    }
    // With nothing drawn there is no file to measure, so the check ends with the empty folder.
    if (GetParam().pages == 0) {
        EXPECT_TRUE(PdfFiles().isEmpty());
        return;
    }
    ASSERT_EQ(PdfFiles().size(), 1);
    EXPECT_EQ(pdfjudge::PageCount(job.OutputFile()), GetParam().pages);
    // Every page holds its drawing: no blank page anywhere.
    QSet<int> pagesWithText;
    // A set counts a page once however many words it has: DDNNDE has two words on page 1 and one
    // on page 2, which makes 2.
    for (const auto& word : pdfjudge::Words(job.OutputFile())) pagesWithText.insert(word.page);
    EXPECT_EQ(pagesWithText.size(), GetParam().pages);
}

// A break only waits for the next drawing. So DNE stays at one page, the two breaks in DDNNDE make
// one new page, and NE, which never draws, writes no file though EndDoc succeeds.
INSTANTIATE_TEST_SUITE_P(Jobs, PageBreaks,
                         ::testing::Values(PageBreakCase{"DNDNDNE", 3}, PageBreakCase{"DE", 1},
                                           PageBreakCase{"DNE", 1}, PageBreakCase{"DDNNDE", 2},
                                           PageBreakCase{"E", 0}, PageBreakCase{"NE", 0}),
                         [](const auto& info) { return testsupport::CaseName(info.param.calls); });

// One job object prints three times in quick succession, so EndDoc must leave it ready for another
// job, and a file name must not repeat one just used.
TEST_F(PdfPrinterTest, EachJobWritesANewFile) {
    PrintJob job(PdfPrinterName());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Draw(job, QStringLiteral("Job")));
        ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
    }
    EXPECT_EQ(PdfFiles().size(), 3);
    for (const QString& file : PdfFiles()) EXPECT_EQ(pdfjudge::PageCount(PdfFolder() + "/" + file), 1);
}

// The millimetres are the paper before it is turned; the points are width and height after the
// orientation is applied.
struct PaperCase {
    QSizeF mm;
    int orientation;
    QSizeF points;  // as the page lies
};

class PaperOfTheJob : public PdfPrinterTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PaperOfTheJob, PageBoxIsThePaperAsItLies) {
    const PaperCase& c = GetParam();
    PrintJob job(PdfPrinterName());
    // ExactMatch keeps Qt from replacing the size with a standard one that is merely close.
    ASSERT_TRUE(job.SetPaperSize(QPageSize(c.mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch)));
    ASSERT_TRUE(job.SetOrientation(c.orientation));
    // A point is 20 twips, so the allowance of 10 twips is half a point, the same as for the
    // finished page below.
    EXPECT_NEAR(job.Width(), c.points.width() * 20, 10);
    EXPECT_NEAR(job.Height(), c.points.height() * 20, 10);
    ASSERT_TRUE(Draw(job, QStringLiteral("Paper")));
    ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
    const QSizeF pts = pdfjudge::PageSizePoints(job.OutputFile());
    // Qt writes the page box in whole points.
    EXPECT_NEAR(pts.width(), c.points.width(), 0.5);
    EXPECT_NEAR(pts.height(), c.points.height(), 0.5);
}

// A point is 1/72 inch, so 241.3 mm, or 9.5 inches, gives 684. The 180 x 50 sheet is already wider
// than high; landscape turns it upright, to 141.73 x 510.24.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PaperOfTheJob,
    ::testing::Values(PaperCase{{210, 297}, kOrientationPortrait, {595.28, 841.89}},
                      PaperCase{{180, 50}, kOrientationPortrait, {510.24, 141.73}},
                      PaperCase{{180, 50}, kOrientationLandscape, {141.73, 510.24}},
                      PaperCase{{241.3, 139.7}, kOrientationPortrait, {684.0, 396.0}}),
    [](const auto& info) {
        // The orientation belongs in the name because 180 x 50 occurs twice and test names must
        // differ.
        return testsupport::CaseName(info.param.mm.width(), info.param.mm.height(), info.param.orientation);
    });

struct TextAtCase {
    double x, y;  // twips
    QString text;
};

class TextPosition : public PdfPrinterTest, public ::testing::WithParamInterface<TextAtCase> {};

// The origin is the paper's corner and units are twips at 100 %: the text
// cell's top-left lands where it was asked for.
TEST_P(TextPosition, TextCellStartsAtThePen) {
    const TextAtCase& c = GetParam();
    PrintJob job(PdfPrinterName());
    DrawingSurface* surface = job.Surface();
    ASSERT_NE(surface, nullptr) << job.LastError().toStdString();
    surface->SetFontName(QStringLiteral("DejaVu Sans"));
    surface->SetFontSize(12);
    surface->SetCurrentX(c.x);
    surface->SetCurrentY(c.y);
    ASSERT_TRUE(surface->Print(c.text));
    ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
    const auto words = pdfjudge::Words(job.OutputFile());
    // Each text is free of blanks, so pdftotext must report it as a single word with one box.
    ASSERT_EQ(words.size(), 1);
    EXPECT_EQ(words[0].text, c.text);
    // A tenth of a millimetre is about 0.28 points, or under 6 twips.
    constexpr double kTolerance = 0.1 * pdfjudge::kPointsPerMm;
    // Twips divided by 20 are points from the top-left corner: a pen at 1134, 567 is expected at
    // 56.7, 28.35. The pen at 60, 60 lies only 3 points from the edges, where a margin added to
    // the origin would show.
    EXPECT_NEAR(words[0].xMin, c.x / 20.0, kTolerance);
    EXPECT_NEAR(words[0].yMin, c.y / 20.0, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Pens, TextPosition,
                         ::testing::Values(TextAtCase{1134, 567, QStringLiteral("Velmora")},
                                           TextAtCase{60, 60, QStringLiteral("Corner")},
                                           TextAtCase{5669.28, 8503.92, QStringLiteral("Middle")}),
                         [](const auto& info) { return testsupport::CaseName(info.param.text); });

TEST_F(PdfPrinterTest, StateCarriesOverThePageBreak) {
    PrintJob job(PdfPrinterName());
    DrawingSurface* first = job.Surface();
    ASSERT_NE(first, nullptr);
    first->SetScaleMode(kScaleMillimeters);
    first->SetFontSize(17);
    first->SetForeColor(0x0000FF);
    job.NewPage();
    // The surface is asked for again after the break, and scale, font size and colour must be
    // those set on the page before.
    DrawingSurface* second = job.Surface();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ScaleMode(), kScaleMillimeters);
    EXPECT_DOUBLE_EQ(second->FontSize(), 17);
    EXPECT_EQ(second->ForeColor(), 0x0000FF);
    EXPECT_TRUE(job.EndDoc());
}

TEST_F(PdfPrinterTest, UnwritableFolderIsReportedNotPrinted) {
    // A folder below a plain file can never be made, even for root.
    QFile blocker(dir_.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetPdfFolder(blocker.fileName() + QStringLiteral("/Velmora"));

    PrintJob job(PdfPrinterName());
    EXPECT_EQ(job.Surface(), nullptr);
    EXPECT_TRUE(job.LastError().contains(QStringLiteral("blocker"))) << job.LastError().toStdString();
    // EndDoc succeeds when nothing was ever drawn, but here the job failed to open, so it must
    // report failure and keep a reason to show.
    EXPECT_FALSE(job.EndDoc());
    EXPECT_FALSE(job.LastError().isEmpty());
}

// The constructor takes any name; that the queue does not exist comes out only when the first page
// is asked for.
TEST(PrintJobQueue, QueueThatIsGoneIsReportedByName) {
    PrintJob job(QStringLiteral("Velmora-no-such-queue"));
    EXPECT_EQ(job.Surface(), nullptr);
    EXPECT_TRUE(job.LastError().contains(QStringLiteral("Velmora-no-such-queue")));
    EXPECT_FALSE(job.EndDoc());
}

TEST(CurrentPrinter, OnlyListedPrintersBecomeCurrent) {
    SetPrinterQueueSource([] { return QStringList{QStringLiteral("Office")}; });
    // The refused name comes first; the two accepted ones follow, each read back through
    // CurrentPrinter, so a second choice must replace the first.
    EXPECT_FALSE(MakeCurrentPrinter(QStringLiteral("Elsewhere")));
    EXPECT_TRUE(MakeCurrentPrinter(PdfPrinterName()));
    EXPECT_EQ(CurrentPrinter().DeviceName(), PdfPrinterName());
    EXPECT_TRUE(MakeCurrentPrinter(QStringLiteral("Office")));
    EXPECT_EQ(CurrentPrinter().DeviceName(), QStringLiteral("Office"));
    SetPrinterQueueSource({});
}

namespace {

// A job thrown away leaves no file, whatever it held; the printer is free
// for the next job at once; with no job open there is nothing to throw.
TEST_F(PdfPrinterTest, AbortedJobLeavesNoFileAndTheNextJobPrints) {
    const struct {
        const char* what;
        const char* steps;  // D draw, N page break
    } rows[] = {{"nothing open", ""}, {"one page", "D"}, {"a page and a half", "DND"}, {"after a break", "DN"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PrintJob job(PdfPrinterName());
        for (const char* c = row.steps; *c; ++c)
            ASSERT_TRUE(*c == 'D' ? Draw(job, QStringLiteral("半张")) : job.NewPage());
        // The name is taken before the abort, so the check below does not depend on what
        // OutputFile gives afterwards. It may be empty, as no row ends its job.
        const QString file = job.OutputFile();
        // Aborting succeeds with no job open too, as the first row shows.
        EXPECT_TRUE(job.AbortDoc()) << job.LastError().toStdString();
        EXPECT_FALSE(job.IsJobOpen());
        if (!file.isEmpty()) {
            EXPECT_FALSE(QFile::exists(file));
        }
        EXPECT_TRUE(PdfFiles().isEmpty());
        ASSERT_TRUE(Draw(job, QStringLiteral("整张")));
        ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
        ASSERT_EQ(PdfFiles().size(), 1);
        // One page proves that neither the pages nor a waiting break of the aborted job reached
        // the new one.
        EXPECT_EQ(pdfjudge::PageCount(PdfFolder() + "/" + PdfFiles()[0]), 1);
        // The next row expects an empty folder after its own abort, so this row's file has to go.
        QFile::remove(PdfFolder() + "/" + PdfFiles()[0]);
    }
}

// The PDF printer takes any paper a PDF page can be: up to 14,400 points
// (5080 mm) a side; a larger one is refused and the paper stays.
TEST_F(PdfPrinterTest, PaperLargerThanAPdfPageIsRefused) {
    // 5080 mm are 200 inches, or 14,400 points, and are still taken. One millimetre more is
    // refused, and the limit is tried on the width and on the height.
    const struct {
        QSizeF mm;
        bool taken;
    } rows[] = {{{210, 148}, true}, {{5080, 100}, true}, {{100, 5080}, true}, {{5081, 100}, false},
                {{100, 6000}, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mm.width() << "x" << row.mm.height());
        PrintJob job(PdfPrinterName());
        const QPageSize before = job.PaperSize();
        const QPageSize asked(row.mm, QPageSize::Millimeter);
        EXPECT_EQ(job.SetPaperSize(asked), row.taken);
        // isEquivalentTo compares the size and not the name, so a size Qt recognises as a standard
        // one still matches. After a refusal the job must keep the paper it had.
        EXPECT_TRUE(job.PaperSize().isEquivalentTo(row.taken ? asked : before));
        if (!row.taken) {
            EXPECT_FALSE(job.LastError().isEmpty());
        }
    }
}

}  // namespace
