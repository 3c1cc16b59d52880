#include "mainwin/typing/numeric_entry.h"

#include "automation/box_data_type.h"
#include "store/numeric_key_filter.h"

namespace mainwin {

bool IsNumericEntryType(qint32 code) {
    // 105 to 108 run from the amount without ￥ to the Arabic day.
    return (code >= 1 && code <= 99) || (code >= automation::kAmountNoSymbol && code <= automation::kArabicDay);
}

QString NumericEntryText(qint32 code, const QString& text) {
    if (!IsNumericEntryType(code))
        return text;
    QString kept;
    for (const QChar c : text) {
        int key = c.unicode();
        store::NumericKeyFilter(key);
        // A Backspace is a key, never a character of a text.
        if (key != 0 && key != 8)
            kept += QChar(key);
    }
    return kept;
}

}  // namespace mainwin
