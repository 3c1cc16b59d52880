#pragma once
// A list box of the values of one column of `Fmt`.
#include <QString>

class QComboBox;

namespace store {

// `FillFmtColumnList`: the combo's items become FmtColumnValues(column)
// (store/fmt_column_list.h).
void FillFmtColumnList(QComboBox* combo, const QString& column);

}  // namespace store
