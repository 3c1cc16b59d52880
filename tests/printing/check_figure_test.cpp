// The calibration's check figure through the PDF printer, judged by
// poppler: pdfinfo for the sheet, pdftoppm for where the black square
// lands (its edges at 10 and 20 mm from the sheet's corner, to 0.1 mm).
#include "printing/check_figure.h"

#include "platform/printing/drawing_surface.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "platform/tell/message_box.h"
#include "store/program_globals.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kDpi = 600;
constexpr double kMmPerPixel = 25.4 / kDpi;
constexpr double kToleranceMm = 0.1;

// The black pixels' outer edges in mm from the page corner.
struct Edges {
    double left, top, right, bottom;
};

std::optional<Edges> BlackEdges(const QImage& page, double mmPerPixel) {
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return std::nullopt;
    return Edges{left * mmPerPixel, top * mmPerPixel, (right + 1) * mmPerPixel, (bottom + 1) * mmPerPixel};
}

QString RunTool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page rendered by poppler in grey at dpi; with cropPixels only the
// square of that many pixels at the page's top-left corner.
QImage Render(const QString& pdf, int dpi, int cropPixels) {
    QTemporaryDir out;
    const QString base = out.filePath(QStringLiteral("page"));
    QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile")};
    if (cropPixels > 0)
        args << QStringLiteral("-x") << QStringLiteral("0") << QStringLiteral("-y") << QStringLiteral("0")
             << QStringLiteral("-W") << QString::number(cropPixels) << QStringLiteral("-H")
             << QString::number(cropPixels);
    RunTool(QStringLiteral("pdftoppm"), args << pdf << base);
    return QImage(base + QStringLiteral(".png"));
}

class CheckFigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.filePath(QStringLiteral("Velmora"));
        platform::SetPdfFolder(folder_);
        platform::SetPrinterQueueSource([] { return QStringList(); });
        ASSERT_TRUE(platform::MakeCurrentPrinter(platform::PdfPrinterName()));
        store::SelResult = platform::PdfPrinterName();
        platform::SetMsgBoxHandler([this](const QString& text) { messages_ << text; });
        platform::SetAskYesNoHandler([this](const QString& text) {
            questions_ << text;
            return answer_;
        });
    }
    void TearDown() override {
        platform::SetAskYesNoHandler({});
        platform::SetMsgBoxHandler({});
        platform::SetPrinterQueueSource({});
        platform::SetPdfFolder(QString());
        store::SelResult.clear();
    }

    QStringList Pdfs() const {
        return QDir(folder_).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    QTemporaryDir dir_;
    QString folder_;
    QStringList messages_;
    QStringList questions_;
    bool answer_ = true;
};

const QString kQuestion = QStringLiteral("您是否需要打印校验图形？如果要打印，请在打印机中放好A4纸一张。");

TEST_F(CheckFigureTest, YesPrintsTheSquareAtTenToTwentyMillimetresOnA4Portrait) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    platform::PrintJob& printer = platform::CurrentPrinter();
    // Left over from a bill: the figure goes on A4 portrait all the same.
    printer.SetOrientation(platform::kOrientationLandscape);
    printer.SetPaperSize(QPageSize(QPageSize::A5));

    printing::PrintCheckFigure(printer);

    EXPECT_EQ(questions_, QStringList{kQuestion});
    EXPECT_EQ(platform::LastQuestionTitle(), QStringLiteral("校验图形打印"));
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    ASSERT_EQ(Pdfs().size(), 1);
    const QString pdf = QDir(folder_).filePath(Pdfs().first());

    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const auto size = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 595.28, 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), 841.89, 0.5);
    const auto pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    EXPECT_EQ(pages.captured(1), QStringLiteral("1"));

    // The top-left corner at 600 dpi for the edges; the whole page at
    // 50 dpi to see that nothing else is drawn.
    const QImage corner = Render(pdf, kDpi, 1000);
    ASSERT_FALSE(corner.isNull());
    const std::optional<Edges> square = BlackEdges(corner, kMmPerPixel);
    ASSERT_TRUE(square.has_value());
    EXPECT_NEAR(square->left, 10.0, kToleranceMm);
    EXPECT_NEAR(square->top, 10.0, kToleranceMm);
    EXPECT_NEAR(square->right, 20.0, kToleranceMm);
    EXPECT_NEAR(square->bottom, 20.0, kToleranceMm);
    const double coarseMm = 25.4 / 50;
    const std::optional<Edges> whole = BlackEdges(Render(pdf, 50, 0), coarseMm);
    ASSERT_TRUE(whole.has_value());
    EXPECT_NEAR(whole->left, 10.0, coarseMm);
    EXPECT_NEAR(whole->bottom, 20.0, coarseMm);

    // The printer keeps the figure's set-up for the next job.
    EXPECT_EQ(printer.Orientation(), platform::kOrientationPortrait);
    EXPECT_TRUE(printer.PaperSize().isEquivalentTo(QPageSize(QPageSize::A4)));
}

TEST_F(CheckFigureTest, NothingPrintsWithoutAPrinterOrAYes) {
    const struct {
        const char* chosen;  // `SelResult`
        bool answer;
        int questions;
    } rows[] = {
        {"", true, 0},       // the printer choice was cancelled: not even asked
        {"PDF", false, 1},   // No
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chosen);
        questions_.clear();
        store::SelResult = QString::fromUtf8(row.chosen);
        answer_ = row.answer;
        printing::PrintCheckFigure(platform::CurrentPrinter());
        EXPECT_EQ(questions_.size(), row.questions);
        EXPECT_TRUE(Pdfs().isEmpty());
        EXPECT_TRUE(messages_.isEmpty());
        EXPECT_FALSE(platform::CurrentPrinter().IsJobOpen());
    }
}

TEST_F(CheckFigureTest, AJobThatCannotStartIsToldWithItsReason) {
    // The PDF folder's place is taken by a file: no PDF can be made.
    QFile blocker(folder_);
    ASSERT_TRUE(QDir().mkpath(dir_.path()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    printing::PrintCheckFigure(platform::CurrentPrinter());

    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.first().contains(QDir::toNativeSeparators(folder_))) << messages_.first().toStdString();
    EXPECT_FALSE(platform::CurrentPrinter().IsJobOpen());
}

// The dialog's picture is drawn by the same painter: at 10 pixels to the
// mm the square covers pixels 100 to 199 exactly.
TEST(CheckFigureSheet, ShowsTheSquareWhereThePaperGetsIt) {
    const QImage sheet = printing::CheckFigureSheet(10.0);
    ASSERT_FALSE(sheet.isNull());
    QImage square(sheet.size(), QImage::Format_RGB32);
    square.fill(Qt::white);
    // Only the black of the square: the measuring lines are red, the
    // sheet's edges grey.
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (sheet.pixel(x, y) == qRgb(0, 0, 0)) square.setPixel(x, y, qRgb(0, 0, 0));
    const std::optional<Edges> edges = BlackEdges(square, 1.0);
    ASSERT_TRUE(edges.has_value());
    EXPECT_EQ(edges->left, 100);
    EXPECT_EQ(edges->top, 100);
    EXPECT_EQ(edges->right, 200);
    EXPECT_EQ(edges->bottom, 200);
}

}  // namespace
