// Printing label sheets onto the PDF printer, offscreen:
//   a label format of 100 x 40 mm: 8 text boxes, a line and a picture box
//   whose column holds each record's QR text; 3,000 records on a 3 x 10
//   sheet of 205 x 290 mm, printed from page 0 by "当 前 页 开 始 打 印"
//   (`CB_Click`(15)): 100 pages, a job (a PDF file) each, the preview
//   moving along page by page;
//   baseline: the simplest loop writing the same pages, a QPdfWriter per
//   page, the texts by drawText, the QR modules by fillRect (the matrices
//   encoded before the clock starts), the line by drawLine, all scaled
//   into the cells;
//   the preview: `DrawLabelSheet` of a full 3 x 10 page, each call timed,
//   and again with a text box's column one no record fills (each record
//   of the page shown in the boxes for what it gives that box).
// Target: at least 500 labels/s, within 2x the baseline's time (medians of
// the rounds), and the preview drawn in under 100 ms at the median, both
// ways.
#include "bench_stats.h"
#include "document/open_format.h"
#include "canvas_fixture.h"
#include "mainwin/batch/batch_navigation.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "mainwin/mf.h"
#include "platform/grid/flex_grid.h"
#include "platform/grid/grid_model.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "platform/runtime/vb_runtime.h"
#include "printing/label_pages.h"
#include "mainwin/printing/sel_printer.h"
#include "store/print_copies.h"
#include "symbols/qr_code.h"
#include "symbols/qr_tables.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using benchstats::Median;
using namespace benchfixture;

const QString kFormat = QStringLiteral("货物标签");
constexpr int kRecords = 3000;
constexpr int kAcross = 3;
constexpr int kDown = 10;
constexpr int kPerPage = kAcross * kDown;
constexpr int kPages = kRecords / kPerPage;
constexpr double kSheetW = 205, kSheetH = 290;
constexpr int kTextBoxes = 8;
constexpr int kWidthMm = 100, kHeightMm = 40;
constexpr qint64 kFirstID = 1001;
constexpr int kRounds = 3;
constexpr int kPreviewSamples = 20;
constexpr double kTargetRate = 500;
constexpr double kTargetRatio = 2;
constexpr double kTargetPreviewMs = 100;

struct Place {
    double x, y, w, h;
};

// Text box k: two columns of four rows on the left; the QR square on the
// right; the line across the foot.
Place TextPlace(int k) { return {3.0 + (k % 2) * 33, 3.0 + (k / 2) * 8, 31, 7}; }
constexpr Place kQrPlace{70, 3, 27, 27};
constexpr Place kLine{3, 36, 97, 36};  // x1, y1, x2, y2

void SetRow(boxes::BoxParamGrid& grid, int row, qint64 id, int kind, const QString& lbl, Place p,
            const QString& size, const QString& cash) {
    using namespace boxes;
    const auto set = [&](int col, const QString& text) { grid.SetTextMatrix(row, col, text); };
    set(kColID, platform::NumText(id));
    set(kColClas, platform::NumText(kind));
    set(kColLBL, lbl);
    set(kColX, platform::NumText(p.x));
    set(kColY, platform::NumText(p.y));
    set(kColW, platform::NumText(p.w));
    set(kColH, platform::NumText(p.h));
    set(kColFName, QString::fromUtf8(kFonts[0]));
    set(kColFSize, size);
    set(kColCash, cash);
}

void FillRows(boxes::BoxParamGrid& grid) {
    using namespace boxes;
    for (int k = 0; k < kTextBoxes; ++k)
        SetRow(grid, grid.AppendNewBoxRow(), kFirstID + k, kTextBox, QStringLiteral("项目%1").arg(k + 1),
               TextPlace(k), QStringLiteral("10.5"), QStringLiteral("0"));
    SetRow(grid, grid.AppendNewBoxRow(), kFirstID + kTextBoxes, kPictureBox, QStringLiteral("条码"), kQrPlace,
           QStringLiteral("9"), QStringLiteral("0"));
    SetRow(grid, grid.AppendNewBoxRow(), kFirstID + kTextBoxes + 1, kLineBox, QStringLiteral("线条"), kLine,
           QStringLiteral("1"), QStringLiteral("1"));
}

