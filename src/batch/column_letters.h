#pragma once
// `ColumnLetter` and `ColumnNumber`: spreadsheet column letters (A .. ZZ)
// and their numbers (1 .. 702), as the mappings and the preview name them.
#include <QString>

namespace batch {

// 1 gives "A", 26 "Z", 27 "AA", 702 "ZZ". Numbers outside 1 .. 702 give
// an empty text (no caller passes them).
QString ColumnLetter(int n);

// Letters to number, blanks around them and letter case ignored: "a" 1,
// "AA" 27, "ZZ" 702; empty text and three or more characters 0. One or
// two other characters count by their code page 936 code and give at
// least 1 (a digit, "/" or a Chinese character gives 1).
int ColumnNumber(const QString& letters);

}  // namespace batch
