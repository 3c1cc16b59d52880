#pragma once
// A rebuild over the rows the canvas shows already (the zoom, a new page
// size) need not throw the boxes away: each box is shown again for its own
// row, as a new box for the row would look, at the canvas's scale now. The
// result is the one of a full rebuild, with the same Tags and indexes and
// the boxes holding what they held, and costs a fraction of it. It differs
// in two corners: a box whose row has no ID keeps what it holds (a full
// rebuild finds it no owner), and a property its row leaves as it is (a
// cell empty or no number, `ApplyRowToCtl`) keeps the box's value rather
// than going back to the template's.
#include "boxes/canvas_scale.h"

#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace boxes {

class BoxArrays;

// The boxes of the rows, in grid order, when they are the ones a rebuild
// would make: one live box per data row of a kind, numbered by kind in grid
// order, each with its row as Tag and still knowing that row (rows neither
// moved nor dropped since it was shown, box_row_identity.h), and no box
// besides. nullopt when the canvas shows anything else.
using RowBoxes = std::vector<std::pair<int, QWidget*>>;
std::optional<RowBoxes> BoxesOfShownRows(const BoxArrays& boxes);

// Shows row again on its box: the template's look (the selected look
// undone), the row applied at scale, the box and its `NameLabel` visible,
// a picture box's content drawn again at its size.
void ReshowRow(BoxArrays& boxes, int row, QWidget* box, const CanvasScale& scale);

}  // namespace boxes
