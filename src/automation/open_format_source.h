#pragma once
// The name of the open format, as the links read it for the history
// search. The main window owns the name (the caption of `LFMT`(0)) and sits
// above this module, so it hands over a reader when it is made.
#include <QString>

#include <functional>

namespace automation {

using OpenFormatSource = std::function<QString()>;

// Installs the reader of the open format's name; an empty function
// removes it.
void SetOpenFormatSource(OpenFormatSource source);

// The open format's name; "" when no reader is installed.
QString OpenFormatName();

}  // namespace automation
