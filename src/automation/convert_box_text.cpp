#include "automation/convert_box_text.h"

#include "automation/box_data_type.h"
#include "automation/convert_text.h"
#include "document/open_format.h"

namespace automation {
namespace {

bool MonthZero() { return document::Open().Options().monthZero; }

}  // namespace

QString ConvertBoxText(int index, const QString& text) {
    // An empty text leaves even the frame as it is.
    if (text.isEmpty())
        return text;
    const double stored = StoredTypeOfOpenBox(index);
    document::Open().Boxes().SetFrame(index, BorderStyleFor(stored));
    return ConvertText(stored, text, MonthZero());
}

}  // namespace automation