QString TextOf(int r, int k) {
    switch (k % 4) {
    case 0: return QStringLiteral("货物%1").arg(r + 1);
    case 1: return QStringLiteral("批号B%1").arg(r * 37 % 99991, 5, 10, QLatin1Char('0'));
    case 2: return QStringLiteral("2026-%1-%2").arg(1 + r % 12, 2, 10, QLatin1Char('0')).arg(1 + r % 28, 2, 10, QLatin1Char('0'));
    default: return QStringLiteral("数量%1件").arg(1 + (r * 13 + k) % 500);
    }
}
QString QrOf(int r) { return QStringLiteral("VLM-LABEL-%1").arg(r + 1, 6, 10, QLatin1Char('0')); }

// Row 0 the box indexes (the line has no column), row 1 the captions, a
// record a row from row 2.
void FillBatch(platform::GridModel& grid) {
    grid.SetCols(1 + kTextBoxes + 1);
    grid.SetRows(2 + kRecords);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    for (int k = 0; k <= kTextBoxes; ++k) {
        const int col = k + 1;
        grid.SetTextMatrix(0, col, platform::NumText(k < kTextBoxes ? k + 1 : boxes::kPictureBox * 1000 + 1));
        grid.SetTextMatrix(1, col, k < kTextBoxes ? QStringLiteral("项目%1").arg(k + 1) : QStringLiteral("条码"));
        grid.SetColWidth(col, 1200);
        for (int r = 0; r < kRecords; ++r)
            grid.SetTextMatrix(r + 2, col, k < kTextBoxes ? TextOf(r, k) : QrOf(r));
    }
}

// The label tab at 3 x 10 on 205 x 290 mm, on page 0.
void SetUpTab(mainwin::MF& mf) {
    mf.TNum.at(0)->setText(QString::number(kAcross));
    mf.TNum.at(1)->setText(QString::number(kDown));
    mf.TNum.at(3)->setText(platform::NumText(kSheetW));
    mf.TNum.at(4)->setText(platform::NumText(kSheetH));
}
void BackToPageZero(mainwin::MF& mf) {
    mf.LabelPages = printing::FirstLabelPage(kRecords, kPerPage);
    mf.HS1->setMinimum(0);
    mf.HS1->setMaximum(int(printing::LabelPageScrollMax(mf.LabelPages)));
    mf.HS1->setEnabled(printing::LabelPageScrollEnabled(mf.LabelPages));
    mf.HS1->setValue(0);
    mf.LabelPages = printing::WithLabelPage(mf.LabelPages, 0);
}

// `CB_Click`(15) with the printer dialog answered at once: the PDF
// printer, one copy. Seconds, or a negative figure when the jobs were not
// one a page.
double PrintSheets(mainwin::MF& mf, const QString& pdfFolder) {
    QDir(pdfFolder).removeRecursively();
    QDir().mkpath(pdfFolder);
    BackToPageZero(mf);
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<printing::SelPrinter*>(w); d && d->isVisible()) {
                d->Combo()->setCurrentIndex(d->Combo()->findText(platform::PdfPrinterName()));
                d->Copies()->setText(QStringLiteral("1"));
                d->Button(0)->click();
                return;
            }
    });
    const double seconds = Seconds([&] { mf.CB_Click(15); });
    const qsizetype jobs = QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
    if (jobs != kPages || mf.LabelPages.page != kPages - 1) {
        std::fprintf(stderr, "%lld jobs of %d pages, ending on page %lld\n", qlonglong(jobs), kPages,
                     qlonglong(mf.LabelPages.page));
        return -1;
    }
    return seconds;
}

// The baseline's QR matrices, made before its clock.
std::vector<symbols::QrSymbol> EncodeAll() {
    symbols::QRCode coder;
    std::vector<symbols::QrSymbol> all;
    for (int r = 0; r < kRecords; ++r) {
        const QByteArray data = QrOf(r).toUtf8();
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(data.constData()), data.size());
        all.push_back(*coder.Encode(bytes, 0, symbols::kQrLevelL, 0).symbol);
    }
    return all;
}

