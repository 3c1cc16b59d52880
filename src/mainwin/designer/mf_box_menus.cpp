// The right presses that open the designer's menus of `菜单`: the box menu
// `m_CtlSet` on a box, or on the canvas over a line's body, and the canvas
// menu `mPicGraph` elsewhere on the canvas. The menus' commands run while
// the menu is up; whatever they do to the canvas, the press's handler
// finishes without the box it started on.
#include "mainwin/mf.h"

#include "boxes/box_kind.h"
#include "boxes/get_ctl_clas.h"
#include "designer/popup_menu.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/run_alone.h"
#include "platform/geometry/cursor_pos.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/windows/disabled_while.h"

#include <QCheckBox>

namespace mainwin {
namespace {

// A menu command that fails must not end the program from inside the
// mouse event.
void PopUp(QMenu* menu, const QWidget* owner, double x, double y) {
    RunAlone("popup menu", [&] { designer::ShowPopupMenu(menu, owner, x, y); });
}

}  // namespace

void MF::SetupBoxMenu(qint16 kind, bool locked) { designer::MenuForm().SetupBoxMenu(kind, locked); }

void MF::BoxRightPress(QWidget* box) {
    if (!box)
        return;
    // A text box being typed into keeps its editor, with its selection for
    // "复制文本" and "粘贴文本": disabling it would end the typing and
    // convert its text first.
    const bool editing = box->hasFocus();
    // The box takes no input while its menu is up.
    const platform::DisabledWhile disabled(editing ? nullptr : box);
    designer::PopupMenuForm& menu = designer::MenuForm();
    menu.Ctl = box;
    RunAlone("SetupBoxMenu", [&] { SetupBoxMenu(boxes::GetCtlClas(box), FormatLockValue(*this) == 1); });
    // The menu opens where the pointer is, over the box whatever this
    // window's layout.
    qint32 x = 0, y = 0;
    platform::GetCursorPosTwips(x, y);
    PopUp(menu.m_CtlSet, nullptr, x, y);
}

}  // namespace mainwin
