// A bill printed on CUPS queues of a daemon of the test's own, each kind
// of queue with its own filter chain (the PDF as handed, PostScript,
// PWG raster), read back from what the queue wrote: a portrait and a
// lengthwise bill land at the same place of the sheet on each; and a
// lengthwise bill on its own paper gives the PDF printer and a queue
// the same page.
#include "pdf_judge.h"

#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "platform/pdf_judge.h"
#include "platform/printing/paper_forms.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "platform/runtime/vb_runtime.h"
#include "printing/bill_page.h"
#include "support/cups_test_daemon.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using printing::BillBox;
using printing::BillPage;
using testsupport::CupsTestOutput;

constexpr int kDpi = 600;
constexpr double kPt = 72.0 / 25.4;  // points per mm
constexpr double kA6Width = 297.64, kA6Height = 419.53, kTenMm = 28.35;

// A sheet as it came out, grey, 600 dpi, standing upright.
struct Sheet {
    int width = 0, height = 0;
    std::vector<uchar> grey;
    bool Dark(int x, int y) const { return grey[size_t(y) * width + x] < 128; }
};

Sheet FromImage(const QImage& image) {
    Sheet sheet{image.width(), image.height(), {}};
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        sheet.grey.insert(sheet.grey.end(), grey.constScanLine(y), grey.constScanLine(y) + grey.width());
    return sheet;
}

// A page lying landscape goes onto the sheet a quarter turn anticlockwise,
// as IPP's orientation 4 says: its top along the sheet's left edge.
Sheet Upright(const Sheet& page) {
    if (page.width <= page.height) return page;
    Sheet sheet{page.height, page.width, std::vector<uchar>(page.grey.size())};
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            sheet.grey[size_t(page.width - 1 - x) * sheet.width + y] = page.grey[size_t(y) * page.width + x];
    return sheet;
}

QImage Rendered(const QString& program, const QStringList& args, const QString& pgm) {
    printing_test::RunTool(program, args);
    QImageReader::setAllocationLimit(0);
    return QImage(pgm);
}

quint32 BigEndian(const uchar* p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]; }

// PWG raster read as its format says: a 4-byte sync word "RaS2", a
// 1796-byte page header (width at 372, height at 376, bits per pixel at
// 388, bytes per line at 392, colour space at 400, all big-endian), then
// each line as a repeat count and runs of units, a unit being a pixel or,
// below 8 bits a pixel, a byte (0-127: the next unit n + 1 times;
// 129-255: 257 - n units as they are; 128: blank to the line's end). The
// first page; a pixel is dark where it has ink (colour space 3, black) or
// little light (grey, RGB: the darkest colour).
Sheet ReadPwgRaster(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    constexpr int kHeader = 1796;
    constexpr quint32 kBlack = 3;
    if (data.size() < 4 + kHeader || !data.startsWith("RaS2")) return {};
    const auto* header = reinterpret_cast<const uchar*>(data.constData()) + 4;
    Sheet sheet{int(BigEndian(header + 372)), int(BigEndian(header + 376)), {}};
    const int bits = int(BigEndian(header + 388));
    const int bytesPerLine = int(BigEndian(header + 392));
    const bool ink = BigEndian(header + 400) == kBlack;
    const int unit = std::max(1, bits / 8);
    if (sheet.width <= 0 || sheet.height <= 0 || bytesPerLine < unit || (bits != 1 && bits % 8)) return {};
    const uchar blank = ink ? 0x00 : 0xff;
    const auto* p = header + kHeader;
    const auto* end = reinterpret_cast<const uchar*>(data.constData()) + data.size();
    std::vector<uchar> line;
    for (int y = 0; y < sheet.height && p < end;) {
        const int repeat = *p++ + 1;
        line.clear();
        while (line.size() < size_t(bytesPerLine) && p + unit <= end) {
            const int n = *p++;
            if (n == 128) {
                line.resize(bytesPerLine, blank);
            } else if (n < 128) {
                for (int i = 0; i <= n; ++i) line.insert(line.end(), p, p + unit);
                p += unit;
            } else {
                const int count = (257 - n) * unit;
                line.insert(line.end(), p, p + std::min<qsizetype>(count, end - p));
                p += count;
            }
        }
        line.resize(bytesPerLine, blank);
        std::vector<uchar> grey(sheet.width);
        for (int x = 0; x < sheet.width; ++x) {
            bool dark;
            if (bits == 1)
                dark = ((line[x / 8] >> (7 - x % 8)) & 1) == (ink ? 1 : 0);
            else {
                const uchar* px = line.data() + size_t(x) * unit;
                const uchar value = ink ? *std::max_element(px, px + unit) : *std::min_element(px, px + unit);
                dark = ink ? value >= 128 : value < 128;
            }
            grey[x] = dark ? 0 : 255;
        }
        for (int i = 0; i < repeat && y < sheet.height; ++i, ++y) sheet.grey.insert(sheet.grey.end(), grey.begin(), grey.end());
    }
    sheet.grey.resize(size_t(sheet.width) * sheet.height, 255);
    return sheet;
}