// The same pages by the simplest loop: a QPdfWriter a page, the format's
// places scaled into each cell, one drawText a text, one fillRect a dark
// module, one drawLine.
double Baseline(const QString& folder, const std::vector<symbols::QrSymbol>& qr) {
    const double cw = kSheetW / kAcross, ch = kSheetH / kDown;
    const double sx = cw / kWidthMm, sy = ch / kHeightMm;
    return Seconds([&] {
        for (int page = 0; page < kPages; ++page) {
            QPdfWriter writer(QDir(folder).filePath(QStringLiteral("baseline-%1.pdf").arg(page)));
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            const double dpm = writer.resolution() / 25.4;
            QPainter painter(&writer);
            QFont font(QString::fromUtf8(kFonts[0]));
            font.setPointSizeF(10.5 * sx);
            painter.setFont(font);
            for (int j = 0; j < kPerPage; ++j) {
                const int r = page * kPerPage + j;
                const double x = (j % kAcross) * cw, y = (j / kAcross) * ch;
                for (int k = 0; k < kTextBoxes; ++k) {
                    const Place p = TextPlace(k);
                    painter.drawText(QPointF((x + sx * p.x) * dpm, (y + sy * (p.y + 3)) * dpm), TextOf(r, k));
                }
                const symbols::QrSymbol& s = qr[r];
                const double mw = sx * kQrPlace.w / s.size, mh = sy * kQrPlace.h / s.size;
                for (int my = 0; my < s.size; ++my)
                    for (int mx = 0; mx < s.size; ++mx)
                        if (s.Dark(mx, my))
                            painter.fillRect(QRectF((x + sx * kQrPlace.x + mx * mw) * dpm,
                                                    (y + sy * kQrPlace.y + my * mh) * dpm, mw * dpm, mh * dpm),
                                             Qt::black);
                painter.drawLine(QPointF((x + sx * kLine.x) * dpm, (y + sy * kLine.y) * dpm),
                                 QPointF((x + sx * kLine.w) * dpm, (y + sy * kLine.h) * dpm));
            }
        }
    });
}

// What the last job printed, read back by poppler and zbar: the last
// record's text and QR (true when the tools are missing).
bool LastPageReadsBack(const QString& pdfFolder) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        return true;
    QStringList files = QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    if (files.isEmpty()) return false;
    const QString pdf = QDir(pdfFolder).filePath(files.first());  // the newest
    const auto run = [](const QString& tool, const QStringList& args) {
        QProcess process;
        process.start(tool, args);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    const QString png = QDir(pdfFolder).filePath(QStringLiteral("last"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, png});
    const QString codes = run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png + QStringLiteral(".png")});
    const bool ok = text.contains(QString::number(kRecords)) && codes.contains(QrOf(kRecords - 1));
    if (!ok) std::fprintf(stderr, "the last page reads back as:\n%s\n%s\n", qPrintable(text), qPrintable(codes));
    return ok;
}

// Pixels of the preview that are not white: a drawn sheet has many.
qint64 InkedPixels(const QImage& image) {
    qint64 inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return inked;
}

// `DrawLabelSheet` of page 0, each call in ms.
std::vector<double> PreviewTimes(mainwin::MF& mf) {
    BackToPageZero(mf);
    mf.LayoutLabelPreview();
    std::vector<double> ms;
    for (int i = 0; i < kPreviewSamples; ++i) ms.push_back(1000 * Seconds([&] { mf.DrawLabelSheet(); }));
    return ms;
}

