#pragma once
// `FindInGrid`: the keyword search of the batch and history grids. Each
// press selects the next data row holding the keyword and scrolls it to
// the top; the next press goes on after it, round the end of the grid.
#include <QString>

namespace platform {
class GridModel;
}

namespace automation {

// The message of a search that went round the grid without a hit.
inline const QString kNothingFoundMessage = QStringLiteral("没有查到相关的记录！");

// keyword receives itself without blanks at either end. True when a row
// was found: it is then selected whole (data columns) and scrolled to the
// top. An empty keyword or a grid without data rows: false, no message.
// No hit in the other rows: kNothingFoundMessage, false, the selection
// and scrolling unchanged. Cells match by exact, case-sensitive containment;
// fixed rows and columns are never searched.
bool FindInGrid(platform::GridModel& grid, QString& keyword);

}  // namespace automation
