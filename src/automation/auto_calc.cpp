#include "automation/auto_calc.h"

namespace automation {

void AutoCalc(qint32, boxes::BoxParamGrid&) {}

}  // namespace automation
