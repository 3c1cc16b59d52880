#pragma once
// Where a CUPS queue prints on a paper: the unprintable margins of the
// paper standing upright, as the queue's PPD states them (*ImageableArea
// within *PaperDimension for its own sizes, *HWMargins for a size of the
// job's own), in points with their fractions. Qt's printer takes them
// from whole-point paper sizes and whole device pixels, which puts a bill
// a tenth of a millimetre off the printable corner.
#include <QMarginsF>
#include <QPageSize>
#include <QString>

#include <memory>

namespace platform {

class CupsPrintableArea {
public:
    // Reads the queue's PPD once. A queue without one (a raw queue hands
    // the job on as it is) has no unprintable margins.
    explicit CupsPrintableArea(const QString& queue);
    ~CupsPrintableArea();
    CupsPrintableArea(const CupsPrintableArea&) = delete;
    CupsPrintableArea& operator=(const CupsPrintableArea&) = delete;

    // The margins (left, top, right, bottom) in millimetres of paper
    // standing upright: those of the queue's size of the same width and
    // height, else its margins for sizes of the job's own; none when the
    // queue states none.
    QMarginsF UprightMarginsMm(const QPageSize& paper) const;

private:
    struct Ppd;
    std::unique_ptr<Ppd> ppd_;
};

// The margins of a paper lying landscape, from its upright ones: CUPS
// turns a landscape page a quarter turn anticlockwise onto the sheet
// (orientation-requested 4), so the page's top lies along the sheet's
// left edge and its left along the sheet's bottom.
QMarginsF LandscapeMargins(const QMarginsF& upright);

}  // namespace platform