// The queue's output file as a sheet, rendered by a reader of its kind.
Sheet ReadSheet(const QString& out, CupsTestOutput kind, const QString& stem) {
    const QString pgm = stem + QStringLiteral(".pgm");
    switch (kind) {
    case CupsTestOutput::Pdf:
        return Upright(FromImage(Rendered(QStringLiteral("pdftoppm"),
                                          {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                                           QStringLiteral("-singlefile"), out, stem},
                                          pgm)));
    case CupsTestOutput::PostScript:
        return FromImage(Rendered(QStringLiteral("gs"),
                                  {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                                   QStringLiteral("-sDEVICE=pgmraw"), QStringLiteral("-r%1").arg(kDpi),
                                   QStringLiteral("-sOutputFile=") + pgm, out},
                                  pgm));
    case CupsTestOutput::PwgRaster:
        return ReadPwgRaster(out);
    case CupsTestOutput::Words:  // the printer's words, no sheet
        break;
    }
    return {};
}

double ToMm(double pixels) { return pixels / kDpi * 25.4; }

// The centre of the dark run along the line of the sheet at `atMm` from
// its top (across) or from its left (down), in mm; -1 for none.
double DarkCentreMm(const Sheet& sheet, double atMm, bool across) {
    const int at = qRound(atMm / 25.4 * kDpi);
    double sum = 0;
    int count = 0;
    const int length = across ? sheet.width : sheet.height;
    for (int i = 0; i < length; ++i) {
        const bool dark = across ? at < sheet.height && sheet.Dark(i, at) : at < sheet.width && sheet.Dark(at, i);
        if (dark) {
            sum += i + 0.5;
            ++count;
        }
    }
    return count ? ToMm(sum / count) : -1;
}

BillBox Box(int kind, double x, double y, double w, double h, const QString& content = {}) {
    BillBox box;
    box.kind = kind;
    for (int col = 0; col < boxes::kBoxParamCols; ++col) box.cells << QString();
    box.cells[boxes::kColX] = platform::NumText(x);
    box.cells[boxes::kColY] = platform::NumText(y);
    box.cells[boxes::kColW] = platform::NumText(w);
    box.cells[boxes::kColH] = platform::NumText(h);
    box.cells[boxes::kColS] = QStringLiteral("0");
    box.cells[boxes::kColL] = QStringLiteral("0");
    box.cells[boxes::kColFName] = QStringLiteral("Noto Sans CJK SC");
    // A line's pen: 10 pixels of 1/1200 inch, solid.
    box.cells[boxes::kColFSize] = kind == boxes::kLineBox ? QStringLiteral("10") : QStringLiteral("12");
    box.cells[boxes::kColCash] = kind == boxes::kLineBox ? QStringLiteral("1") : QStringLiteral("0");
    box.cells[boxes::kColLBL] = content;
    box.content = content;
    return box;
}

class BillOnQueues : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"gs", "pdftoppm", "pdftotext", "pdfinfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        QString why;
        if (!daemon_.Start(&why)) GTEST_SKIP() << "no CUPS daemon of the test's own: " << why.toStdString();
        ASSERT_TRUE(pdfDir_.isValid());
        platform::SetPdfFolder(pdfDir_.path());
    }
    void TearDown() override {
        platform::MakeCurrentPrinter(platform::PdfPrinterName());
        platform::SetPdfFolder(QString());
        platform::ClearAddedPaperForms();
    }

    // Prints page as one job on the printer, made the current one (the
    // bill's paper is set on the current printer); the file it came out in.
    QString PrintOn(const QString& printer, const BillPage& page) {
        EXPECT_TRUE(platform::MakeCurrentPrinter(printer));
        platform::PrintJob& job = platform::CurrentPrinter();
        QString error;
        EXPECT_TRUE(printing::PrintBillCopies(job, page, 1, true, &error)) << error.toStdString();
        if (job.IsPdf()) return job.OutputFile();
        const int done = ++jobs_[printer];
        EXPECT_EQ(daemon_.WaitForCompletedJobs(printer, done).size(), done);
        return daemon_.OutputFile(printer);
    }

    testsupport::CupsTestDaemon daemon_;
    QTemporaryDir pdfDir_;
    std::map<QString, int> jobs_;
};

}  // namespace

// A6 with 10 mm margins all round, a line stored at 30 mm from the bill's
// top, from 20 to 60 mm. Portrait, it lies across the sheet at 10 + 30 mm.
// Lengthwise (landscape, the 120 x 80 mm bill down by 105 - 80 mm), the
// page turns onto the sheet with its top along the sheet's left edge: the
// line runs down the sheet at 10 + 30 + 25 mm from the left, and its
// middle (page x 10 + 40 mm) lies 148 - 50 mm from the sheet's top. The
// "landscape" option the job used to send put it at the other side of
// the sheet, upside down, on the PostScript and raster queues.
struct QueueKind {
    const char* name;
    CupsTestOutput kind;
};

