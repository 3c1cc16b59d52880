#include "automation/open_text_boxes.h"

#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"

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

}  // namespace automation
