/*
 * Refills a combo box with one column's values, dropping whatever it listed before.
 */
#include "mainwin/store/fmt_column_list.h"

#include "store/fmt_column_list.h"

#include <QComboBox>

namespace store {

void FillFmtColumnList(QComboBox* combo, const QString& column) {
    combo->clear();
    combo->addItems(FmtColumnValues(column));
}

}  // namespace store