// The same with the last text box's column one no record fills, as an
// import leaves it: each record of the page passes through the bill's
// boxes for what it gives that box, and the bill is given back after.
std::vector<double> GatheringPreviewTimes(mainwin::MF& mf, platform::GridModel& grid) {
    const double width = grid.ColWidth(kTextBoxes);
    grid.SetColWidth(kTextBoxes, 50);
    const std::vector<double> ms = PreviewTimes(mf);
    grid.SetColWidth(kTextBoxes, width);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    BenchStart start("label", argc, argv);
    if (!start.Ready()) return 2;
    const QString pdfFolder = QDir(start.Folder()).filePath(QStringLiteral("pdf"));
    const QString baseFolder = QDir(start.Folder()).filePath(QStringLiteral("baseline"));
    QDir().mkpath(pdfFolder);
    QDir().mkpath(baseFolder);
    platform::SetPdfFolder(pdfFolder);
    if (!platform::MakeCurrentPrinter(platform::PdfPrinterName())) {
        std::fprintf(stderr, "the PDF printer cannot be chosen\n");
        return 2;
    }
    store::PrintCopies = 1;
    document::Open().SetBarcodeStandard(2);  // QR Code

    auto mf = ShownMainWindow(kFormat, kWidthMm, kHeightMm, 12000, 8500);
    FillRows(mf->BoxParamGrid);
    mf->ReloadFormatCtls();
    Settle();
    if (mf->Boxes.BoxCounts(boxes::kTextBox) != kTextBoxes || mf->Boxes.BoxCounts(boxes::kPictureBox) != 1 ||
        mf->Boxes.BoxCounts(boxes::kLineBox) != 1) {
        std::fprintf(stderr, "the boxes were not made\n");
        return 2;
    }
    platform::GridModel& grid = mf->MSF.at(1)->Model();
    FillBatch(grid);
    batch::ResetBatchNav(grid, mf->BatchNavControls());
    SetUpTab(*mf);
    if (printing::LabelRecordCount(mf->R_Num.at(0)->text()) != kRecords) {
        std::fprintf(stderr, "the batch counter shows %s\n", qPrintable(mf->R_Num.at(0)->text()));
        return 2;
    }

    const std::vector<symbols::QrSymbol> qr = EncodeAll();
    std::vector<double> rates, baselines, ratios;
    // LABEL_BENCH_ROUNDS sets fewer or more rounds (1 for a profile).
    const int roundCount = qEnvironmentVariableIsSet("LABEL_BENCH_ROUNDS")
                               ? std::max(1, qEnvironmentVariableIntValue("LABEL_BENCH_ROUNDS"))
                               : kRounds;
    for (int round = 0; round < roundCount; ++round) {
        const double base = Baseline(baseFolder, qr);
        const double run = PrintSheets(*mf, pdfFolder);
        if (run < 0) return 2;
        if (round == 0 && !LastPageReadsBack(pdfFolder)) return 2;
        baselines.push_back(kRecords / base);
        rates.push_back(kRecords / run);
        ratios.push_back(run / base);
        std::printf("round %d: baseline %.0f labels/s; CB_Click(15) %.0f labels/s (%.2fx the baseline's time)\n",
                    round + 1, baselines.back(), rates.back(), ratios.back());
    }
    const std::vector<double> gatheringMs = GatheringPreviewTimes(*mf, grid);
    const std::vector<double> previewMs = PreviewTimes(*mf);
    const qint64 inked = InkedPixels(mf->LabelSheetImage);
    std::printf("preview %d x %d pixels, %lld of them inked\n", mf->LabelSheetImage.width(),
                mf->LabelSheetImage.height(), qlonglong(inked));
    if (inked == 0) {
        std::fprintf(stderr, "the preview drew nothing\n");
        return 2;
    }

    const double rate = Median(rates), ratio = Median(ratios), preview = Median(previewMs),
                 gathering = Median(gatheringMs);
    std::printf("%d records, %d x %d labels a page, %d pages a job each; a label: %d text boxes, a line, a QR; "
                "%d rounds\n",
                kRecords, kAcross, kDown, kPages, kTextBoxes, roundCount);
    std::printf("%-46s %8.0f labels/s (target >= %.0f)\n", "CB_Click(15) to the PDF printer (median)", rate,
                kTargetRate);
    std::printf("%-46s %8.0f labels/s\n", "baseline: QPdfWriter a page, drawText/fillRect", Median(baselines));
    std::printf("CB_Click(15) time / baseline time: %.2f (target <= %.0f)\n", ratio, kTargetRatio);
    std::printf("DrawLabelSheet, a 3 x 10 page: median %.1f ms, max %.1f ms (target median < %.0f ms)\n", preview,
                *std::max_element(previewMs.begin(), previewMs.end()), kTargetPreviewMs);
    std::printf("DrawLabelSheet, the records through the boxes: median %.1f ms, max %.1f ms (target median < %.0f ms)\n",
                gathering, *std::max_element(gatheringMs.begin(), gatheringMs.end()), kTargetPreviewMs);

    mf.reset();
    platform::SetPdfFolder(QString());
    start.RemoveFolder();
    QStringList missed;
    if (rate < kTargetRate) missed << QStringLiteral("%1 labels/s").arg(rate, 0, 'f', 0);
    if (ratio > kTargetRatio) missed << QStringLiteral("%1x the baseline").arg(ratio, 0, 'f', 2);
    if (preview >= kTargetPreviewMs) missed << QStringLiteral("preview %1 ms").arg(preview, 0, 'f', 1);
    if (gathering >= kTargetPreviewMs)
        missed << QStringLiteral("preview through the boxes %1 ms").arg(gathering, 0, 'f', 1);
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.join(QStringLiteral("; ")).toUtf8().constData());
    return 0;
}
