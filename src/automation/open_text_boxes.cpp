#include "automation/open_text_boxes.h"

#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_grid.h"
#include "platform/vb_runtime.h"

namespace automation {

void ForEachOpenTextBox(const TextBoxVisit& visit) {
    boxes::BoxArrays* open = boxes::OpenBoxes();
    if (!open)
        return;
    const int count = open->BoxCounts(boxes::kTextBox);
    for (int index = 1; index <= count; ++index) {
        // A box gone under a handler of an earlier box is passed over.
        if (boxes::TextBox* box = open->TT(index))
            visit(*box, index, open->Grid());
    }
}

int DataTypeOf(const boxes::BoxParamGrid& grid, const boxes::TextBox& box) {
    // Column 18 holds at most a few hundred; a cell far out of range is no
    // type of ours either.
    const double whole = platform::Fix(grid.GetCtlCash(&box));
    return whole > -1e6 && whole < 1e6 ? int(whole) : 0;
}

}  // namespace automation
