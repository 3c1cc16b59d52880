#include "platform/print_job.h"

#include "platform/clock.h"
#include "platform/printer_list.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

// Points to twips: 20 twips a point.
constexpr double kTwipsPerPoint = 20.0;

}  // namespace

PrintJob::PrintJob(const QString& printerName) : printerName_(printerName) {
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
    if (!size.isValid() || !printer_->setPageSize(size) ||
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

// The new page gets a surface of its own (the page may lie the other way
// now) with the drawing state of the last one; the current point starts
// again at the corner.
bool PrintJob::TakePageBreak() {
    pageBreakPending_ = false;
    const SurfaceState state = surface_->SaveState();
    const qint32 foreColor = surface_->ForeColor();
    surface_.reset();
    const bool ok = printer_->newPage();
    surface_ = std::make_unique<DrawingSurface>(*painter_);
    surface_->RestoreState(state);
    surface_->SetForeColor(foreColor);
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
