/*
 * Reads an open box's text and stored type by the same index and hands both to CapitalsToNumber.
 */
#include "automation/box_number.h"

#include "automation/box_data_type.h"
#include "automation/capitals_to_number.h"
#include "automation/open_text_boxes.h"

namespace automation {

QString GetBoxNumber(int index) { return CapitalsToNumber(OpenBoxText(index), StoredTypeOfOpenBox(index)); }

}  // namespace automation
