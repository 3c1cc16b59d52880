/*
 * Prints one page of a label sheet, one print job per copy. The counts are read from their texts
 * first, so refused counts open no job. Each copy then sets the orientation, asks the job for its
 * surface, draws the cells, draws the separators over them and ends the job. Cells and lines take
 * the same sheet size, counts and offset shift, which keeps the lines on the cells' edges. A job
 * that fails stops the remaining copies, while a cell that fails does not.
 */
#include "printing/label_sheet_print.h"

#include "platform/grid/grid_model.h"
#include "platform/printing/print_job.h"

#include <exception>
#include <limits>

namespace printing {
namespace {

constexpr qint32 kSeparatorColor = 0xFF22FF;  // magenta, &HBBGGRR
constexpr int kDrawStyleDot = 2;

bool Failed(const QString& reason, QString* error) {
    if (error) *error = reason;
    return false;
}

QSizeF SheetSize(const LabelSheetPaper& paper) { return {paper.widthMm, paper.heightMm}; }

// One copy: opened by asking for its surface (so a page with no label and
// no line still goes out as a job, as the user expects a sheet per copy),
// the cells, the separators, the end of the job. A cell that fails ends
// only the cells; the copy is still finished.
bool PrintLabelCopy(platform::PrintJob& job, const LabelSheetSource& source,
                    const LabelSheetPaper& paper, LabelCounts counts, qint64 page, QString* error) {
    // The orientation goes in before Surface() opens the job, and again for each copy because each
    // is a job of its own.
    SetUpLabelPrinter(job, source.options.landscape);
    platform::DrawingSurface* surface = job.Surface();
    if (!surface) return Failed(job.LastError(), error);
    surface->SetScaleMode(platform::kScaleMillimeters);
    PrintLabelCells(*surface, job.DeviceName(), source, paper, counts, page);
    if (paper.separators) PrintLabelSeparators(*surface, paper, counts);
    if (!job.EndDoc()) return Failed(job.LastError(), error);
    return true;
}

}  // namespace

QPointF LabelPrintShiftMm(const LabelSheetPaper& paper) {
    return {paper.offsetXMm - 10.0, paper.offsetYMm - 10.0};
}

// Across below 1 is taken as 1, as in LabelCellSize, so the font follows the same cell width. A
// 210 mm sheet with 3 across and a 140 mm format gives 70 / 140 = 0.5.
double LabelFontFactor(const LabelSheetPaper& paper, LabelCounts counts, double formatWidthMm) {
    const int across = counts.across < 1 ? 1 : counts.across;
    if (formatWidthMm <= 0.0) return 1.0;
    return (paper.widthMm / across) / formatWidthMm;
}

void SetUpLabelPrinter(platform::PrintJob& job, bool landscape) {
    job.SetOrientation(landscape ? platform::kOrientationLandscape
                                 : platform::kOrientationPortrait);
}

bool PrintLabelCells(platform::DrawingSurface& surface, const QString& printerName,
                     const LabelSheetSource& source, const LabelSheetPaper& paper,
                     LabelCounts counts, qint64 page) {
    // A negative page would start on header rows or before the grid, and a larger one would not
    // survive the cast to int. Neither has labels, so this counts as success.
    if (page < 0 || page > std::numeric_limits<int>::max()) return true;
    const QPointF shift = LabelPrintShiftMm(paper);
    const QSizeF sheet = SheetSize(paper);
    const QSizeF cellSize = LabelCellSize(sheet, counts);
    const double fontFactor = LabelFontFactor(paper, counts, source.format.widthMm);
    // The shift is negated: an offset of 12 mm is a shift of 2, which starts the first cell at -2
    // mm.
    const std::vector<LabelCell> cells =
        LabelPageCells(int(page), counts, source.batch.Rows(), source.batch.FixedRows(), -shift, sheet);
    for (const LabelCell& cell : cells) {
        try {
            PrintLabelCell(surface, printerName, source.format, source.options, source.batch,
                           QRectF(cell.corner, cellSize), cell.gridRow, paper.widthMm, fontFactor);
        } catch (const std::exception&) {
            // Stops here, unlike DrawLabelPage, which goes on to the next cell.
            return false;
        }
        if (!surface.IsActive()) return false;
    }
    return true;
}

void PrintLabelSeparators(platform::DrawingSurface& surface, const LabelSheetPaper& paper,
                          LabelCounts counts) {
    platform::SurfaceStateKeeper keep(surface);
    surface.SetDrawMode(platform::kDrawModeCopyPen);
    // Set again so the lines do not depend on the scale the cells left behind.
    surface.SetScaleMode(platform::kScaleMillimeters);
    surface.SetDrawWidth(1);
    surface.SetDrawStyle(kDrawStyleDot);
    for (const QLineF& line : PaperSeparatorLines(SheetSize(paper), LabelPrintShiftMm(paper), counts))
        surface.Line(line.x1(), line.y1(), line.x2(), line.y2(), kSeparatorColor);
}

bool PrintLabelPage(platform::PrintJob& job, const LabelSheetSource& source,
                    const LabelSheetPaper& paper, qint64 page, int copies, QString* error,
                    std::vector<platform::CupsJobIdentity>* cupsJobs, int* delivered) {
    const std::optional<LabelCounts> counts = LabelSheetCounts(paper.acrossText, paper.downText);
    if (!counts) return true;
    for (int copy = 1; copy <= (copies < 1 ? 1 : copies); ++copy) {
        if (!PrintLabelCopy(job, source, paper, *counts, page, error)) return false;
        // A copy without a positive CUPS id is still counted below, so the list can be shorter
        // than the count. The count is added to, not reset: the caller sets its start.
        if (cupsJobs && job.CupsJobId() > 0) cupsJobs->push_back(job.CupsJob());
        if (delivered) ++*delivered;
    }
    return true;
}

}  // namespace printing
