#pragma once
#include <QString>

namespace store {

// The program-wide answer of the chooser dialogs; cleared at start-up.
inline QString SelResult;

}  // namespace store
