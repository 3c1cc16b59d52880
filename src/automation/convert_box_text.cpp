#include "automation/convert_box_text.h"

#include "automation/box_data_type.h"
#include "automation/convert_text.h"
#include "boxes/box_value_codec.h"
#include "boxes/text_box.h"
#include "document/open_format.h"

namespace automation {
namespace {

bool MonthZero() { return document::Open().Options().monthZero; }

}  // namespace

QString ConvertBoxText(boxes::TextBox& box, const QString& text) {
    // An empty text leaves even the frame as it is.
    if (text.isEmpty())
        return text;
    const double stored = StoredTypeValue(box);
    box.SetBorderStyle(BorderStyleFor(stored));
    return ConvertText(stored, text, MonthZero());
}

void InstallConvertBoxText() { boxes::SetConvertBoxText(ConvertBoxText); }

}  // namespace automation
