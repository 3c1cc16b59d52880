#pragma once
// `Printer`: the program's printer object. It names one printer of
// PrinterNames() and carries the page set-up (orientation, paper) from job
// to job. A job opens with the first drawing - the first call of Surface()
// - and ends with EndDoc; the next drawing opens a new job (for the PDF
// printer, a new file). NewPage does not start a page at once: the break
// is taken before the next drawing, so the NewPage that closes the last
// bill before EndDoc leaves no blank page.
//
// Positions start at the corner of the printable area (for the PDF
// printer the corner of the paper), at 100 %, in the surface's units.
// Paper and printable area are the queue's own, as CUPS states them, to
// a hundredth of a millimetre; a landscape page's printable area is the
// sheet's turned as CUPS turns the page onto it.
//
// A job for a CUPS queue is drawn into a PDF file of its own (the pages
// are the paper, drawn from the printable area's corner) and handed to
// CUPS by EndDoc, which knows from CUPS whether the queue took it: a
// queue that refuses, or is stopped, is told with CUPS's reason and the
// job counts as not printed. A job that is thrown away never reaches
// the queue.
//
// Every job starts on the printer's own paper (the queue's default media,
// A4 for the PDF printer): a job that sets no paper never inherits the
// form the last bill set.
// Nothing here throws: a step that fails answers false (or null) and
// leaves the reason in LastError().
#include "platform/printing/cups_job_identity.h"
#include "platform/printing/drawing_surface.h"
#include "platform/printing/job_file.h"
#include "platform/printing/pdf_exact_paper.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace platform {

class CupsPrintableArea;

constexpr int kOrientationPortrait = 1;
constexpr int kOrientationLandscape = 2;

class PrintJob {
public:
    explicit PrintJob(const QString& printerName);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    QString DeviceName() const { return printerName_; }
    bool IsPdf() const;

    // 1 portrait, 2 landscape; other values are refused.
    int Orientation() const { return orientation_; }
    bool SetOrientation(int orientation);
    // The paper for the coming pages of this job. A printer that will not take it
    // keeps its paper (the PDF printer refuses a side longer than a PDF
    // page may be); the refusal is reported once per job by the caller
    // (see PaperRefusalReported).
    QPageSize PaperSize() const { return pageSize_; }
    bool SetPaperSize(const QPageSize& size);
    // The paper's width and height in twips, as it lies (orientation
    // applied), as the printer will use it.
    double Width() const;
    double Height() const;

    // The surface of the current page: opens the job when none is open and
    // takes a pending page break. Null when the job cannot start, with the
    // reason in LastError(). The surface keeps scale mode, font, pen and
    // colour from page to page; it stays valid until the next NewPage or
    // EndDoc.
    DrawingSurface* Surface();
    // Ends the current page; the next page starts with the next drawing.
    // Without an open job there is nothing to end.
    bool NewPage();
    // Ends the job. A job with no drawing prints nothing; for the PDF
    // printer no file is left. False, with the reason in LastError(), when
    // the job did not reach the printer: the PDF file could not be written
    // whole (it is removed), CUPS refused the job, or the printer cannot be
    // reached at all (the empty document of the connection test).
    bool EndDoc();
    // The id CUPS gave the last job EndDoc handed over; 0 for none.
    int CupsJobId() const { return cupsJob_.id; }
    // That job as the program knows it again later: its queue, id, the
    // name it was given (one no other job has) and the time CUPS took it.
    const CupsJobIdentity& CupsJob() const { return cupsJob_; }
    // Throws the open job away instead of ending it: a job that failed
    // half way must not put half a bill on the paper. Nothing reaches the
    // queue and the PDF printer leaves no file. False when a file could
    // not be removed; the reason is in LastError().
    bool AbortDoc();
    bool IsJobOpen() const { return painter_ != nullptr; }

    // The file of the PDF printer's last job that ended whole; empty while
    // a job is open and after a job that failed.
    QString OutputFile() const { return outputFile_; }
    QString LastError() const { return lastError_; }

    // Set by a caller that told the user the paper was refused, so that it
    // tells once per job; cleared when a job ends.
    bool PaperRefusalReported() const { return paperRefusalReported_; }
    void SetPaperRefusalReported() { paperRefusalReported_ = true; }

    // The job the next drawing goes into: the open one, or the one it will
    // open. It changes when a job ends and differs from every other
    // printer object's, so that a caller can set up the paper once a job.
    quint64 JobSerial() const { return jobSerial_; }

private:
    bool Fail(const QString& reason);
    bool OpenJob();
    bool ReserveOutputFile();
    bool OpenSpoolFile();
    QPrinter& Drawing();
    void ApplyPageLayout();
    void FollowPageLayout();
    QSizeF PaperMm() const;
    QMarginsF PrintableMarginsMm() const;
    void PlaceOriginOnPrintableCorner();
    void TellSurfaceThePaper();
    bool TakePageBreak();
    bool FinishPdfFile();
    bool HandToCups();
    void CloseJob();

    QString printerName_;
    int orientation_ = kOrientationPortrait;
    QPageSize defaultPaper_{QPageSize::A4};
    QPageSize pageSize_{QPageSize::A4};
    // The printer as CUPS describes it: papers, printable area. For the
    // PDF printer also the drawing device.
    std::unique_ptr<QPrinter> printer_;
    // A CUPS queue's printable area on each paper; none for the PDF printer.
    std::unique_ptr<CupsPrintableArea> printableArea_;
    // The paper of each page of the open job.
    std::vector<PdfPagePaper> pagePapers_;
    // A CUPS job's drawing device while the job is open: a PDF file
    // (spoolFile_) handed to the queue by EndDoc.
    std::unique_ptr<QPrinter> spool_;
    QString spoolFile_;
    JobFile spoolHold_;
    // The PDF printer's file under its temporary name until the job ends
    // whole; it takes the bill's name (Velmora-<stamp>.pdf) only then.
    JobFile pdfPart_;
    QString pdfStamp_;
    CupsJobIdentity cupsJob_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<DrawingSurface> surface_;
    bool pageBreakPending_ = false;
    bool paperRefusalReported_ = false;
    quint64 jobSerial_ = 0;
    QString outputFile_;
    QString lastError_;
};

// The program's current printer: the CUPS default queue at start, or the
// PDF printer when CUPS has no default.
PrintJob& CurrentPrinter();
// Makes the named printer the current one (a job still open on the old
// one is ended first). False when no printer of PrinterNames() has
// exactly that name; the current printer then stays.
bool MakeCurrentPrinter(const QString& name);

}  // namespace platform
