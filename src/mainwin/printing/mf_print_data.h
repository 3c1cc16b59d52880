#pragma once
// The bill as `PrintPage` draws it, gathered from the main window once per
// bill: the boxes' rows, page size, offsets, options and background
// (BillPageOfMF), and the contents the boxes hold now (FillBillContents,
// again per record in a batch, where only the contents change).
#include "printing/bill_page.h"

#include <functional>

class QWidget;

namespace mainwin {

class MF;

// The boxes that print, kind by kind, each kind in `BoxIndex` order: the
// one order of the bill's boxes that everything gathered per box follows.
using PrintedBoxVisit = std::function<void(int kind, qint32 boxIndex, const QWidget* box)>;
void ForEachPrintedBox(const MF& mf, const PrintedBoxVisit& visit);

// Everything but the contents, which stay empty.
printing::BillPage BillPageOfMF(const MF& mf);

// The contents of page's boxes from the boxes of mf: a text box's text,
// "√" for a ticked check box, a picture box's `LinkItem` and picture, a
// label's column 2. page must have come from BillPageOfMF with the same
// boxes on the canvas.
void FillBillContents(const MF& mf, printing::BillPage& page);

}  // namespace mainwin
