#pragma once
// `CopyRowParams`: the designer's copy command gives a copy all parameters
// of its source box's row and shows them on the copy.
class QWidget;

namespace boxes {

class BoxArrays;

// With useDst, dst's row takes the text of columns 2-22 of src's row (label,
// side, geometry, spacing and alignment, font, kind, data type, the four
// links) and the colour of column 10; its ID and running number stay, and
// so does its fixed text (the copy keeps what it shows). Then the control
// of that row shows it. Without useDst (or when both are the same row)
// nothing is copied and src's row is only shown on src again.
void CopyRowParams(BoxArrays& boxes, QWidget* src, QWidget* dst, bool useDst);

}  // namespace boxes
