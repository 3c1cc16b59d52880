#pragma once
#include <QString>

namespace store {

// `IsNotEmpty`: true for any text but "" (blanks count as text).
inline bool IsNotEmpty(const QString& text) { return !text.isEmpty(); }

}  // namespace store
