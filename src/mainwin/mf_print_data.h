#pragma once
// The bill as `PrintPage` draws it, gathered from the main window once per
// bill: the boxes' rows, page size, offsets, options and background
// (BillPageOfMF), and the contents the boxes hold now (FillBillContents,
// again per record in a batch, where only the contents change).
#include "printing/bill_page.h"

namespace mainwin {

class MF;

// Everything but the contents, which stay empty.
printing::BillPage BillPageOfMF(const MF& mf);

// The contents of page's boxes from the boxes of mf: a text box's text,
// "√" for a ticked check box, a picture box's `LinkItem` and picture, a
// label's column 2. page must have come from BillPageOfMF with the same
// boxes on the canvas.
void FillBillContents(const MF& mf, printing::BillPage& page);

}  // namespace mainwin
