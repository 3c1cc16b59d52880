#pragma once
// `SaveCtlToRow`: the one way from a box control to its `BoxParamRow`, after
// the designer moved, resized, drew, pasted or added a box. A control
// without a row (its Tag reads 0) gets a new last row with a `TempBoxID`
// and everything it shows; a control with a row writes back only what it
// shows differently from what the row makes of it at the canvas's scale
// now. So the row keeps its stored values through any zoom: a font size or
// line width the screen had to round, the millimetres behind a whole twip
// all stay as stored, and only what the user changed on the canvas reaches
// the row. A check box shows its template's size and font size whatever
// its row says; while it does, a capture leaves its row's own, and once it
// shows another size or font size the row holds that. A check box moved by
// the designer (`SaveMovedCtlToRow`) writes its position alone: its size
// and font change only through its property dialog or the size commands.
#include "boxes/box_param_grid.h"
#include "boxes/canvas_scale.h"

#include <QtGlobal>

class QWidget;

namespace boxes {

class BoxArrays;

// Returns ctl's row after writing ctl into it; does not set ctl's Tag
// (`LoadNewCtl` sets it to the returned row). What a new row gets, by kind:
//
//   column       text, check, picture box   line                label
//   2 LBL        its `NameLabel` caption    "线条"              Caption
//   4-7          Left, Top, Width, Height   x1, y1, x2, y2      as boxes
//                in mm (`TwipsToMm`)
//   10 colour    ForeColor                  BorderColor unless  ForeColor
//                                           selected
//   11 fName     FontName                   "宋体"              FontName
//   12 fSize     FontSize / `ZoomRatio`     BorderWidth / zoom  as boxes
//   13-16        "√" or "" of bold, italic, -                   as boxes
//                underline, strikethrough
//   17 Clas      the kind                   "3"                 "4"
//   18 Cash      -                          BorderStyle         -
//
// plus the new-box defaults of `AppendNewBoxRow`. A selected line's grey
// never reaches its row. A `FixedTextBox`'s text goes into its row's
// working copy (fixed_text.h). Each cell stands alone: what cannot be
// read or written is left as it is.
qint32 SaveCtlToRow(BoxArrays& boxes, QWidget* ctl);
qint32 SaveCtlToRow(BoxArrays& boxes, QWidget* ctl, const CanvasScale& scale);
// `SaveCtlToRow` after `MoveBox` or `ResizeBox`: a check box's row keeps
// its size and font size as stored, whatever its control shows.
qint32 SaveMovedCtlToRow(BoxArrays& boxes, QWidget* ctl);

// `NewTempID`: the `TempBoxID` for a new row of grid.
inline qint32 NewTempID(const BoxParamGrid& grid) { return grid.NewTempID(); }

// Makes `SaveCtlToRow` the way boxes' `LoadNewCtl` gets the row of a new
// box. The main window installs it with its boxes (a member made right
// after them).
void InstallSaveCtlToRow(BoxArrays& boxes);
struct SaveCtlToRowInstalled {
    explicit SaveCtlToRowInstalled(BoxArrays& boxes) { InstallSaveCtlToRow(boxes); }
};

}  // namespace boxes
