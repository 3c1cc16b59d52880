#pragma once
#include <QString>

namespace store {

// The program-wide answer of the chooser dialogs; cleared at start-up.
inline QString SelResult;

// `CrlfChr`: what users type for a line break in a box's text or a batch
// cell; a stored text gets a real line break in its place when it is put
// back into a text box. Read from the per-user settings at start-up.
inline QString CrlfChr = QStringLiteral("//");

}  // namespace store
