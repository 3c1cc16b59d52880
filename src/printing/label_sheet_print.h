#pragma once
// One page of a label sheet on paper: the page's labels in their cells,
// shifted by the format's print offsets, and the separator lines, each
// copy a print job of its own. Everything arrives as plain data gathered
// once per run; nothing here reads a widget.
#include "platform/printing/cups_job_identity.h"
#include "platform/printing/drawing_surface.h"
#include "printing/label_cell.h"
#include "printing/label_sheet_layout.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace platform {
class PrintJob;
}

namespace printing {

// The label tab's numbers and options as paper reads them.
struct LabelSheetPaper {
    QString acrossText;        // `TNum`(0)
    QString downText;          // `TNum`(1)
    double widthMm = 0.0;      // W, value of `TNum`(3)
    double heightMm = 0.0;     // H, value of `TNum`(4)
    bool separators = false;   // `CK`(6)
    double offsetXMm = 10.0;   // `M_X`, 10 neutral
    double offsetYMm = 10.0;   // `M_Y`
};

// What a label sheet prints from: the template, its options, the batch.
struct LabelSheetSource {
    const LabelTemplate& format;
    const LabelOptions& options;
    const platform::GridModel& batch;
};

// (offX, offY) = (`M_X` − 10, `M_Y` − 10): the sheet's origin on the paper
// is its negation, the same shift as a bill's.
QPointF LabelPrintShiftMm(const LabelSheetPaper& paper);

// The font factor f = (W / across) / `Wid`: the printed cell's width over
// the bill's width; 1 when the format has no width.
double LabelFontFactor(const LabelSheetPaper& paper, LabelCounts counts, double formatWidthMm);

// `SetUpLabelPrinter`: landscape when the labels are arranged across
// (`TagDir`), else portrait. The origin at the printable corner and 100 %
// are the job's own; the paper stays whatever the printer has.
void SetUpLabelPrinter(platform::PrintJob& job, bool landscape);

// `PrintLabelCells`: the filled cells of `page` (from 0), each through
// `PrintLabelCell`, the sheet's origin at (−offX, −offY) mm. A cell that
// fails (its drawing throws or the surface stops taking drawing) ends the
// loop; false then.
bool PrintLabelCells(platform::DrawingSurface& surface, const QString& printerName,
                     const LabelSheetSource& source, const LabelSheetPaper& paper,
                     LabelCounts counts, qint64 page);

// `PrintLabelSeparators`: dotted magenta (&HFF22FF) lines of one pixel in
// mm, bottom and right edges included (PaperSeparatorLines).
void PrintLabelSeparators(platform::DrawingSurface& surface, const LabelSheetPaper& paper,
                          LabelCounts counts);

// `PrintLabelPage`: page `page` (from 0) printed `copies` times (at least
// once), each copy a job ended on its own, with the separators when they
// are asked for. Counts the paper does not take print nothing and answer
// true: there is nothing to tell. Every copy goes out as a job, even one
// with no label on it. False with the reason in error when a job cannot
// start or end: the caller tells the user once and prints no further page.
// cupsJobs, when given, gets the CUPS job of every copy that went out, for
// the caller to follow each to its end; delivered counts the copies that
// went out (a PDF file written, or a job handed to CUPS), those before a
// copy that failed included.
bool PrintLabelPage(platform::PrintJob& job, const LabelSheetSource& source,
                    const LabelSheetPaper& paper, qint64 page, int copies, QString* error,
                    std::vector<platform::CupsJobIdentity>* cupsJobs = nullptr, int* delivered = nullptr);

}  // namespace printing
