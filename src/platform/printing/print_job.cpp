#include "platform/printing/print_job.h"

#include "platform/geometry/length_units.h"
#include "platform/printing/cups_job_follower.h"
#include "platform/printing/cups_printable_area.h"
#include "platform/printing/cups_queue.h"
#include "platform/printing/pdf_text_layer.h"
#include "platform/printing/printer_list.h"
#include "platform/runtime/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

// The largest side of a PDF page: 14,400 units of 1/72 inch (200 inches,
// 5080 mm), the limit of the PDF reference's implementation notes
// (Annex C); readers refuse or clip larger pages.
constexpr double kMaxPdfSidePoints = 14400.0;

bool FitsPdfPage(const QPageSize& size) {
    const QSizeF points = size.size(QPageSize::Point);
    return points.width() <= kMaxPdfSidePoints && points.height() <= kMaxPdfSidePoints;
}

}  // namespace

namespace {

// Serials are unique across printer objects: a new printer object may
// live where an old one did.
quint64 NextJobSerial() {
    static quint64 last = 0;
    return ++last;
}

}  // namespace

PrintJob::PrintJob(const QString& printerName)
    : printerName_(printerName), jobSerial_(NextJobSerial()) {
    if (IsPdf()) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        // A PDF page has no unprintable margin: positions start at the
        // paper's corner.
        printer_->setFullPage(true);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printerName),
                                              QPrinter::HighResolution);
        printer_->setFullPage(false);
        defaultPaper_ = CupsDefaultPaper(printerName);
        printableArea_ = std::make_unique<CupsPrintableArea>(printerName);
    }
    pageSize_ = defaultPaper_;
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    ApplyPageLayout();
}

// A job still open when its printer goes is thrown away: handing it on
// here would leave its failure untold.
PrintJob::~PrintJob() {
    if (IsJobOpen()) AbortDoc();
}

bool PrintJob::IsPdf() const { return printerName_ == PdfPrinterName(); }

bool PrintJob::Fail(const QString& reason) {
    lastError_ = reason;
    return false;
}

// ---- Page set-up ---------------------------------------------------------

