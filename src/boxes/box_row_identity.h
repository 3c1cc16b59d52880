#pragma once
// Which box is which when the canvas is rebuilt. A box's Tag names its row
// only until rows are deleted or the grid is loaded again; then the canvas
// is rebuilt from rows that no longer match the boxes. So every box notes,
// whenever its row is shown on it or captured from it, the grid's row
// generation: a count of the changes that move or drop rows (a new
// layout, a load, a deletion). Appending rows and writing cells, a save's
// new IDs included, leave the generation as it is.
#include <QString>

class QObject;

namespace boxes {

class BoxParamGrid;

// Notes on box that its Tag names its row in the grid as it is now.
void NoteBoxRow(const BoxParamGrid& grid, QObject* box);

// Whether box's Tag still names its row: the grid's rows have not moved
// since the box noted it.
bool BoxKnowsItsRow(const BoxParamGrid& grid, const QObject* box);

// The ID (column 0) of box's row while the grid's rows have not moved
// since the box noted its row; empty once they have, for a box that never
// noted one, and for a row without ID.
QString BoxRowID(const BoxParamGrid& grid, const QObject* box);

}  // namespace boxes
