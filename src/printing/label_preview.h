#pragma once
// The label sheet's preview as a picture: one page of the sheet drawn in
// twips onto a surface the size of the preview box, from plain data. The
// main window gathers that data once per drawing and shows the picture;
// nothing here reads a widget.
#include "platform/printing/drawing_surface.h"
#include "printing/label_cell.h"
#include "printing/label_sheet_layout.h"

#include <QSizeF>

namespace platform {
class GridModel;
}

namespace printing {

// What a preview of one page depends on besides the template and the batch.
struct LabelPreviewPage {
    QSizeF size;               // the surface's width and height, twips
    LabelCounts counts;        // as `LabelSheetCounts` accepted them
    bool separators = false;   // `CK`(6)
    int page = 0;              // the page shown, from 0
    double reduction = 1.0;    // r: the canvas frame's width over one cell's width
};

// `DrawLabelSheet`: the surface cleared to white, the dotted light grey
// separators between the cells when asked for (never the outer edges),
// then `DrawLabelPage`.
void DrawLabelSheet(platform::DrawingSurface& surface, const LabelPreviewPage& sheet,
                    const LabelTemplate& format, const LabelOptions& options,
                    const platform::GridModel& batch);

// `DrawLabelPage`: every filled cell of the page (printing/label_sheet_layout.h
// says which) with its record through `DrawLabelCell`. A cell whose drawing
// fails is left as it is and the next one is drawn.
void DrawLabelPage(platform::DrawingSurface& surface, const LabelPreviewPage& sheet,
                   const LabelTemplate& format, const LabelOptions& options,
                   const platform::GridModel& batch);

}  // namespace printing