bool PrintJob::SetOrientation(int orientation) {
    if (orientation != kOrientationPortrait && orientation != kOrientationLandscape)
        return Fail(QStringLiteral("不支持的打印方向：%1").arg(orientation));
    orientation_ = orientation;
    printer_->setPageOrientation(orientation == kOrientationLandscape ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
    FollowPageLayout();
    return true;
}

bool PrintJob::SetPaperSize(const QPageSize& size) {
    // QPrinter answers whether the printer took the size; one it does not
    // know may also come back as a different size, which is a refusal too.
    if (!size.isValid() || (IsPdf() && !FitsPdfPage(size)) || !printer_->setPageSize(size) ||
        !printer_->pageLayout().pageSize().isEquivalentTo(size)) {
        printer_->setPageSize(pageSize_);
        return Fail(QStringLiteral("打印机“%1”不接受%2×%3毫米的纸张。")
                        .arg(printerName_)
                        .arg(size.size(QPageSize::Millimeter).width())
                        .arg(size.size(QPageSize::Millimeter).height()));
    }
    pageSize_ = size;
    FollowPageLayout();
    return true;
}

void PrintJob::ApplyPageLayout() {
    printer_->setPageSize(pageSize_);
    SetOrientation(orientation_);
}

// A CUPS job's PDF takes the queue's paper, orientation and printable
// area: its pages are the sheet, and drawing starts at the printable
// area's corner as on the queue itself. A change takes effect on the next
// page.
void PrintJob::FollowPageLayout() {
    if (!spool_) return;
    spool_->setPageLayout(QPageLayout(pageSize_, printer_->pageLayout().orientation(),
                                      PrintableMarginsMm(), QPageLayout::Millimeter, QMarginsF()));
}

// The paper as it lies, in millimetres. Qt keeps a paper's size in points
// as whole points (A4 lies 595 instead of 595.28 points high): the paper
// feed would move a bill 0.1 mm. The papers are given in millimetres.
QSizeF PrintJob::PaperMm() const {
    const QSizeF upright = pageSize_.size(QPageSize::Millimeter);
    return orientation_ == kOrientationLandscape ? upright.transposed() : upright;
}

QMarginsF PrintJob::PrintableMarginsMm() const {
    if (!printableArea_) return {};
    const QMarginsF upright = printableArea_->UprightMarginsMm(pageSize_);
    return orientation_ == kOrientationLandscape ? LandscapeMargins(upright) : upright;
}

double PrintJob::Width() const { return PaperMm().width() * kTwipsPerMm; }

double PrintJob::Height() const { return PaperMm().height() * kTwipsPerMm; }

// Qt lays a PDF page out in whole points and whole device pixels: the
// page's height rounded to a point, the printable corner to a pixel. The
// painter moves by what the rounding took, so that once the page has its
// paper's own size (ExactPaperInPdf, when the job ends) drawing starts on
// the printable corner to a hundredth of a millimetre.
void PrintJob::PlaceOriginOnPrintableCorner() {
    const QPrinter& device = Drawing();
    const double pixelsPerPoint = device.resolution() / kPointsPerInch;
    const QSizeF paper = PaperMm() * kPointsPerMm;
    const QMarginsF corner = PrintableMarginsMm() * kPointsPerMm;
    const QPageLayout qt = device.pageLayout();
    const QRect qtCorner = qt.paintRectPixels(device.resolution());
    const QSize qtPaper = qt.fullRectPoints().size();
    const double dx = corner.left() * pixelsPerPoint - qtCorner.left();
    const double dy =
        (corner.top() + qtPaper.height() - paper.height()) * pixelsPerPoint - qtCorner.top();
    painter_->setTransform(QTransform::fromTranslate(dx, dy));
    pagePapers_.push_back({qtPaper, paper});
}

// ---- The job -------------------------------------------------------------

// The PDF printer's file lives under a temporary name in the PDF folder
// while the job is open: a job killed half way leaves no file a clerk would
// take for a bill. Made at once, so that a folder that takes no file is
// told before anything is drawn.
bool PrintJob::ReserveOutputFile() {
    const QString folder = PdfFolder();
    pdfStamp_ = Now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString reason;
    if (pdfPart_.Create(folder, PdfPartFilePattern(), &reason)) return true;
    return Fail(QStringLiteral("无法在文件夹“%1”中建立PDF文件：%2")
                    .arg(QDir::toNativeSeparators(folder), reason));
}

// Every job is drawn into a temporary PDF first: Qt's PDF engine loses
// the errors of its own file, so the job is delivered (copied to the PDF
// folder, or handed to CUPS) only once it is known to be whole.
bool PrintJob::OpenSpoolFile() {
    QString reason;
    if (!spoolHold_.Create(QDir::tempPath(), SpoolFilePattern(), &reason))
        return Fail(QStringLiteral("无法建立打印作业的临时文件：%1").arg(reason));
    spoolFile_ = spoolHold_.Path();
    if (IsPdf()) {
        printer_->setOutputFileName(spoolFile_);
        return true;
    }
    spool_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    spool_->setOutputFormat(QPrinter::PdfFormat);
    spool_->setOutputFileName(spoolFile_);
    spool_->setFullPage(false);
    FollowPageLayout();
    return true;
}

QPrinter& PrintJob::Drawing() { return spool_ ? *spool_ : *printer_; }

void PrintJob::TellSurfaceThePaper() { surface_->SetPaperTwips(QSizeF(Width(), Height())); }

bool PrintJob::OpenJob() {
    QString reason;
    if (!IsPrinterReachable(printerName_, &reason)) return Fail(reason);
    outputFile_.clear();
    if (IsPdf() && !ReserveOutputFile()) return false;
    auto painter = std::make_unique<QPainter>();
    if (!OpenSpoolFile() || !painter->begin(&Drawing())) {
        const QString failure = spoolFile_.isEmpty()
                                    ? lastError_
                                    : QStringLiteral("打印机“%1”拒绝开始打印作业。").arg(printerName_);
        CloseJob();
        return Fail(failure);
    }
    painter_ = std::move(painter);
    surface_ = std::make_unique<DrawingSurface>(*painter_);
    PlaceOriginOnPrintableCorner();
    TellSurfaceThePaper();
    pageBreakPending_ = false;
    return true;
}

// The surface goes on to the new page (which may lie the other way now)
// with the drawing state of the last one, and with the fonts it measured
// and shaped: a batch draws the same fonts on a thousand pages. The
// current point starts again at the corner.
bool PrintJob::TakePageBreak() {
    pageBreakPending_ = false;
    const bool ok = Drawing().newPage();
    surface_->PageBegun();
    PlaceOriginOnPrintableCorner();
    TellSurfaceThePaper();
    return ok || Fail(QStringLiteral("打印机“%1”无法开始新的一页。").arg(printerName_));
}

DrawingSurface* PrintJob::Surface() {
    if (!IsJobOpen() && !OpenJob()) return nullptr;
    if (pageBreakPending_ && !TakePageBreak()) return nullptr;
    return surface_.get();
}

bool PrintJob::NewPage() {
    if (IsJobOpen()) pageBreakPending_ = true;
    return true;
}

// Whatever became of the job, its temporary files go: the spool file, and
// the PDF printer's file unless it took the bill's name. The next job
// starts on the printer's own paper.
void PrintJob::CloseJob() {
    jobSerial_ = NextJobSerial();
    surface_.reset();
    painter_.reset();
    spool_.reset();
    spoolHold_.Remove();
    pdfPart_.Remove();
    spoolFile_.clear();
    pagePapers_.clear();
    pageBreakPending_ = false;
    paperRefusalReported_ = false;
    pageSize_ = defaultPaper_;
    ApplyPageLayout();
}

namespace {

// Qt's PDF engine ends every file it finished with this mark; a file
// without it was cut short (a full disk).
bool PdfIsWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16) return false;
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}

}  // namespace

