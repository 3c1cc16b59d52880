// The page's own paper written into a PDF Qt wrote in whole points, judged
// by poppler's pdfinfo; a page whose box is not what the job expects is a
// failure the job tells, never a page silently left on other paper.
#include "platform/printing/pdf_exact_paper.h"

#include "platform/pdf_judge.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// pages A4 pages, as Qt's engine writes them: 595 x 842 whole points.
void WriteA4Pdf(const QString& path, int pages) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        painter.drawLine(0, 0, 100, 100);
    }
}

const QSizeF kA4Exact(595.28, 841.89);

}  // namespace

TEST(PdfExactPaperTest, EveryPageGetsItsPaperOrTheJobFails) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "pdfinfo is not installed";
    const struct {
        const char* what;
        int pages;
        std::vector<PdfPagePaper> papers;
        bool ok;
        QSizeF lastPage;  // as pdfinfo reads it afterwards
    } cases[] = {
        {"each page as Qt wrote it", 2, {{{595, 842}, kA4Exact}, {{595, 842}, kA4Exact}}, true, kA4Exact},
        {"a box other than the whole points expected", 1, {{{612, 792}, {612.1, 791.9}}}, false, {595, 842}},
        {"fewer pages than papers", 1, {{{595, 842}, kA4Exact}, {{595, 842}, kA4Exact}}, false, kA4Exact},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pdf = folder.filePath(QString::fromUtf8(c.what) + QStringLiteral(".pdf"));
        WriteA4Pdf(pdf, c.pages);
        EXPECT_EQ(ExactPaperInPdf(pdf, c.papers), c.ok);
        const QSizeF page = pdfjudge::PageSizePoints(pdf, c.pages);
        EXPECT_NEAR(page.width(), c.lastPage.width(), 0.005);
        EXPECT_NEAR(page.height(), c.lastPage.height(), 0.005);
    }
}
