#pragma once
// `ConvertBoxText`: the one conversion of a text box's text by its
// `BoxDataType` (capital amounts, normalised amounts, dates, postcodes,
// the sex from an identity number), run whenever a text box gets a new
// text: the user leaving it, a stored value put back, the automatic fills
// and the links.
#include <QString>

#include <functional>

namespace boxes {
class TextBox;
}

namespace automation {

// `ConvertBoxText`(box, text): the converted text; sets the box's
// `BorderStyle` for its type. The caller assigns the text.
QString ConvertBoxText(boxes::TextBox& box, const QString& text);

// Where `ConvertBoxText` learns whether "中文月加“零”" (`mMonthZero`) is
// ticked; the main window installs its menu item. None installed: not
// ticked.
void SetMonthZeroSource(std::function<bool()> source);

// Makes `ConvertBoxText` the conversion of every stored value put back
// into a box (boxes::SetCtlValue); run once at start-up.
void InstallConvertBoxText();

}  // namespace automation