struct BillSide {
    const char* name;
    bool lengthwise;
    double alongMm;    // where the line is looked for on the sheet
    double expectMm;   // the line's middle across it
};

class BillOnEveryQueue : public BillOnQueues, public testing::WithParamInterface<std::tuple<QueueKind, BillSide>> {};

TEST_P(BillOnEveryQueue, PortraitAndLengthwiseBillsLandAtTheSamePlace) {
    const auto& [q, b] = GetParam();
    BillPage page;
    page.widthMm = 120;
    page.heightMm = 80;
    page.boxes.push_back(Box(boxes::kLineBox, 20, 30, 60, 30));
    const QString queue = QString::fromLatin1(q.name);
    QString error;
    ASSERT_TRUE(daemon_.AddQueue(queue, {{QStringLiteral("A6"), kA6Width, kA6Height, kTenMm, kTenMm, kTenMm, kTenMm}},
                                 &error, q.kind))
        << error.toStdString();
    page.options.feed.lengthwise = b.lengthwise;
    const QString out = PrintOn(queue, page);
    const Sheet sheet = ReadSheet(out, q.kind, daemon_.Folder() + QStringLiteral("/sheet"));
    ASSERT_NEAR(sheet.width, 105 / 25.4 * kDpi, 1) << "an upright A6 sheet";
    ASSERT_NEAR(sheet.height, 148 / 25.4 * kDpi, 1);
    // Portrait the line lies across the sheet: looked for down the
    // column at alongMm; lengthwise it runs down the sheet.
    EXPECT_NEAR(DarkCentreMm(sheet, b.alongMm, b.lengthwise), b.expectMm, 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    KindsOfQueue, BillOnEveryQueue,
    testing::Combine(testing::Values(QueueKind{"pdfout", CupsTestOutput::Pdf},
                                     QueueKind{"postscript", CupsTestOutput::PostScript},
                                     QueueKind{"raster", CupsTestOutput::PwgRaster}),
                     testing::Values(BillSide{"portrait", false, 10 + 40, 10 + 30},
                                     BillSide{"lengthwise", true, 148 - 50, 10 + 30 + 25})),
    [](const testing::TestParamInfo<std::tuple<QueueKind, BillSide>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// "自动设置纸张" with "纵向打印": a 200 x 120 mm bill gets paper 120 mm
// across the printer and 200 mm along the feed, turned landscape: both
// printers give a 200 x 120 mm page with all of the bill on it. The PDF
// printer used to give a 120 x 200 mm page that cut the bill at 120 mm,
// a queue a 200 x 120 mm one.
TEST_F(BillOnQueues, LengthwiseBillOnItsOwnPaperIsTheSamePageOnEveryPrinter) {
    QString error;
    ASSERT_TRUE(daemon_.AddQueue(QStringLiteral("file"), {}, &error)) << error.toStdString();
    BillPage page;
    page.widthMm = 200;
    page.heightMm = 120;
    page.options.setPaper = true;
    page.options.feed.lengthwise = true;
    page.boxes.push_back(Box(boxes::kTextBox, 5, 5, 30, 8, QStringLiteral("左上")));
    page.boxes.push_back(Box(boxes::kTextBox, 170, 105, 25, 8, QStringLiteral("右下")));
    page.boxes.push_back(Box(boxes::kLineBox, 5, 60, 195, 60));
    for (const QString& printer : {platform::PdfPrinterName(), QStringLiteral("file")}) {
        SCOPED_TRACE(printer.toStdString());
        const QString out = PrintOn(printer, page);
        const QSizeF size = pdfjudge::PageSizePoints(out);
        EXPECT_NEAR(size.width() / kPt, 200, 0.01);
        EXPECT_NEAR(size.height() / kPt, 120, 0.01);
        const auto words = printing_test::ReadPdfWords(out);
        ASSERT_EQ(words.size(), 2u);
        for (const auto& word : words) {
            SCOPED_TRACE(word.text.toStdString());
            EXPECT_GE(word.left, 0);
            EXPECT_GE(word.top, 0);
            EXPECT_LE(word.right, 200 * platform::kTwipsPerMm);
            EXPECT_LE(word.bottom, 120 * platform::kTwipsPerMm);
        }
        // The line reaches its end at 195 mm, on the page.
        const Sheet render = FromImage(Rendered(QStringLiteral("pdftoppm"),
                                                {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                                                 QStringLiteral("-singlefile"), out, pdfDir_.filePath(QStringLiteral("render"))},
                                                pdfDir_.filePath(QStringLiteral("render.pgm"))));
        EXPECT_NEAR(DarkCentreMm(render, 190, false), 60, 0.1);
    }
}
