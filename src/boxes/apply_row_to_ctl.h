#pragma once
// `ApplyRowToCtl`: the one way from a `BoxParamRow` to its box control. The
// row holds millimetres and font sizes at zoom 1; the control shows them
// at the canvas's scale now (canvas_scale.h): positions through
// `ScreenScale`, font sizes and line widths times `ZoomRatio`.
//
// Every property stands alone: a cell that is empty or no number, or a
// value the control refuses, leaves that one property as it was and the
// next one is set. Nothing is reported.
#include "boxes/canvas_scale.h"

#include <QByteArray>
#include <QSet>
#include <QVariant>
#include <QtGlobal>

class QObject;
class QWidget;

namespace boxes {

class BoxArrays;
class BoxParamGrid;

// Applies row of the boxes' grid to ctl, or, without ctl, to the box whose
// Tag is row (its kind from column 17). Returns the control updated; null
// for a row outside the data rows (nothing changes) or a row without box.
//
//   all kinds      position (a line: both ends), colour (column 10's back
//                  colour), font name, font size x `ZoomRatio` (not a
//                  check box's: it keeps its size, width and height too),
//                  bold / italic / underline / strikethrough, alignment
//   line           width = column 12 x `ZoomRatio` (halves to even), style
//                  = the leading number of column 18; a selected line's
//                  grey gives way to its row's colour
//   label          caption = column 2
//   text, check, picture box   `NameLabel` caption = column 2, placed by
//                  its side (column 3)
//   text box       border and right alignment by `BoxDataType` (column
//                  18); a `FixedTextBox` shows its fixed text (fixed_text.h)
QWidget* ApplyRowToCtl(BoxArrays& boxes, qint32 row, QWidget* ctl = nullptr);
// The same at a given scale (the rebuild reads the canvas once).
QWidget* ApplyRowToCtl(BoxArrays& boxes, qint32 row, QWidget* ctl, const CanvasScale& scale);

// The properties `ApplyRowToCtl` gives ctl from a row whose cells all read:
// its place and size, font and colour, and what its kind takes from the
// row besides (alignment, a text box's border, a label's caption, a line's
// ends, width, style and colour). For a `NameLabel`: its caption, place and
// size (measured from the caption). Empty for any other object. A rebuild
// that shows a control again for the same row leaves these to the row.
const QSet<QByteArray>& RowGivenProperties(const QObject* ctl);

// `SetCtlFontFromRow`: a property dialog's sample control shows the row's
// font as stored (no zoom): FontName, FontSize, ForeColor, FontBold,
// FontItalic, FontStrikethru, FontUnderline, in this order. The alignment
// is the dialog's to set.
void SetCtlFontFromRow(const BoxParamGrid& grid, qint32 row, QObject* sample);

// `SetRowFontFromCtl`: the font chosen on the sample back into the row:
// columns 11, 12 (as it stands, no zoom), the colour of 10, then 13, 14,
// 16, 15 as "√" or "".
void SetRowFontFromCtl(BoxParamGrid& grid, qint32 row, const QObject* sample);

// The same in two halves, for a dialog writing one sample into many rows:
// the sample's seven properties read once (a property that cannot be read
// is kept invalid and its cell left as it is), then written into each row.
struct SampleFont {
    QVariant name, size, color, bold, italic, strikethru, underline;
};
SampleFont ReadSampleFont(const QObject* sample);
void SetRowFont(BoxParamGrid& grid, qint32 row, const SampleFont& font);

// ---- The rules, for the row's readers ----------------------------------
// The alignment part of column 9 (`SpacingAlign`): 0 left, 1 right, 2
// centred; nullopt when the cell is no number.
std::optional<int> RowAlignment(const QString& cellL);
// A text box's border by its `BoxDataType` (column 18): a single line for
// the cell types 011 (1-99), 211 (201-299) and 311 (301-399).
int DataTypeBorderStyle(const QString& cellCash);
// Whether the `BoxDataType` puts a text box's text on the right: amounts
// and the cell types 011 and 311, 114 and 121.
bool DataTypeAlignsRight(const QString& cellCash);

}  // namespace boxes
