#pragma once
// One label: a record of the batch grid drawn with the open format as its
// template, stretched into one cell of a label sheet. The same drawing goes
// into a preview cell (twips of a picture) and onto paper (mm on the
// printer). Unlike a bill, a label prints every text plainly (no data
// types, spacing or alignment, never shrunk), takes its text colour from
// the box, and takes check-box ticks from the record.
//
// The template and the records are plain data gathered once by the main
// window (mf_label_data.h); nothing here reads a widget.
#include "platform/printing/drawing_surface.h"
#include "printing/bill_page.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <unordered_map>
#include <vector>

namespace platform {
class GridModel;
}

namespace printing {

// One box of the template. bill.content holds the box's own contents, as
// FillBillContents gathers them (a text box's text, a picture box's
// `LinkItem`, a label's column 2); a check box's own state plays no part.
struct LabelBox {
    BillBox bill;
    qint32 boxIndex = 0;   // `BoxIndex`, as row 0 of `BatchGrid` names it
    qint32 foreColor = 0;  // the box's `ForeColor`, &HBBGGRR: a label's text colour
};

struct LabelTemplate {
    std::vector<LabelBox> boxes;  // kind by kind, each in `BoxIndex` order
    double widthMm = 0.0;         // `Wid`: the canvas at zoom 1 maps onto the cell
    double heightMm = 0.0;        // `Hie`
    QImage background;            // `TP`'s picture
    int barcodeStandard = 0;      // `CurBarcodeStandard`
    ScreenBill screen;            // the bill on screen at zoom 1, for font matching
    // The boxes' own contents as the bill holds them with a record shown,
    // by `BatchGrid` row, one per box in the order of boxes: a box whose
    // text the bill derives from the record's other boxes (a capital
    // amount, a copy, a sum, a recall) then shows that record's figure,
    // not the one of the record the bill tab happens to show. A row not
    // here takes each box's bill.content.
    std::unordered_map<int, std::vector<QString>> recordContents;
};

// The options of the label tab and the bill tab that shape a label.
struct LabelOptions {
    bool background = false;   // `CK`(1) "连同背景图打印"
    bool centredFeed = false;  // `O2`(3) "卡纸器两边向中间收缩"
    bool landscape = false;    // `TagDir` "横向排列标签 "
};

// `DrawLabelCell`: the label of `BatchGrid` row `row` into the preview cell
// `cell` (twips of surface). reduction is r = the canvas frame's width over
// one preview cell's width; font sizes are divided by it.
void DrawLabelCell(platform::DrawingSurface& surface, const LabelTemplate& format,
                   const LabelOptions& options, const platform::GridModel& batch, QRectF cell,
                   int row, double reduction);

// `PrintLabelCell`: the same label on paper, into `cell` in mm (its corner
// already shifted by the print offsets). sheetWidthMm is the sheet's width
// W (`TNum`(3)); the font factor is f = (W / across) / `Wid`. printerName
// keys the font-size matches.
void PrintLabelCell(platform::DrawingSurface& printer, const QString& printerName,
                    const LabelTemplate& format, const LabelOptions& options,
                    const platform::GridModel& batch, QRectF cell, int row, double sheetWidthMm,
                    double fontFactor);

}  // namespace printing
