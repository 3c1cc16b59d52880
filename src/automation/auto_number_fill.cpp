// `FillAutoNumberBoxes`: the automatic numbers and the first items of the
// custom lists, made afresh whenever a bill is started.
#include "automation/auto_fill.h"

#include "automation/box_data_type.h"
#include "automation/custom_type_key.h"
#include "automation/leave_text_box.h"
#include "automation/next_auto_number.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_param_grid.h"
#include "boxes/text_box.h"
#include "document/open_format.h"
#include "store/settings_table.h"

namespace automation {
namespace {

// Step 2: the next number no bill of the box carries (next_auto_number.h).
// A box never printed keeps what it holds, so that its first number is
// the user's, unless labels carry that number already.
void FillAutoNumber(boxes::TextBox& box, int index, const boxes::BoxParamGrid& grid, const QString& format) {
    const qint32 id = grid.GetCtlID(&box);
    if (!boxes::IsSavedBoxID(id))
        return;
    std::optional<QString> next = NextAutoNumber(format, id);
    if (!next && !box.Text().isEmpty() && AutoNumberTaken(format, id, box.Text()))
        next = FirstFreeAutoNumber(format, id, box.Text());
    if (!next)
        return;
    box.SetText(*next);
    LeaveTextBox(index);
}

// Step 3: the list's first item, or "" when the list is empty or missing.
void FillFirstListItem(boxes::TextBox& box, int index, int code, const QString& format) {
    const QString list = store::GetParam(CustomTypeKey(format, code));
    box.SetText(list.section(u';', 0, 0));
    LeaveTextBox(index);
}

// A stored value such as 130.5 has the list code 130 but is no list type.
bool IsListType(int code, double stored) {
    constexpr double first = kFirstCustomList;
    constexpr double last = kLastCustomList;
    return code >= kFirstCustomList && code <= kLastCustomList && stored >= first && stored <= last;
}

}  // namespace

void FillAutoNumberBoxes() {
    const QString format = document::Open().Name();
    ForEachOpenTextBox([&](boxes::TextBox& box, int index, boxes::BoxParamGrid& grid) {
        const int code = DataTypeCodeOf(grid, &box);
        if (code == kAutoNumber)
            FillAutoNumber(box, index, grid, format);
        else if (IsListType(code, StoredTypeValue(grid, &box)))
            FillFirstListItem(box, index, code, format);
    });
}

void FillAutoNumbers() {
    const QString format = document::Open().Name();
    ForEachOpenTextBox([&](boxes::TextBox& box, int index, boxes::BoxParamGrid& grid) {
        if (DataTypeCodeOf(grid, &box) == kAutoNumber)
            FillAutoNumber(box, index, grid, format);
    });
}

}  // namespace automation
