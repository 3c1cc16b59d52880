/*
 * Finds a box's kind and row, then opens the one dialog for that kind, giving up silently if
 * either lookup fails.
 */
#include "mainwin/designer/open_property_dialog.h"

#include "boxes/box_param_grid.h"
#include "designer/box_properties.h"
#include "mainwin/designer/edit_ctl_dialog.h"
#include "mainwin/designer/pro_chk_dialog.h"
#include "mainwin/designer/pro_lbl_dialog.h"
#include "mainwin/designer/pro_line_dialog.h"
#include "mainwin/designer/pro_pic_dialog.h"

#include <exception>
#include <optional>

namespace mainwin {

void OpenPropertyDialog(boxes::BoxArrays& boxes, QObject* box) {
    const std::optional<int> kind = designer::BoxKindOf(box);
    if (!kind)
        return;
    int row = 0;
    // Only the row lookup is guarded: an exception from a dialog's opening below reaches the
    // caller, here the menu's `mCtlset_Click` when it comes from there.
    try {
        row = boxes::BoxParamGrid::RowOfBox(box);
    } catch (const std::exception&) {
        return;
    }
    switch (*kind) {
    case 0:
        OpenEditCtl(row);
        break;
    case 1:
        OpenProChk(boxes, row);
        break;
    case 2:
        OpenProPic(boxes, row);
        break;
    case 3:
        OpenProLine(boxes, row);
        break;
    case 4:
        OpenProLBL(boxes, row);
        break;
    default:
        break;
    }
}

}  // namespace mainwin
