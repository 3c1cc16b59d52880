#pragma once
// The bill as `PrintPage` draws it, gathered once per bill: what the
// document gives (printing/open_bill_page.h) with what only the window has,
// the background and the bill's width on the screen (BillPageOfMF), and the
// contents the boxes hold now with the pictures they read (FillBillContents,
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

// The contents of page's boxes from the document (a text box's text, "√"
// for a ticked check box, a picture box's `LinkItem`, a label's column 2)
// and the picture each picture box of mf read. page must have come from
// BillPageOfMF with the same boxes on the canvas.
void FillBillContents(const MF& mf, printing::BillPage& page);

}  // namespace mainwin
