#pragma once
// A box row as a loaded format has it, appended to the parameter grid:
// kind, name, place and size in mm, font 宋体 and its size (a line keeps
// column 12 for its width: pass an empty size to leave it).
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"

#include <QString>

namespace boxrows {

inline int AddBoxRow(boxes::BoxParamGrid& grid, int kind, const QString& name, double x, double y,
                     double w, double h, const QString& fSize = QStringLiteral("10.5")) {
    const int row = grid.AppendNewBoxRow();
    grid.SetTextMatrix(row, boxes::kColClas, QString::number(kind));
    grid.SetTextMatrix(row, boxes::kColLBL, name);
    grid.SetTextMatrix(row, boxes::kColX, QString::number(x));
    grid.SetTextMatrix(row, boxes::kColY, QString::number(y));
    grid.SetTextMatrix(row, boxes::kColW, QString::number(w));
    grid.SetTextMatrix(row, boxes::kColH, QString::number(h));
    grid.SetTextMatrix(row, boxes::kColFName, QStringLiteral("宋体"));
    if (!fSize.isEmpty())
        grid.SetTextMatrix(row, boxes::kColFSize, fSize);
    return row;
}

}  // namespace boxrows
