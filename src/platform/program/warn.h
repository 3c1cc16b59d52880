#pragma once
#include <QString>

namespace platform {

// A warning on standard error. Steps whose failure the program ignores
// and goes on (a failed statement, a settings write) still leave this
// trace, so nothing is lost silently.
void Warn(const QString& text);

}  // namespace platform
