#pragma once
// `GetBoxNumber`: the amount a text box stands for, as the links and the
// statistics add it up: capital boxes read back into figures.
#include <QString>

namespace automation {

// `GetBoxNumber`(index): for the open text box of that `BoxIndex`,
// `CapitalsToNumber`(the box's text, the box's stored
// type value).
QString GetBoxNumber(int index);

}  // namespace automation
