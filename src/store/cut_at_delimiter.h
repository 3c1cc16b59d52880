#pragma once
#include <QString>

namespace store {

// `CutAtDelimiter`: takes one piece off text at delimiter (exact match,
// letter case included, any length). From the left: returns the part
// before the first delimiter and leaves the part after it in text. From
// the right: returns the part after the last delimiter and leaves the part
// before it. Without the delimiter (or with an empty one): returns "" and
// leaves text alone. An empty answer therefore does not mean "not found";
// a loop over a list takes pieces until text no longer holds the
// delimiter and then uses text as the last piece.
QString CutAtDelimiter(QString& text, const QString& delimiter, bool fromLeft);

}  // namespace store
