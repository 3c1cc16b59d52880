// `FillCipherBoxes`: every invoice cipher zone (data type 132) of the open
// format gets a new text. The text is set as it is: no conversion, no
// leave handling, as the zone's text needs neither and feeds no link.
#include "automation/auto_fill.h"
#include "automation/box_data_type.h"
#include "automation/cipher_text.h"
#include "automation/open_text_boxes.h"
#include "boxes/text_box.h"

namespace automation {

void FillCipherBoxes() {
    ForEachOpenTextBox([](boxes::TextBox& box, int, boxes::BoxParamGrid& grid) {
        if (DataTypeCodeOf(grid, &box) == kCipherZone)
            box.SetText(MakeCipherText());
    });
}

}  // namespace automation