// The bill's name is taken only by a file that holds the whole job and is
// on the disk: the first free one of the job's stamp.
bool PrintJob::FinishPdfFile() {
    const QDir folder(PdfFolder());
    QStringList names;
    for (int n = 1; n <= 1000; ++n)
        names << folder.filePath(n == 1 ? QStringLiteral("Velmora-%1.pdf").arg(pdfStamp_)
                                        : QStringLiteral("Velmora-%1-%2.pdf").arg(pdfStamp_).arg(n));
    QString reason;
    if (pdfPart_.CopyWholeFrom(spoolFile_, &reason) && pdfPart_.TakeFirstFreeName(names, &outputFile_, &reason))
        return true;
    pdfPart_.Remove();
    return Fail(QStringLiteral("PDF文件“%1”没有写成：%2").arg(QDir::toNativeSeparators(names.first()), reason));
}

bool PrintJob::HandToCups() {
    QString reason;
    const QString name = NewCupsJobName();
    const int id = SubmitPdfToCups(printerName_, spoolFile_, name, printer_->pageLayout(), &reason);
    if (id > 0) {
        cupsJob_ = {printerName_, id, name, CupsJobFollower::CreationTime(id)};
        return true;
    }
    // A queue removed since the job opened fails the submission with a
    // system error of libcups ("No such file or directory"): say what the
    // clerk can act on.
    if (AskCupsQueue(printerName_).missing) return Fail(QueueGoneMessage(printerName_));
    return Fail(CupsRefusal(printerName_, reason));
}

bool PrintJob::EndDoc() {
    cupsJob_ = {};
    if (!IsJobOpen()) {
        // The empty document: nothing is printed, but a printer that cannot
        // be reached says so, as a real job would.
        paperRefusalReported_ = false;
        QString reason;
        return IsPrinterReachable(printerName_, &reason) || Fail(reason);
    }
    surface_.reset();
    const bool drawn = painter_->end() && Drawing().printerState() != QPrinter::Error &&
                       PdfIsWhole(spoolFile_);
    const bool onPaper = drawn && ExactPaperInPdf(spoolFile_, pagePapers_);
    QString textReason;
    const bool textAsTyped = onPaper && IdeographsInPdfText(spoolFile_, &textReason);
    bool delivered = false;
    if (!onPaper) {
        Fail((drawn ? QStringLiteral("打印机“%1”未能完成打印作业：临时文件“%2”的页面没能改为纸张的尺寸。")
                    : QStringLiteral("打印机“%1”未能完成打印作业：临时文件“%2”没有写成。"))
                 .arg(printerName_, QDir::toNativeSeparators(spoolFile_)));
    } else if (!textAsTyped) {
        Fail(QStringLiteral("打印机“%1”未能完成打印作业：临时文件“%2”的文字层没能改写：%3")
                 .arg(printerName_, QDir::toNativeSeparators(spoolFile_), textReason));
    } else {
        delivered = IsPdf() ? FinishPdfFile() : HandToCups();
    }
    CloseJob();
    return delivered;
}

bool PrintJob::AbortDoc() {
    if (!IsJobOpen()) return true;
    surface_.reset();
    painter_->end();
    const QString part = pdfPart_.Path();
    const bool removed = pdfPart_.Remove();
    CloseJob();
    return removed || Fail(QStringLiteral("未打完的PDF文件“%1”无法删除。").arg(QDir::toNativeSeparators(part)));
}

// ---- The current printer -------------------------------------------------

namespace {

std::unique_ptr<PrintJob>& Current() {
    static std::unique_ptr<PrintJob> current;
    return current;
}

}  // namespace

PrintJob& CurrentPrinter() {
    if (!Current()) {
        const QString cupsDefault = QPrinterInfo::defaultPrinterName();
        Current() = std::make_unique<PrintJob>(cupsDefault.isEmpty() ? PdfPrinterName()
                                                                     : cupsDefault);
    }
    return *Current();
}

bool MakeCurrentPrinter(const QString& name) {
    if (!PrinterNames().contains(name)) return false;
    if (Current() && Current()->DeviceName() == name) return true;
    Current() = std::make_unique<PrintJob>(name);
    return true;
}

}  // namespace platform
