#pragma once
// `ConvertBoxText`: the one conversion of a text box's text by its
// `BoxDataType` (capital amounts, normalised amounts, dates, postcodes,
// the sex from an identity number), run whenever a text box gets a new
// text: the user leaving it, a stored value put back, the automatic fills
// and the links.
#include <QString>

namespace automation {

// `ConvertBoxText`(index, text): the converted text for the open format's
// text box of that `BoxIndex`; sets the box's `BorderStyle` for its type
// (through the document). The caller assigns the text. Whether
// "中文月加“零”" is ticked it reads from the document.
QString ConvertBoxText(int index, const QString& text);

}  // namespace automation
