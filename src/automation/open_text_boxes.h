#pragma once
// The walk of the automatic fills over the text boxes of the main window's
// canvas (boxes::OpenBoxes).
#include <functional>

namespace boxes {
class BoxParamGrid;
class TextBox;
}  // namespace boxes

namespace automation {

// Calls visit(box, index, grid) for `TT`(1) to `TT`(n) in index order, n
// being `BoxCounts`(0) when the walk begins; grid holds the boxes' rows.
// Nothing happens while there is no canvas. A failure of visit ends the
// walk and reaches the caller.
using TextBoxVisit = std::function<void(boxes::TextBox& box, int index, boxes::BoxParamGrid& grid)>;
void ForEachOpenTextBox(const TextBoxVisit& visit);

}  // namespace automation
