/*
 * Answers which row first holds an identity, from a table that is rebuilt only when a question
 * finds it stale. The grid's signals merely mark it stale, so many changes in a row cost one
 * rebuild. During a batch the table is neither used nor refreshed, and Search walks the rows
 * directly. Both ways must give the same answer and the same failure.
 */
#include "boxes/box_id_index.h"

#include "boxes/box_param_columns.h"
#include "boxes/whole_number.h"
#include "platform/runtime/vb_runtime.h"

#include <string>

namespace boxes {

namespace {

[[noreturn]] void NotANumber(int row) {
    throw platform::ConversionError("类型不匹配: column 0 of BoxParamGrid row " + std::to_string(row) +
                                    " is no number");
}

}  // namespace

void BoxIdIndex::Watch(platform::GridModel& grid) {
    QObject::connect(&grid, &platform::GridModel::didReset, &grid, [this] { Invalidate(); });
    QObject::connect(&grid, &platform::GridModel::rowCountChanged, &grid, [this] { Invalidate(); });
    // A change counts if its column span includes the identity column, even when it starts or ends
    // elsewhere.
    QObject::connect(&grid, &platform::GridModel::cellsChanged, &grid, [this](int, int col1, int, int col2) {
        if (col1 <= kColID && kColID <= col2)
            Invalidate();
    });
}

std::optional<int> BoxIdIndex::FirstRow(const platform::GridModel& grid, qint64 id) {
    if (grid.InBatch())
        return Search(grid, id);
    if (stale_)
        Rebuild(grid);
    const auto found = firstRow_.find(id);
    // With 5, "x" and 7 in rows 1 to 3, asking for 5 gives row 1, while 7 and an absent 9 both
    // throw for row 2, as a walk from the top would.
    if (firstNonNumber_ && (found == firstRow_.end() || *firstNonNumber_ < found->second))
        NotANumber(*firstNonNumber_);
    if (found == firstRow_.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> BoxIdIndex::Search(const platform::GridModel& grid, qint64 id) {
    const int rows = grid.Rows();
    for (int row = grid.FixedRows(); row < rows; ++row) {
        const std::optional<double> value = platform::TryCDbl(grid.TextMatrix(row, kColID));
        if (!value)
            NotANumber(row);
        if (WholeNumber(*value) == id)
            return row;
    }
    return std::nullopt;
}

void BoxIdIndex::Rebuild(const platform::GridModel& grid) {
    firstRow_.clear();
    firstNonNumber_.reset();
    const int rows = grid.Rows();
    for (int row = grid.FixedRows(); row < rows; ++row) {
        const std::optional<double> value = platform::TryCDbl(grid.TextMatrix(row, kColID));
        if (!value) {
            if (!firstNonNumber_)
                firstNonNumber_ = row;
            continue;
        }
        // try_emplace leaves an existing entry alone, so a duplicate identity keeps its upper row.
        // A number that is not whole is skipped without being an error.
        if (const std::optional<qint64> id = WholeNumber(*value))
            firstRow_.try_emplace(*id, row);
    }
    // Cleared last, so a rebuild cut short by an exception is done again.
    stale_ = false;
}

}  // namespace boxes
