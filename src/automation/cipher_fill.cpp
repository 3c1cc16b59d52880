#include "automation/auto_fill.h"

namespace automation {

void FillCipherBoxes() {}

}  // namespace automation
