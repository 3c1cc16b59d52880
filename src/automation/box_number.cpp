#include "automation/box_number.h"

#include "automation/box_data_type.h"
#include "automation/capitals_to_number.h"
#include "boxes/text_box.h"

namespace automation {

QString GetBoxNumber(const boxes::TextBox& box) { return CapitalsToNumber(box.Text(), StoredTypeValue(box)); }

}  // namespace automation
