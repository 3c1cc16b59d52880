// `FillAutoNumberBoxes`: the automatic numbers and the first items of the
// custom lists, made afresh whenever a bill is started.
#include "automation/auto_fill.h"

#include "automation/box_data_type.h"
#include "automation/custom_type_key.h"
#include "automation/leave_text_box.h"
#include "automation/next_auto_number.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "document/open_format.h"
#include "platform/runtime/vb_runtime.h"
#include "store/settings_table.h"

namespace automation {
namespace {

// Step 2: the next number no bill of the box carries (next_auto_number.h).
// A box never printed keeps what it holds, so that its first number is
// the user's, unless labels carry that number already.
void FillAutoNumber(int index, qint32 row, const boxes::BoxParamGrid& grid, const QString& format) {
    const qint32 id = platform::CLng(grid.TextMatrix(row, boxes::kColID));
    if (!boxes::IsSavedBoxID(id))
        return;
    const QString shown = OpenBoxText(index);
    std::optional<QString> next = NextAutoNumber(format, id);
    if (!next && !shown.isEmpty() && AutoNumberTaken(format, id, shown))
        next = FirstFreeAutoNumber(format, id, shown);
    if (!next)
        return;
    SetOpenBoxText(index, *next);
    LeaveTextBox(index);
}

// Step 3: the list's first item, or "" when the list is empty or missing.
void FillFirstListItem(int index, int code, const QString& format) {
    const QString list = store::GetParam(CustomTypeKey(format, code));
    SetOpenBoxText(index, list.section(u';', 0, 0));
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
    ForEachOpenTextBox([&](int index, qint32 row, boxes::BoxParamGrid& grid) {
        const int code = TypeCodeOfRow(grid, row);
        if (code == kAutoNumber)
            FillAutoNumber(index, row, grid, format);
        else if (IsListType(code, StoredTypeOfRow(grid, row)))
            FillFirstListItem(index, code, format);
    });
}

void FillAutoNumbers() {
    const QString format = document::Open().Name();
    ForEachOpenTextBox([&](int index, qint32 row, boxes::BoxParamGrid& grid) {
        if (TypeCodeOfRow(grid, row) == kAutoNumber)
            FillAutoNumber(index, row, grid, format);
    });
}

}  // namespace automation
