#pragma once
// The open format's bill as printing draws it, read from the document: its
// boxes with their rows and what they hold, its page size, print offsets
// and options. What only the window has (the background picture, the
// bill's width on the screen, the pictures the picture boxes read) the
// window adds.
#include "printing/bill_page.h"

#include <QtGlobal>

#include <functional>

namespace printing {

// The boxes that print, kind by kind, each kind in `BoxIndex` order: the
// one order of the bill's boxes that everything gathered per box follows.
// row is the box's row in the document's rows.
using OpenBoxVisit = std::function<void(int kind, qint32 boxIndex, int row)>;
void ForEachOpenBox(const OpenBoxVisit& visit);

// Everything the document gives but the contents, which stay empty: no
// boxes while the document has no rows.
BillPage OpenBillPage();

// The contents of page's boxes from the document: a text box's text, "√"
// for a ticked check box (a greyed one prints nothing), a picture box's
// content, a label's column `LBL`. page must have come from OpenBillPage
// with the same boxes.
void FillOpenBillContents(BillPage& page);

}  // namespace printing
