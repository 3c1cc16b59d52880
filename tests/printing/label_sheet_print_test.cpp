// A label sheet's page on the PDF printer, judged by poppler: the dotted
// magenta separators where the sheet's cells end (pdftoppm pixels),
// landscape when the labels are arranged across, one job per copy even
// for a page without a label, nothing for counts the paper does not take,
// and a job that cannot start told to the caller.
#include "printing/label_sheet_print.h"

#include "platform/grid/grid_model.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using printing::LabelSheetPaper;

constexpr int kDpi = 150;
constexpr double kMmPerPixel = 25.4 / kDpi;

QString RunTool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QImage Render(const QString& pdf, const QString& workDir) {
    const QString base = workDir + QStringLiteral("/sheet");
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// &HFF22FF on white, softened at its edges by the rendering: red and blue
// high, green clearly below them. Grey and black never pass.
bool IsMagenta(QRgb p) { return qRed(p) > 180 && qBlue(p) > 180 && qGreen(p) < qRed(p) - 60; }

// A drawn line found in the picture: where it lies across its run (mm)
// and how far it runs (mm).
struct FoundLine {
    double at, from, to;
};

QRgb PixelOf(const QImage& page, bool horizontal, int across, int along) {
    return horizontal ? page.pixel(along, across) : page.pixel(across, along);
}

// Runs of rows (horizontal) or columns (vertical) in which at least a
// fifth of the pixels along a line of minLengthMm are magenta; each run of
// neighbours is one line, lying at the run's middle.
std::vector<double> FindLinePlaces(const QImage& page, bool horizontal, double minLengthMm) {
    const int across = horizontal ? page.height() : page.width();
    const int along = horizontal ? page.width() : page.height();
    std::vector<double> places;
    int runStart = -1;
    for (int a = 0; a <= across; ++a) {
        int count = 0;
        if (a < across)
            for (int b = 0; b < along; ++b) count += IsMagenta(PixelOf(page, horizontal, a, b));
        if (count * kMmPerPixel > minLengthMm / 5) {
            if (runStart < 0) runStart = a;
        } else if (runStart >= 0) {
            places.push_back((runStart + a) / 2.0 * kMmPerPixel);
            runStart = -1;
        }
    }
    return places;
}

// How far the line at `place` runs: its first and last magenta pixel
// within a pixel of it, leaving out where the lines of the other
// direction (`crossings`) cross it or pass its end.
FoundLine MeasureLine(const QImage& page, bool horizontal, double place,
                      const std::vector<double>& crossings) {
    const int across = int(std::lround(place / kMmPerPixel));
    const int along = horizontal ? page.width() : page.height();
    const int limit = horizontal ? page.height() : page.width();
    int first = along, last = -1;
    for (int b = 0; b < along; ++b) {
        bool crossed = false;
        for (double c : crossings) crossed = crossed || std::abs(b - c / kMmPerPixel) < 3;
        if (crossed) continue;
        for (int a = std::max(0, across - 2); a <= std::min(limit - 1, across + 2); ++a)
            if (IsMagenta(PixelOf(page, horizontal, a, b))) {
                first = std::min(first, b);
                last = std::max(last, b);
            }
    }
    return {place, first * kMmPerPixel, (last + 1) * kMmPerPixel};
}

class LabelSheetPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed";
        ASSERT_TRUE(dir_.isValid());
        platform::SetPdfFolder(dir_.filePath(QStringLiteral("pdf")));
        platform::SetPrinterQueueSource([] { return QStringList(); });
        ASSERT_TRUE(platform::MakeCurrentPrinter(platform::PdfPrinterName()));
        batch_.SetCols(2);
        batch_.SetFixedRows(1);
        batch_.SetFixedCols(1);
        batch_.SetRows(1 + 5);
    }
    void TearDown() override {
        platform::SetPdfFolder(QString());
        platform::SetPrinterQueueSource({});
    }

    QStringList Pdfs() const {
        return QDir(platform::PdfFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    bool Print(const LabelSheetPaper& paper, int copies, QString* error = nullptr, qint64 page = 0) {
        const printing::LabelSheetSource source{format_, options_, batch_};
        return printing::PrintLabelPage(platform::CurrentPrinter(), source, paper, page, copies, error);
    }
    QString PdfInfo(const QString& file) const {
        return RunTool(QStringLiteral("pdfinfo"), {QDir(platform::PdfFolder()).filePath(file)});
    }

    QTemporaryDir dir_;
    printing::LabelTemplate format_;
    printing::LabelOptions options_;
    platform::GridModel batch_;
};

struct SeparatorCase {
    const char* name;
    const char* across;
    const char* down;
    double widthMm, heightMm;
    double mX, mY;  // print offsets, 10 neutral
    bool landscape;
};

class SeparatorTable : public LabelSheetPrintTest, public ::testing::WithParamInterface<SeparatorCase> {};

// Horizontal lines i × ch − offY from x = 0 to W − 2·offX, vertical ones
// j × cw − offX from y = 0 to H − 2·offY, the bottom and right edges
// included, the top and left not.
TEST_P(SeparatorTable, MagentaWhereTheCellsEnd) {
    const SeparatorCase& c = GetParam();
    options_.landscape = c.landscape;
    LabelSheetPaper paper{QString::fromUtf8(c.across), QString::fromUtf8(c.down), c.widthMm, c.heightMm,
                          true, c.mX, c.mY};
    QString error;
    ASSERT_TRUE(Print(paper, 1, &error)) << error.toStdString();
    ASSERT_EQ(Pdfs().size(), 1);
    const QImage page = Render(QDir(platform::PdfFolder()).filePath(Pdfs().first()), dir_.path());
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width() > page.height(), c.landscape);

    const int across = QString::fromUtf8(c.across).toInt(), down = QString::fromUtf8(c.down).toInt();
    const double offX = c.mX - 10, offY = c.mY - 10;
    const double lengthH = c.widthMm - 2 * offX, lengthV = c.heightMm - 2 * offY;
    const std::vector<double> horizontal = FindLinePlaces(page, true, lengthH);
    const std::vector<double> vertical = FindLinePlaces(page, false, lengthV);
    ASSERT_EQ(int(horizontal.size()), down);
    ASSERT_EQ(int(vertical.size()), across);
    for (int i = 1; i <= down; ++i) {
        SCOPED_TRACE(i);
        const FoundLine line = MeasureLine(page, true, horizontal[i - 1], vertical);
        EXPECT_NEAR(line.at, i * c.heightMm / down - offY, 0.3);
        EXPECT_NEAR(line.from, 0, 0.5);
        EXPECT_NEAR(line.to, lengthH, 0.5);
    }
    for (int j = 1; j <= across; ++j) {
        SCOPED_TRACE(j);
        const FoundLine line = MeasureLine(page, false, vertical[j - 1], horizontal);
        EXPECT_NEAR(line.at, j * c.widthMm / across - offX, 0.3);
        EXPECT_NEAR(line.from, 0, 0.5);
        EXPECT_NEAR(line.to, lengthV, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SeparatorTable,
    ::testing::Values(SeparatorCase{"ThreeByEight", "3", "8", 205, 290, 10, 10, false},
                      SeparatorCase{"OffsetsTwelveEight", "3", "8", 200, 280, 12, 8, false},
                      SeparatorCase{"AcrossTwoDownOne", "2", "1", 200, 100, 10, 10, false},
                      SeparatorCase{"LandscapeRotatedPage", "4", "2", 280, 200, 10, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelSheetPrintTest, NoSeparatorsWhenTheOptionIsOff) {
    ASSERT_TRUE(Print({QStringLiteral("3"), QStringLiteral("8"), 205, 290, false, 10, 10}, 1));
    ASSERT_EQ(Pdfs().size(), 1);
    const QImage page = Render(QDir(platform::PdfFolder()).filePath(Pdfs().first()), dir_.path());
    ASSERT_FALSE(page.isNull());
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            ASSERT_FALSE(IsMagenta(page.pixel(x, y))) << x << "," << y;
}

struct JobsCase {
    const char* name;
    const char* across;
    const char* down;
    int gridRows;  // with one header row
    int copies;
    int jobs;  // PDF files, one page each
};

class JobsTable : public LabelSheetPrintTest, public ::testing::WithParamInterface<JobsCase> {};

// Every copy is a job of its own, also for a page without a label (a grid
// of one row); counts the paper does not take print nothing and are no
// failure.
TEST_P(JobsTable, OneJobPerCopy) {
    const JobsCase& c = GetParam();
    batch_.SetRows(c.gridRows);
    QString error;
    ASSERT_TRUE(Print({QString::fromUtf8(c.across), QString::fromUtf8(c.down), 200, 280, false, 10, 10},
                      c.copies, &error))
        << error.toStdString();
    const QStringList files = Pdfs();
    ASSERT_EQ(files.size(), c.jobs);
    for (const QString& file : files) EXPECT_TRUE(PdfInfo(file).contains(QRegularExpression(QStringLiteral(R"(Pages:\s+1\b)"))));
}

INSTANTIATE_TEST_SUITE_P(
    Copies, JobsTable,
    ::testing::Values(JobsCase{"ThreeCopiesThreeJobs", "2", "4", 6, 3, 3},
                      JobsCase{"GridOfOneRowStillAJob", "2", "4", 1, 2, 2},
                      JobsCase{"CopiesBelowOneAreOne", "2", "4", 6, 0, 1},
                      JobsCase{"DownUpTo200Prints", "1", "150", 6, 1, 1},
                      JobsCase{"AcrossAbove100PrintsNothing", "150", "1", 6, 1, 0},
                      JobsCase{"CountBeyond16BitsPrintsNothing", "40000", "1", 6, 1, 0},
                      JobsCase{"NoNumberPrintsNothing", "abc", "4", 6, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder the PDF printer cannot write into: the first copy cannot start,
// the caller hears why, and no later copy is tried.
TEST_F(LabelSheetPrintTest, JobThatCannotStartIsReported) {
    const QString blocker = dir_.filePath(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    platform::SetPdfFolder(blocker + QStringLiteral("/sub"));
    QString error;
    EXPECT_FALSE(Print({QStringLiteral("2"), QStringLiteral("4"), 200, 280, true, 10, 10}, 3, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(platform::CurrentPrinter().IsJobOpen());
}

}  // namespace
