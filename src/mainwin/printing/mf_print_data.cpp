#include "mainwin/printing/mf_print_data.h"

#include "document/open_format.h"
#include "mainwin/printing/offset_caption.h"

#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/check_box.h"
#include "boxes/page_geometry.h"
#include "boxes/picture_box.h"
#include "boxes/text_box.h"
#include "mainwin/mf.h"
#include "mainwin/mf_layout.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_runtime.h"
#include "store/format_params.h"
#include "store/grid_colors.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>

namespace mainwin {
namespace {

printing::BillBox BoxOfRow(const MF& mf, int kind, const QWidget* box) {
    const boxes::BoxParamGrid& grid = mf.BoxParamGrid;
    const int row = boxes::BoxParamGrid::RowOfBox(box);
    printing::BillBox bill;
    bill.kind = kind;
    for (int col = 0; col < boxes::kBoxParamCols; ++col)
        bill.cells << grid.TextMatrix(row, col);
    bill.color = store::GetGridCellColor(grid, row, boxes::kColColor, false);
    return bill;
}

// The bill's width on screen at zoom 1 is the frame's width, as the
// window lays it out on the screen at scale 1; at 100 % that is the
// window's own frame.
printing::ScreenBill ScreenBillOf(const MF& mf, double widthMm) {
    printing::ScreenBill screen;
    screen.billWidthMm = widthMm;
    const platform::ScreenMetrics shown = platform::CurrentScreen();
    const platform::ScreenMetrics reference = platform::ReferenceScreen();
    if (reference.sizeTwips != shown.sizeTwips) {
        screen.canvasWidthTwips = CanvasFrameWidthOn(mf, reference);
        screen.fontScale = store::FontScaleBetween(shown.sizeTwips.width(), reference.sizeTwips.width());
    } else if (const boxes::PageGeometry* geometry = boxes::OpenPage()) {
        screen.canvasWidthTwips = geometry->FrameWidth();
    }
    return screen;
}

QString ContentOf(int kind, const QWidget* box, const printing::BillBox& bill) {
    switch (kind) {
    case boxes::kTextBox:
        return static_cast<const boxes::TextBox*>(box)->Text();
    case boxes::kCheckBox:  // a greyed box (2) prints nothing
        return static_cast<const boxes::CheckBox*>(box)->Value() == 1 ? QStringLiteral("√")
                                                                      : QString();
    case boxes::kPictureBox:
        return static_cast<const boxes::PictureBox*>(box)->LinkItem();
    case boxes::kLabelBox:
        return bill.cells.value(boxes::kColLBL);
    default:
        return QString();
    }
}

}  // namespace

void ForEachPrintedBox(const MF& mf, const PrintedBoxVisit& visit) {
    for (int kind = boxes::kTextBox; kind <= boxes::kLabelBox; ++kind) {
        const qint32 first = kind * 1000 + 1;
        const qint32 last = mf.Boxes.LastCtlIndex(kind);
        for (qint32 index = first; index <= last; ++index)
            if (const QWidget* box = mf.Boxes.GetCtlByIndex(index)) visit(kind, index, box);
    }
}

printing::BillPage BillPageOfMF(const MF& mf) {
    printing::BillPage page;
    ForEachPrintedBox(mf, [&](int kind, qint32, const QWidget* box) {
        page.boxes.push_back(BoxOfRow(mf, kind, box));
    });
    page.widthMm = platform::Val(document::Open().PageWidth());
    page.heightMm = platform::Val(document::Open().PageHeight());
    page.offsetXMm = OffsetOfCaption(document::Open().OffsetX());
    page.offsetYMm = OffsetOfCaption(document::Open().OffsetY());
    const document::MenuOptions& ticks = document::Open().Options();
    page.options.setPaper = ticks.setPaper;
    // A greyed box counts as ticked, as the box's own tick did.
    page.options.feed.lengthwise = document::Open().OptionBox(1) != 0;
    page.options.feed.centred = document::Open().OptionBox(3) != 0;
    page.options.background = ticks.diTuPrint;
    page.options.rulers = ticks.printRulers;
    page.options.autoShrink = ticks.autoFontsize;
    page.options.barcodeStandard = document::Open().BarcodeStandard();
    if (page.options.background) page.background = mf.TP->pixmap().toImage();
    page.screen = ScreenBillOf(mf, page.widthMm);
    return page;
}

void FillBillContents(const MF& mf, printing::BillPage& page) {
    std::size_t at = 0;
    ForEachPrintedBox(mf, [&](int kind, qint32, const QWidget* box) {
        if (at >= page.boxes.size()) return;
        printing::BillBox& bill = page.boxes[at++];
        bill.content = ContentOf(kind, box, bill);
        if (kind == boxes::kPictureBox)
            bill.picture = static_cast<const boxes::PictureBox*>(box)->Picture();
    });
}

}  // namespace mainwin
