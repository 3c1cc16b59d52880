#include "automation/auto_fill.h"

namespace automation {

void FillAutoNumberBoxes() {}

}  // namespace automation
