#pragma once
// The grid cell being edited in place: the row and column the batch grid's
// editor `TM` writes into. Program-wide, as the column-mapping editor of
// the batch import works on the same two values; they keep their values
// after the editor hides.
#include <QtGlobal>

namespace mainwin {

inline qint32 EditRow = 0;
inline qint32 EditCol = 0;

}  // namespace mainwin
