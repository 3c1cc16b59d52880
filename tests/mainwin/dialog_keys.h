#pragma once
// What a clerk does in a property dialog, as the dialog tests do it: a
// field's text replaced key by key, a code picked from a list, and the
// box parameter grid's cells read before and after.
#include "platform/grid/grid_model.h"
#include "platform/runtime/vb_runtime.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace dialogkeys {

// The field's text replaced by typing: all of it selected, deleted, and
// text typed key by key.
inline void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// The item of the list whose leading number is code ("311｜..." for 311),
// picked as a click picks it; a list without it fails the test.
inline void Pick(QComboBox* combo, int code) {
    for (int i = 0; i < combo->count(); ++i) {
        if (platform::Val(combo->itemText(i)) == code) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return;
        }
    }
    FAIL() << "no item " << code;
}

// The grid's data rows, each as its cells' texts.
using GridCells = std::vector<QStringList>;
inline GridCells CellsOf(const platform::GridModel& grid) {
    GridCells all;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.Cols(); ++c)
            row << grid.TextMatrix(r, c);
        all.push_back(row);
    }
    return all;
}

}  // namespace dialogkeys
