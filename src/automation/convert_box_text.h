#pragma once
// `ConvertBoxText`: the one conversion of a text box's text by its
// `BoxDataType` (capital amounts, normalised amounts, dates, postcodes,
// the sex from an identity number), run whenever a text box gets a new
// text: the user leaving it, a stored value put back, the automatic fills
// and the links.
#include <QString>

namespace boxes {
class TextBox;
}

namespace automation {

// `ConvertBoxText`(box, text): the converted text; sets the box's
// `BorderStyle` for its type. The caller assigns the text. Whether
// "中文月加“零”" is ticked it reads from the document.
QString ConvertBoxText(boxes::TextBox& box, const QString& text);

// Makes `ConvertBoxText` the conversion of every stored value put back
// into a box (boxes::SetCtlValue); run once at start-up.
void InstallConvertBoxText();

}  // namespace automation
