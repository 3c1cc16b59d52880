#include "platform/print_job.h"

#include "platform/clock.h"
#include "platform/printer_list.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrintEngine>
#include <QPrinterInfo>

namespace platform {

namespace {

// Points to twips: 20 twips a point.
constexpr double kTwipsPerPoint = 20.0;

// The largest side of a PDF page: 14,400 units of 1/72 inch (200 inches,
// 5080 mm), the limit of the PDF reference's implementation notes
// (Annex C); readers refuse or clip larger pages.
constexpr double kMaxPdfSidePoints = 14400.0;

// Qt's key for the CUPS options of its print engine (a list of name and
// value pairs, read when the job is handed to CUPS); Qt keeps it in a
// private header, at this value since Qt 5.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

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
    }
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    ApplyPageLayout();
}

PrintJob::~PrintJob() {
    if (IsJobOpen()) EndDoc();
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
    return true;
}

void PrintJob::ApplyPageLayout() {
    printer_->setPageSize(pageSize_);
    SetOrientation(orientation_);
}

double PrintJob::Width() const {
    return printer_->pageLayout().fullRectPoints().width() * kTwipsPerPoint;
}

double PrintJob::Height() const {
    return printer_->pageLayout().fullRectPoints().height() * kTwipsPerPoint;
}

// ---- The job -------------------------------------------------------------

// The PDF printer never writes over a file: each job takes a name of its
// own, claimed at once so that a second program printing in the same
// second takes the next one.
bool PrintJob::ReserveOutputFile() {
    const QString folder = PdfFolder();
    const QString stamp = Now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString error;
    for (int n = 1; n <= 1000; ++n) {
        const QString name = n == 1 ? QStringLiteral("Velmora-%1.pdf").arg(stamp)
                                    : QStringLiteral("Velmora-%1-%2.pdf").arg(stamp).arg(n);
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            outputFile_ = file.fileName();
            return true;
        }
        if (!file.exists()) {
            error = file.errorString();
            break;
        }
    }
    return Fail(QStringLiteral("无法在文件夹“%1”中建立PDF文件：%2")
                    .arg(QDir::toNativeSeparators(folder), error));
}

bool PrintJob::OpenJob() {
    QString reason;
    if (!IsPrinterReachable(printerName_, &reason)) return Fail(reason);
    if (IsPdf()) {
        if (!ReserveOutputFile()) return false;
        printer_->setOutputFileName(outputFile_);
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) {
        if (IsPdf()) QFile::remove(outputFile_);
        return Fail(QStringLiteral("打印机“%1”拒绝开始打印作业。").arg(printerName_));
    }
    painter_ = std::move(painter);
    surface_ = std::make_unique<DrawingSurface>(*painter_);
    pageBreakPending_ = false;
    return true;
}

// The surface goes on to the new page (which may lie the other way now)
// with the drawing state of the last one, and with the fonts it measured
// and shaped: a batch draws the same fonts on a thousand pages. The
// current point starts again at the corner.
bool PrintJob::TakePageBreak() {
    pageBreakPending_ = false;
    const bool ok = printer_->newPage();
    surface_->PageBegun();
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

void PrintJob::CloseJob() {
    jobSerial_ = NextJobSerial();
    surface_.reset();
    painter_.reset();
    pageBreakPending_ = false;
    paperRefusalReported_ = false;
}

bool PrintJob::EndDoc() {
    if (!IsJobOpen()) {
        // The empty document: nothing is printed, but a printer that cannot
        // be reached says so, as a real job would.
        paperRefusalReported_ = false;
        QString reason;
        return IsPrinterReachable(printerName_, &reason) || Fail(reason);
    }
    surface_.reset();
    const bool ended = painter_->end();
    CloseJob();
    if (!ended || printer_->printerState() == QPrinter::Error)
        return Fail(QStringLiteral("打印机“%1”未能完成打印作业。").arg(printerName_));
    if (IsPdf() && QFileInfo(outputFile_).size() == 0)
        return Fail(QStringLiteral("PDF文件“%1”没有写成。").arg(QDir::toNativeSeparators(outputFile_)));
    return true;
}

// Asks CUPS to hold the job it is about to receive until the user
// releases it, which nobody does.
void PrintJob::HoldCupsJob() {
    QPrintEngine* engine = printer_->printEngine();
    QStringList options = engine->property(kCupsOptionsKey).toStringList();
    options << QStringLiteral("job-hold-until") << QStringLiteral("indefinite");
    engine->setProperty(kCupsOptionsKey, options);
}

bool PrintJob::AbortDoc() {
    if (!IsJobOpen()) return true;
    surface_.reset();
    const bool aborted = printer_->abort();
    if (!aborted && !IsPdf()) HoldCupsJob();
    painter_->end();
    CloseJob();
    if (IsPdf() && QFile::exists(outputFile_) && !QFile::remove(outputFile_))
        return Fail(QStringLiteral("未打完的PDF文件“%1”无法删除。").arg(QDir::toNativeSeparators(outputFile_)));
    if (!aborted && !IsPdf())
        return Fail(QStringLiteral("打印机“%1”无法取消打印作业，作业已在打印队列中暂停。").arg(printerName_));
    return true;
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
