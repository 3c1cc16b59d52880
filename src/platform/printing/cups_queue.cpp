#include "platform/printing/cups_queue.h"

#include <QPageSize>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <memory>

namespace platform {
namespace {

constexpr int kPrinterStopped = 5;  // IPP printer-state "stopped"

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;

QString CupsError() { return QString::fromUtf8(cupsLastErrorString()); }

IppPtr GetPrinterAttributes(const QString& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.toUtf8().constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kWanted[] = {"printer-state", "printer-is-accepting-jobs",
                                          "printer-state-message", "printer-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(kWanted)), nullptr, kWanted);
    return IppPtr(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
}

// The reasons CUPS keeps as keywords ("paused"), for a queue that set
// no message of its own.
QString StateReasons(ipp_t* response) {
    ipp_attribute_t* reasons = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD);
    QStringList words;
    for (int i = 0; reasons && i < ippGetCount(reasons); ++i)
        words << QString::fromUtf8(ippGetString(reasons, i, nullptr));
    words.removeAll(QStringLiteral("none"));
    return words.join(QStringLiteral(", "));
}

}  // namespace

CupsQueueState AskCupsQueue(const QString& queue) {
    CupsQueueState state;
    const IppPtr response = GetPrinterAttributes(queue);
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        state.missing = cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
        state.message = CupsError();
        return state;
    }
    state.known = true;
    ipp_t* r = response.get();
    ipp_attribute_t* accepting = ippFindAttribute(r, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    state.accepting = accepting && ippGetBoolean(accepting, 0);
    ipp_attribute_t* printerState = ippFindAttribute(r, "printer-state", IPP_TAG_ENUM);
    state.stopped = printerState && ippGetInteger(printerState, 0) == kPrinterStopped;
    ipp_attribute_t* message = ippFindAttribute(r, "printer-state-message", IPP_TAG_TEXT);
    state.message = message ? QString::fromUtf8(ippGetString(message, 0, nullptr)) : QString();
    if (state.message.isEmpty()) state.message = StateReasons(r);
    return state;
}

QPageSize CupsDefaultPaper(const QString& queue) {
    const QPageSize size = QPrinterInfo::printerInfo(queue).defaultPageSize();
    return size.isValid() ? size : QPageSize(QPageSize::A4);
}

int SubmitPdfToCups(const QString& queue, const QString& pdfFile, const QString& title,
                    const QPageLayout& layout, QString* reason) {
    // The PDF's pages already are the paper, drawn from the printable
    // area's corner: the queue must neither scale nor move them.
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("media", layout.pageSize().key().toUtf8().constData(), count, &options);
    count = cupsAddOption("print-scaling", "none", count, &options);
    // The orientation in IPP's own words, which every filter chain reads
    // alike: a landscape page is turned a quarter anticlockwise onto the
    // sheet. The "landscape" option reached the filters as "false" and
    // each chain then turned the page its own way, half of them upside
    // down.
    count = cupsAddOption("orientation-requested",
                          layout.orientation() == QPageLayout::Landscape ? "4" : "3", count,
                          &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(),
                                   pdfFile.toLocal8Bit().constData(), title.toUtf8().constData(),
                                   count, options);
    cupsFreeOptions(count, options);
    if (job <= 0 && reason) *reason = CupsError();
    return job;
}

}  // namespace platform
