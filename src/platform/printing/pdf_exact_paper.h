#pragma once
// Qt's PDF engine writes each page's MediaBox in whole points (A4 as
// "595.000000 842.000000"), so a page is up to half a point larger or
// smaller than its paper, and a printer that lays it on the sheet by its
// corner moves the whole bill. ExactPaperInPdf writes the paper's own
// size in place of each page's whole points.
#include <QSize>
#include <QSizeF>
#include <QString>

#include <vector>

namespace platform {

// A page's paper in points, as it lies: as Qt's engine writes it, and
// its own.
struct PdfPagePaper {
    QSize whole;
    QSizeF exact;
};

// Writes papers[i].exact into the MediaBox of page i of the PDF Qt wrote
// at path. Each size takes the characters of the whole points it
// replaces, so no offset in the file moves. False when the file cannot
// be changed, when a page's box does not hold papers[i].whole, or when the
// file has fewer pages than papers: the pages are then not all on their
// paper, and the job must not go out as it is.
bool ExactPaperInPdf(const QString& path, const std::vector<PdfPagePaper>& papers);

}  // namespace platform
