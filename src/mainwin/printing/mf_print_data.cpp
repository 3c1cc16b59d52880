#include "mainwin/printing/mf_print_data.h"

#include "boxes/box_kind.h"
#include "boxes/page_geometry.h"
#include "boxes/picture_box.h"
#include "mainwin/mf.h"
#include "mainwin/mf_layout.h"
#include "platform/geometry/screen_metrics.h"
#include "printing/open_bill_page.h"
#include "store/format_params.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>

namespace mainwin {
namespace {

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

}  // namespace

void ForEachPrintedBox(const MF& mf, const PrintedBoxVisit& visit) {
    printing::ForEachOpenBox([&](int kind, qint32 index, int) {
        if (const QWidget* box = mf.Boxes.GetCtlByIndex(index))
            visit(kind, index, box);
    });
}

printing::BillPage BillPageOfMF(const MF& mf) {
    printing::BillPage page = printing::OpenBillPage();
    if (page.options.background) page.background = mf.TP->pixmap().toImage();
    page.screen = ScreenBillOf(mf, page.widthMm);
    return page;
}

void FillBillContents(const MF& mf, printing::BillPage& page) {
    printing::FillOpenBillContents(page);
    // The pictures the picture boxes read when they got their contents.
    std::size_t at = 0;
    printing::ForEachOpenBox([&](int kind, qint32 index, int) {
        if (at >= page.boxes.size()) return;
        printing::BillBox& bill = page.boxes[at++];
        if (kind == boxes::kPictureBox)
            if (const auto* picture = qobject_cast<const boxes::PictureBox*>(mf.Boxes.GetCtlByIndex(index)))
                bill.picture = picture->Picture();
    });
}

}  // namespace mainwin
