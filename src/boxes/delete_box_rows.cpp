#include "boxes/delete_box_rows.h"

#include "boxes/box_arrays.h"
#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_grid.h"
#include "designer/selected_look.h"
#include "store/grid_rows.h"

#include <exception>
#include <functional>
#include <set>

namespace boxes {
namespace {

int IndexOf(const QObject* box) {
    const BoxControl* control = AsBoxControl(box);
    return control ? control->Index() : 0;
}

}  // namespace

std::vector<int> RowsOfSelectedAndCurrent(const BoxArrays& boxes, const QObject* current) {
    const BoxParamGrid& grid = boxes.Grid();
    const int currentIndex = IndexOf(current);
    // A set: the box under the menu is often selected as well, and its row
    // must go once, not take its neighbour with it.
    std::set<int, std::greater<>> rows;
    for (int kind = 0; kind < kBoxKindCount; ++kind) {
        for (int index = boxes.LastCtlIndex(kind); index >= FirstCtlIndex(kind); --index) {
            const QWidget* box = boxes.GetCtlByIndex(index);
            if (!box || !(index == currentIndex || designer::IsCtlSelected(box)))
                continue;
            try {
                const int row = BoxParamGrid::RowOfBox(box);
                // The grid clamps a range to its data rows: a Tag outside
                // them would take another box's row with it.
                if (row >= grid.FixedRows() && row < grid.Rows())
                    rows.insert(row);
            } catch (const std::exception&) {
                // A box without a row has nothing to delete in the grid.
            }
        }
    }
    return {rows.begin(), rows.end()};
}

void DeleteBoxRows(BoxParamGrid& grid, const std::vector<int>& rowsHighestFirst) {
    for (int row : rowsHighestFirst) {
        int from = row, to = row;
        store::DeleteGridRows(grid, from, to, false);
    }
}

}  // namespace boxes
