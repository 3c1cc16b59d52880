/*
 * Turns the open document into the page that printing draws, in two passes. OpenBillPage builds
 * the boxes from their rows along with sizes, offsets and options, and FillOpenBillContents later
 * adds what each box holds. Both go through ForEachOpenBox and pair boxes by position alone, so
 * the document's boxes must not change in between.
 */
#include "printing/open_bill_page.h"

#include "automation/open_text_boxes.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "document/open_format.h"
#include "platform/runtime/vb_runtime.h"
#include "printing/offset_caption.h"
#include "store/grid_colors.h"

namespace printing {
namespace {

// Columns are appended in order from 0, so a column constant such as kColLBL is also the index
// into cells.
BillBox BoxOfRow(const boxes::BoxParamGrid& grid, int kind, int row) {
    BillBox bill;
    bill.kind = kind;
    for (int col = 0; col < boxes::kBoxParamCols; ++col)
        bill.cells << grid.TextMatrix(row, col);
    bill.color = store::GetGridCellColor(grid, row, boxes::kColColor, false);
    return bill;
}

// A label's text comes from its own row, so bill.cells must be filled first; the other kinds use
// the content passed in.
QString ContentOf(int kind, const QString& content, const BillBox& bill) {
    switch (kind) {
    case boxes::kTextBox:
        return content;
    case boxes::kCheckBox:  // a greyed box (2) prints nothing
        return content == QLatin1String("1") ? QStringLiteral("√") : QString();
    case boxes::kPictureBox:
        return content;
    case boxes::kLabelBox:
        return bill.cells.value(boxes::kColLBL);
    default:
        return QString();
    }
}

BillOptions OptionsOf(const document::OpenFormat& open) {
    const document::MenuOptions& ticks = open.Options();
    BillOptions options;
    options.setPaper = ticks.setPaper;
    // A greyed box counts as ticked, as the box's own tick did.
    options.feed.lengthwise = open.OptionBox(1) != 0;
    options.feed.centred = open.OptionBox(3) != 0;
    options.background = ticks.diTuPrint;
    options.rulers = ticks.printRulers;
    options.autoShrink = ticks.autoFontsize;
    options.barcodeStandard = open.BarcodeStandard();
    return options;
}

}  // namespace

// Kinds are walked by number, so one numbered outside these two ends is not visited.
void ForEachOpenBox(const OpenBoxVisit& visit) {
    for (int kind = boxes::kTextBox; kind <= boxes::kLabelBox; ++kind)
        automation::ForEachOpenBoxOfKind(kind, [&](int index, qint32 row) { visit(kind, index, row); });
}

BillPage OpenBillPage() {
    const document::OpenFormat& open = document::Open();
    BillPage page;
    if (const boxes::BoxParamGrid* grid = open.Rows())
        ForEachOpenBox([&](int kind, qint32, int row) { page.boxes.push_back(BoxOfRow(*grid, kind, row)); });
    // Val turns a blank size into 0, while a blank offset below becomes the neutral 10.
    page.widthMm = platform::Val(open.PageWidth());
    page.heightMm = platform::Val(open.PageHeight());
    page.offsetXMm = OffsetOfCaption(open.OffsetX());
    page.offsetYMm = OffsetOfCaption(open.OffsetY());
    page.options = OptionsOf(open);
    return page;
}

void FillOpenBillContents(BillPage& page) {
    const document::BoxContents& boxes = document::Open().Boxes();
    std::size_t at = 0;
    ForEachOpenBox([&](int kind, qint32 index, int) {
        // Boxes beyond those the page was built with are skipped; with fewer, the last ones keep
        // the content they had.
        if (at >= page.boxes.size())
            return;
        BillBox& bill = page.boxes[at++];
        bill.content = ContentOf(kind, boxes.Content(index), bill);
    });
}

}  // namespace printing
