/*
 * Gives these three fills empty bodies, so calling them changes no box.
 */
#include "automation/auto_fill.h"

namespace automation {

void FillAutoNumberBoxes() {}

void AutoFillBoxes() {}

void FillCipherBoxes() {}

}  // namespace automation
