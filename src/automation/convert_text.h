#pragma once
// The conversion of a text box's text by its `BoxDataType`, without the
// box: what `ConvertBoxText` returns.
#include <QString>

namespace automation {

// `ConvertText`(stored type value, text, monthZero): the converted text.
// "" stays "". A conversion that fails (an amount beyond its range, a
// negative amount for the cell capitals) leaves the text as it was; the
// types filled automatically (custom dates and lists, numbers, cipher
// zones) and "只打√" keep whatever they get. monthZero is the state of
// "中文月加“零”", for Chinese months.
//
// Converting a converted text again gives the same text.
QString ConvertText(double storedValue, const QString& text, bool monthZero);

}  // namespace automation
