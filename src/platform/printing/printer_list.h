#pragma once
// `Printers`: the printers the program can print on. They are the CUPS
// queues, in the order CUPS lists them, and after them one printer of our
// own that writes every job to a new PDF file in Documents/Velmora - so a
// machine without any queue can still print, and tests have a printer
// whose output they can read.
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The device name of the PDF printer. It holds characters no CUPS queue
// name may hold (a blank), so it never shadows a queue.
QString PdfPrinterName();

// The device names of every printer: the CUPS queues, then PdfPrinterName.
QStringList PrinterNames();

// Folder the PDF printer writes into: Documents/Velmora unless set.
QString PdfFolder();
// Sets the PDF folder (tests); an empty path gives the default back.
void SetPdfFolder(const QString& folder);

// Where the CUPS queue names come from; an empty function gives CUPS
// back. Tests list a queue that does not exist, as when one is removed
// while the program runs.
using PrinterQueueSource = std::function<QStringList()>;
void SetPrinterQueueSource(PrinterQueueSource source);

// True when a job can be sent to the printer now: a CUPS queue that CUPS
// still knows, that accepts jobs and is not stopped, or the PDF folder made
// and writable. Otherwise false, with the reason in *reason (CUPS's own
// words for a queue that refuses).
bool IsPrinterReachable(const QString& name, QString* reason);

// What the user is told when a queue will not take a job, with CUPS's
// reason.
QString CupsRefusal(const QString& queue, const QString& cupsReason);

// What the user is told when a queue is no longer there.
QString QueueGoneMessage(const QString& queue);

}  // namespace platform
