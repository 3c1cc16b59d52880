#pragma once
// One bill on paper: the open format's boxes as plain data, gathered once
// by the main window, drawn at their millimetre positions shifted by the
// format's print offsets, so that the contents land on the fields of the
// pre-printed paper. Nothing here reads a widget: the same data prints a
// bill, every record of a batch, and the history reprint.
#include "platform/printing/drawing_surface.h"
#include "printing/paper_feed.h"
#include "printing/printer_font_match.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {
class PrintJob;
}

namespace printing {

// One box: its `BoxParamRow` as the grid holds it, and what it prints.
struct BillBox {
    int kind = 0;           // `BoxKind` 0 text, 1 check, 2 picture, 3 line, 4 label
    QStringList cells;      // the row's cells, by `BoxParamCol`
    qint32 color = 0;       // column 10's back colour, &HBBGGRR (black read as 0)
    QString content;        // text, "√" or "", `LinkItem`, a label's text; lines none
    QImage picture;         // a picture box's loaded picture (".jpg" content)
};

struct BillOptions {
    bool setPaper = false;    // "自动设置纸张"
    PaperFeed feed;           // "纵向打印", "卡纸器两边向中间收缩"
    bool background = false;  // "连同底图打印"
    bool rulers = false;      // "打印标尺坐标"
    bool autoShrink = false;  // "自动缩小字体"
    int barcodeStandard = 0;  // `CurBarcodeStandard`
};

struct BillPage {
    std::vector<BillBox> boxes;  // kind by kind, each in `BoxIndex` order
    double widthMm = 0.0;        // `Wid`
    double heightMm = 0.0;       // `Hie`
    double offsetXMm = 10.0;     // `M_X`: 10 is neutral
    double offsetYMm = 10.0;     // `M_Y`
    BillOptions options;
    QImage background;
    ScreenBill screen;  // the bill on screen at zoom 1, for font matching
};

// The print shift in mm: every point moves by (−x, −y).
QPointF PrintShiftMm(const BillPage& page);

// The paper "自动设置纸张" gives the bill, standing as it goes into the
// printer: a bill fed lengthwise goes in with its height across the
// printer and its width along the feed. Turned landscape, the page then
// lies as the bill does, on every printer alike: all of the bill is on
// its paper, and the feed's shift (paper height less bill height) is 0.
QSizeF BillPaperMm(const BillPage& page);

// Page set-up before the page's first drawing: the bill's paper when
// asked for, then landscape for lengthwise feeding, portrait otherwise.
void SetUpBillPage(platform::PrintJob& job, const BillPage& page);

// `PrintPage`: the background when asked for, then every box, kind by
// kind, on the current page of surface (twips from the page corner
// afterwards). printerName keys the font-size matches. A box whose row
// holds something that is no number is left out; the others print. False
// only when the surface cannot draw at all (reason in its LastError()).
bool PrintPage(platform::DrawingSurface& surface, const BillPage& page,
               const QString& printerName);

// `PrintBill`'s copies on job: set-up, `PrintPage` and the ruler grid when
// asked for, per copy, with a page break between copies; then `EndDoc`
// when endJob, else a page break so that the next bill goes on a page of
// its own in the same job. False with the reason in *error when the job
// could not start, take a page or end.
bool PrintBillCopies(platform::PrintJob& job, const BillPage& page, int copies, bool endJob,
                     QString* error);

}  // namespace printing
