#pragma once
// The main window's steps that stand alone use the program's one RunAlone.
#include "platform/program/run_alone.h"

namespace mainwin {

using platform::RunAlone;

}  // namespace mainwin
