// `FillCipherBoxes`: every invoice cipher zone (data type 132) of the open
// format gets a new text. The text is set as it is: no conversion, no
// leave handling, as the zone's text needs neither and feeds no link.
#include "automation/auto_fill.h"
#include "automation/box_data_type.h"
#include "automation/cipher_text.h"
#include "automation/open_text_boxes.h"

namespace automation {

void FillCipherBoxes() {
    ForEachOpenTextBox([](int index, qint32 row, boxes::BoxParamGrid& grid) {
        if (TypeCodeOfRow(grid, row) == kCipherZone)
            SetOpenBoxText(index, MakeCipherText());
    });
}

}  // namespace automation
