#pragma once
// What a symbol drawer or a content check answers: nothing when all went
// well, else the program's message for the user. Drawers never show it
// themselves: they are called on every repaint, drag and printed page,
// while the user is to be told once, when the content is set.
#include <QString>

#include <optional>

namespace symbols {

using SymbolError = std::optional<QString>;

}  // namespace symbols
