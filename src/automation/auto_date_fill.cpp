#include "automation/auto_fill.h"

namespace automation {

void AutoFillBoxes() {}

}  // namespace automation
