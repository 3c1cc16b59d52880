#pragma once
#include <QtGlobal>

namespace store {

// `NumCutMethod`: how surplus decimals of amounts are treated (0 cut off,
// 1 half up, 2 up). Read from the settings key "NumCutMethod" when the
// main window loads; changed by the rounding-method dialog.
inline qint16 NumCutMethod = 0;

}  // namespace store
