#pragma once
// Which column of the batch grid (`BatchGrid`, `MF.MSF`(1)) feeds which box
// of the open format. The grid as the batch readers lay it out: row 0
// (hidden) holds in each column from `FixedCols` on the `BoxIndex` of the
// box the column feeds; row 1 the captions; records from row `FixedRows`
// (2), record r in row r + 1. A column 50 twips wide or narrower has no
// text in any record (the fitting gives an empty column exactly 50).
#include <QtGlobal>

#include <unordered_map>

namespace platform {
class GridModel;
}

namespace batch {

// The first column of each `BoxIndex` named in row 0. Read once per record
// instead of once per box: a wide format has hundreds of both.
std::unordered_map<qint32, int> FirstColumnOfIndex(const platform::GridModel& grid);

// Whether column col holds text in the records: wider than 50 twips.
bool ColumnHoldsText(const platform::GridModel& grid, int col);

// Whether the records give box `index` the cells of a column: row 0
// names the index in a column that is not empty (wider than 50 twips). A
// box they do not feed keeps what it shows from record to record.
bool RecordsFeedBox(const platform::GridModel& grid, qint32 index);

}  // namespace batch
