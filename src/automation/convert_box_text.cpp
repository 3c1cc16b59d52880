#include "automation/convert_box_text.h"

#include "boxes/box_value_codec.h"

namespace automation {

// STAND-IN until the conversions land.
QString ConvertBoxText(boxes::TextBox&, const QString& text) { return text; }

void InstallConvertBoxText() { boxes::SetConvertBoxText(ConvertBoxText); }

}  // namespace automation
