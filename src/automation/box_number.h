#pragma once
// `GetBoxNumber`: the amount a text box stands for, as the links and the
// statistics add it up: capital boxes read back into figures.
#include <QString>

namespace boxes {
class TextBox;
}

namespace automation {

// `GetBoxNumber`(box): `CapitalsToNumber`(the box's text, the box's stored
// type value).
QString GetBoxNumber(const boxes::TextBox& box);

}  // namespace automation
