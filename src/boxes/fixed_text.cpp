#include "boxes/fixed_text.h"

#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/box_row_identity.h"
#include "boxes/text_box.h"
#include "platform/runtime/vb_runtime.h"

#include <QPointer>

#include <exception>

namespace boxes {

namespace {

// Marks a box whose edits already reach its row.
constexpr char kBoundProperty[] = "fixedTextBound";

bool IsDataRow(const BoxParamGrid& grid, int row) { return row >= grid.FixedRows() && row < grid.Rows(); }

void WriteMem(BoxParamGrid& grid, int row, const QString& text) {
    if (grid.TextMatrix(row, kColMem) != text)
        grid.SetTextMatrix(row, kColMem, text);
}

// From now on every change of the box's text reaches the `Mem` of the row
// its Tag names, while that row is a fixed text's.
bool Bind(BoxParamGrid& grid, TextBox& box) {
    if (box.property(kBoundProperty).toBool())
        return false;
    box.setProperty(kBoundProperty, true);
    QPointer<BoxParamGrid> owner(&grid);
    QObject::connect(&box, &TextBox::TextChanged, &box, [owner, box = &box] {
        // A box whose rows were deleted or loaded again waits for the
        // rebuild: its Tag may name another box's row now.
        if (!owner || !BoxKnowsItsRow(*owner, box))
            return;
        try {
            const int row = BoxParamGrid::RowOfBox(box);
            if (IsFixedTextRow(*owner, row))
                WriteMem(*owner, row, box->Text());
        } catch (const std::exception&) {
            // A box whose Tag names no row has no working copy to keep.
        }
    });
    return true;
}

}  // namespace

bool IsFixedTextRow(const BoxParamGrid& grid, int row) {
    if (!IsDataRow(grid, row))
        return false;
    const std::optional<qint16> kind = platform::TryCInt(grid.TextMatrix(row, kColClas));
    return kind == kTextBox && grid.TextMatrix(row, kColLBL).isEmpty();
}

void ShowFixedText(BoxParamGrid& grid, int row, TextBox& box) {
    const bool fresh = Bind(grid, box);
    if (!IsFixedTextRow(grid, row))
        return;
    if (fresh)
        box.SetText(grid.TextMatrix(row, kColMem));
    else
        WriteMem(grid, row, box.Text());
}

void CaptureFixedText(BoxParamGrid& grid, int row, TextBox& box) {
    Bind(grid, box);
    if (IsFixedTextRow(grid, row))
        WriteMem(grid, row, box.Text());
}

}  // namespace boxes
