/*
 * Builds the printer list, picks the PDF printer's folder and tests whether a printer can take a
 * job. Names come from a replaceable source or from Qt, while reachability is tested afresh on the
 * PDF folder or through CUPS. The folder override and the source are function-local statics, so
 * setting either affects later calls across the process.
 */
#include "platform/printing/printer_list.h"

#include "platform/files/file_error_text.h"
#include "platform/printing/cups_queue.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cerrno>
#include <unistd.h>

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
    // Removed before being appended, so the PDF name stands once and last even if the source lists
    // it too.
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

// reason must point to a string: failing paths write to it, and success leaves it untouched.
bool IsPrinterReachable(const QString& name, QString* reason) {
    if (name == PdfPrinterName()) {
        const QString folder = PdfFolder();
        // mkpath or isDir can fail without setting errno; clearing it keeps an older error out of
        // the message.
        errno = 0;
        if (QDir().mkpath(folder) && QFileInfo(folder).isDir() &&
            ::access(QFile::encodeName(folder).constData(), W_OK) == 0)
            return true;
        // Saved before the message is built, since those calls may change errno.
        const int error = errno;
        *reason = QStringLiteral("无法在文件夹“%1”中建立PDF文件").arg(QDir::toNativeSeparators(folder)) +
                  (error != 0 ? QStringLiteral("：") + FileErrorText(error) : QString()) + QStringLiteral("。");
        return false;
    }
    if (name.isEmpty()) {
        *reason = QStringLiteral("没有选择打印机。");
        return false;
    }
    // Asked of CUPS itself, not of the listing: a queue removed since the
    // list was filled is gone, and one listed may refuse jobs or be stopped.
    const CupsQueueState state = AskCupsQueue(name);
    if (state.known && state.accepting && !state.stopped) return true;
    if (state.missing)
        *reason = QueueGoneMessage(name);
    else
        *reason = CupsRefusal(name, state.message);
    return false;
}

QString CupsRefusal(const QString& queue, const QString& cupsReason) {
    // The two-argument arg fills both places in one pass, so a "%2" inside a queue name stays
    // literal.
    return QStringLiteral("打印机“%1”不接受打印任务：%2").arg(queue, cupsReason);
}

QString QueueGoneMessage(const QString& queue) { return QStringLiteral("打印机“%1”已不存在。").arg(queue); }

}  // namespace platform
