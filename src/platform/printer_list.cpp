/*
 * Lists the printers on offer, the queues and after them the program's own PDF printer, and tells
 * whether a named one can take a job. The PDF printer is known by its name alone, which sends the
 * check to its folder instead of to CUPS. The folder and the queue source can be replaced for the
 * whole process.
 */
#include "platform/printer_list.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace platform {
namespace {

QString& FolderOverride() {
    static QString folder;
    return folder;
}

PrinterQueueSource& QueueSource() {
    static PrinterQueueSource source;
    return source;
}

QStringList CupsQueueNames() { return QPrinterInfo::availablePrinterNames(); }

}  // namespace

QString PdfPrinterName() { return QStringLiteral("PDF 文件"); }

QStringList PrinterNames() {
    QStringList names = QueueSource() ? QueueSource()() : CupsQueueNames();
    // Removed before it is added, so the name stands once and last: A, PDF, B becomes A, B, PDF.
    names.removeAll(PdfPrinterName());
    names.append(PdfPrinterName());
    return names;
}

QString PdfFolder() {
    if (!FolderOverride().isEmpty()) return FolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Velmora");
}

void SetPdfFolder(const QString& folder) { FolderOverride() = folder; }

void SetPrinterQueueSource(PrinterQueueSource source) { QueueSource() = std::move(source); }

// The reason is written only when the answer is false, and must not be null.
bool IsPrinterReachable(const QString& name, QString* reason) {
    if (name == PdfPrinterName()) {
        const QString folder = PdfFolder();
        // Asking creates the folder if need be; mkpath also succeeds on an existing read-only one,
        // hence the look at isWritable.
        if (QDir().mkpath(folder)) {
            const QFileInfo info(folder);
            if (info.isDir() && info.isWritable()) return true;
        }
        *reason = QStringLiteral("无法在文件夹“%1”中建立PDF文件。").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Asked of CUPS itself, not of the listing: a queue removed since the
    // list was filled is gone.
    if (!name.isEmpty() && CupsQueueNames().contains(name)) return true;
    *reason = name.isEmpty() ? QStringLiteral("没有选择打印机。")
                             : QStringLiteral("打印机“%1”已不存在。").arg(name);
    return false;
}

}  // namespace platform
