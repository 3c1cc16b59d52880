#include "printing/bill_page.h"

#include "platform/printing/print_job.h"
#include "printing/background_picture.h"
#include "printing/bill_box_draw.h"
#include "printing/ruler_grid.h"
#include "printing/set_printer_paper.h"

#include <exception>

namespace printing {
namespace {

constexpr double kTpm = platform::kTwipsPerMm;

bool JobFailed(const platform::PrintJob& job, QString* error) {
    if (error) *error = job.LastError();
    return false;
}

// The paper form the current printer's job was given last, by the job's
// serial: finding or adding the form asks the printer (CUPS) for its forms
// and whether it is still there, the same answer for every bill of a job.
struct PaperOfJob {
    quint64 jobSerial = 0;
    QSizeF paperMm;
};

bool PaperAlreadySet(const platform::PrintJob& job, QSizeF paperMm) {
    static PaperOfJob last;
    const PaperOfJob now{job.JobSerial(), paperMm};
    const bool same = last.jobSerial == now.jobSerial && last.paperMm == now.paperMm;
    last = now;
    return same;
}

}  // namespace

QSizeF BillPaperMm(const BillPage& page) {
    return page.options.feed.lengthwise ? QSizeF(page.heightMm, page.widthMm)
                                        : QSizeF(page.widthMm, page.heightMm);
}

QPointF PrintShiftMm(const BillPage& page) {
    return {page.offsetXMm - 10.0, page.offsetYMm - 10.0};
}

void SetUpBillPage(platform::PrintJob& job, const BillPage& page) {
    const QSizeF paper = BillPaperMm(page);
    if (page.options.setPaper && !PaperAlreadySet(job, paper)) {
        QString form = BillPaperFormName();
        SetPrinterPaper(form, paper.width(), paper.height());  // a refusal is told there, once a job
    }
    job.SetOrientation(page.options.feed.lengthwise ? platform::kOrientationLandscape
                                                    : platform::kOrientationPortrait);
}

bool PrintPage(platform::DrawingSurface& surface, const BillPage& page,
               const QString& printerName) {
    if (!surface.IsActive()) return false;
    const QPointF shift = PrintShiftMm(page);
    surface.SetScaleMode(platform::kScaleTwips);
    if (page.options.background)
        PrintBackground(surface, page.background, shift.x(), shift.y(), page.widthMm,
                        page.heightMm, page.options.feed);
    const BoxDrawContext context{surface,
                                 page,
                                 printerName,
                                 shift * kTpm,
                                 QSizeF(page.widthMm * kTpm, page.heightMm * kTpm),
                                 PrinterSizeTwips(surface)};
    for (const BillBox& box : page.boxes) {
        // A row holding something that is no number leaves its box out;
        // the rest of the bill still prints.
        try {
            DrawBillBox(context, box);
        } catch (const std::exception&) {
        }
    }
    return surface.IsActive();
}

bool PrintBillCopies(platform::PrintJob& job, const BillPage& page, int copies, bool endJob,
                     QString* error) {
    for (int copy = 1; copy <= copies; ++copy) {
        SetUpBillPage(job, page);
        platform::DrawingSurface* surface = job.Surface();
        if (!surface) return JobFailed(job, error);
        if (!PrintPage(*surface, page, job.DeviceName())) {
            if (error) *error = surface->LastError();
            return false;
        }
        if (page.options.rulers) PrintRulerGrid(*surface);
        if (copy < copies && !job.NewPage()) return JobFailed(job, error);
    }
    if (endJob ? !job.EndDoc() : !job.NewPage()) return JobFailed(job, error);
    return true;
}

}  // namespace printing
