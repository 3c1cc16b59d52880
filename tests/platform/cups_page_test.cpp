// The page of a job on a CUPS queue is the queue's own: its paper to the
// hundredth of a millimetre and drawing from the corner of its printable
// area, upright and landscape. Judged by ghostscript's bounding box of
// what was drawn and by poppler's raster of the page the queue was handed.
#include "platform/printing/print_job.h"

#include "platform/pdf_judge.h"
#include "platform/printing/printer_list.h"
#include "support/case_name.h"
#include "support/cups_test_daemon.h"
#include "support/raster_judge.h"
#include "support/wait_bound.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>


using namespace platform;

namespace {

constexpr double kPt = 72.0 / 25.4;  // points per mm

// ghostscript's bounding box of everything drawn on the first page, in
// points from the page's lower left corner.
QRectF InkBox(const QString& pdf) {
    QProcess gs;
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                                    QStringLiteral("-dLastPage=1"), QStringLiteral("-sDEVICE=bbox"), pdf});
    testsupport::WaitEnded(gs, QStringLiteral("gs"));
    const QString out = QString::fromUtf8(gs.readAllStandardError() + gs.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("%%HiResBoundingBox: ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)")).match(out);
    if (!m.hasMatch()) return {};
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

class CupsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"gs", "pdftoppm", "pdfinfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        QString why;
        if (!daemon_.Start(&why)) GTEST_SKIP() << "no CUPS daemon of the test's own: " << why.toStdString();
    }
    testsupport::CupsTestDaemon daemon_;
};

}  // namespace

// A4 with margins in points as a PPD gives them. Drawn: a filled inch
// square at the origin and a bar 0.5 mm high at 50 mm. The page handed to
// CUPS is A4 to a hundredth of a millimetre (Qt made it 595 x 842 points),
// the square's corner lies on the printable corner to 0.01 mm (Qt put it
// 0.12 mm and 0.16 mm short), and the bar lies at 50 mm + the top margin
// to 0.05 mm. Landscape, the printable area is the sheet's turned a
// quarter anticlockwise, as CUPS turns the page: its top margin is the
// sheet's left one, its left margin the sheet's bottom one.
struct QueuePaper {
    const char* name;
    const char* queue;
    int orientation;
    QMarginsF sheetMargins;  // points: left, top, right, bottom
    QMarginsF pageMargins;   // the same as the page lies
};

const QueuePaper kQueuePapers[] = {
    {"TenMmPortrait", "tenmm", kOrientationPortrait, {28.35, 28.35, 28.35, 28.35}, {28.35, 28.35, 28.35, 28.35}},
    {"UnevenPortrait", "uneven", kOrientationPortrait, {14.17, 22.68, 34.02, 42.52}, {14.17, 22.68, 34.02, 42.52}},
    {"UnevenLandscape", "uneven", kOrientationLandscape, {14.17, 22.68, 34.02, 42.52}, {42.52, 14.17, 22.68, 34.02}},
};

class DrawingOnCups : public CupsPageTest, public testing::WithParamInterface<QueuePaper> {};

TEST_P(DrawingOnCups, StartsOnThePrintableCornerOfTheQueuesOwnPaper) {
    const QueuePaper& c = GetParam();
    const QString queue = QString::fromLatin1(c.queue);
    const QMarginsF& m = c.sheetMargins;
    QString error;
    ASSERT_TRUE(daemon_.AddQueue(queue, {{QStringLiteral("A4"), 595.28, 841.89, m.top(), m.bottom(), m.left(), m.right()}}, &error))
        << error.toStdString();
    PrintJob job(queue);
    ASSERT_TRUE(job.SetOrientation(c.orientation));
    DrawingSurface* surface = job.Surface();
    ASSERT_NE(surface, nullptr) << job.LastError().toStdString();
    ASSERT_TRUE(surface->Line(0, 0, 1440, 1440, 0, true, true));
    ASSERT_TRUE(surface->Line(0, 50 * kTwipsPerMm, 100 * kTwipsPerMm, 50.5 * kTwipsPerMm, 0, true, true));
    ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
    ASSERT_EQ(daemon_.WaitForCompletedJobs(queue, 1).size(), 1);
    const QString out = daemon_.OutputFile(queue);

    const QSizeF paper = c.orientation == kOrientationLandscape ? QSizeF(297, 210) : QSizeF(210, 297);
    const QSizeF page = pdfjudge::PageSizePoints(out);
    EXPECT_NEAR(page.width() / kPt, paper.width(), 0.01);
    EXPECT_NEAR(page.height() / kPt, paper.height(), 0.01);
    const QRectF ink = InkBox(out);
    ASSERT_FALSE(ink.isNull());
    EXPECT_NEAR(ink.left() / kPt, c.pageMargins.left() / kPt, 0.01) << "origin x";
    EXPECT_NEAR((page.height() - ink.bottom()) / kPt, c.pageMargins.top() / kPt, 0.01) << "origin y";
    EXPECT_NEAR(testsupport::DarkRowsCentreMm(out, daemon_.Folder() + QStringLiteral("/page"), c.pageMargins.left() / kPt + 60),
                c.pageMargins.top() / kPt + 50.25, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Papers, DrawingOnCups, testing::ValuesIn(kQueuePapers), testsupport::RowName());
