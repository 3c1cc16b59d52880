#include "automation/convert_box_text.h"

#include "automation/box_data_type.h"
#include "automation/convert_text.h"
#include "boxes/box_value_codec.h"
#include "boxes/text_box.h"

namespace automation {
namespace {

std::function<bool()>& MonthZeroSource() {
    static std::function<bool()> source;
    return source;
}

bool MonthZero() {
    const std::function<bool()>& source = MonthZeroSource();
    return source && source();
}

}  // namespace

void SetMonthZeroSource(std::function<bool()> source) { MonthZeroSource() = std::move(source); }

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
