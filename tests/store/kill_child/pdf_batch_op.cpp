// "pdfbatch": a batch of fifty bills printed to the PDF printer as one job,
// each bill a page naming its run and its place in the batch.
#include "kill_ops.h"

#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include <QtGlobal>

namespace killchild {

void PrintPdfBatchOnce(qint64 iteration) {
    constexpr int kBills = 50;
    platform::SetPdfFolder(KillPdfFolder());
    platform::PrintJob job(platform::PdfPrinterName());
    for (int bill = 0; bill < kBills; ++bill) {
        platform::DrawingSurface* surface = job.Surface();
        if (surface == nullptr) qFatal("the job did not open: %s", qPrintable(job.LastError()));
        for (int line = 0; line < 20; ++line) {
            surface->SetCurrentX(1440);
            surface->SetCurrentY(1440 + line * 400);
            surface->Print(QStringLiteral("批%1 单%2 行%3").arg(iteration).arg(bill + 1).arg(line));
        }
        job.NewPage();
    }
    if (!job.EndDoc()) qFatal("the job did not end: %s", qPrintable(job.LastError()));
}

}  // namespace killchild
