#pragma once
// Finding the row of a box identity (column 0 of `BoxParamGrid`) in
// constant time: a table from identity to its first row, made again from
// the grid after the grid changed column 0 or its rows. Inside a batch of
// grid changes, which the grid does not announce until it ends, the rows
// are searched one by one instead.
//
// The answer is the one a search from the first data row down gives: the
// first row whose column 0 reads as the identity, and a failure when a row
// above it (or, with no match, any row) holds no number there.
#include "platform/grid/grid_model.h"

#include <QtGlobal>

#include <optional>
#include <unordered_map>

namespace boxes {

class BoxIdIndex {
public:
    // Follows the grid's announcements of change from now on.
    void Watch(platform::GridModel& grid);
    void Invalidate() { stale_ = true; }

    // Throws platform::ConversionError for a column 0 that is no number
    // above the match.
    std::optional<int> FirstRow(const platform::GridModel& grid, qint64 id);

private:
    static std::optional<int> Search(const platform::GridModel& grid, qint64 id);
    void Rebuild(const platform::GridModel& grid);

    std::unordered_map<qint64, int> firstRow_;
    std::optional<int> firstNonNumber_;
    bool stale_ = true;
};

}  // namespace boxes
