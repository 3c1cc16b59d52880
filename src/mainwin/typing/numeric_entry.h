#pragma once
// Which text boxes take only the keys of a number: the small-letter amount
// boxes (the cell-aligned "011", stored as its cell count 1..99, and "105")
// and the Arabic year, month and day ("106".."108"). The other types take
// any key, the amount with ￥ ("104") and the cell types included.
#include <QString>
#include <QtGlobal>

namespace mainwin {

// The data-type code as stored in column 18 of a box's row.
bool IsNumericEntryType(qint32 code);

// What of a pasted, dropped or committed text goes into a box of that
// data type: for the numeric types, the characters `NumericKeyFilter`
// keeps, one by one (Backspace
// aside: it is a key, not a character); for the others, all of it.
QString NumericEntryText(qint32 code, const QString& text);

}  // namespace mainwin
