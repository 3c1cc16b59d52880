#pragma once
// `ShiftSelectedFontSize`: Ctrl plus an arrow key steps the font of every
// selected box by half a point. The step goes through the box's row
// (column 12, the size at zoom 1; a line's width) and comes back to the
// control through `ApplyRowToCtl`, so the control shows the new size times
// `ZoomRatio` and the row keeps the size unscaled.
namespace boxes {

class BoxArrays;

// The half-point step of Ctrl+Right (and, negated, Ctrl+Left).
inline constexpr double kFontSizeStep = 0.5;

// Adds delta to column 12 of every selected box of kinds 0-4, in kind and
// index order, and applies the row to its control. A step down stops at
// 1 pt (designer::ShiftedFontSize). A cell that is no number reads as 0.
// Throws what reading a box's row throws; the boxes before it keep their
// new size.
void ShiftSelectedFontSize(BoxArrays& boxes, double delta);

}  // namespace boxes
