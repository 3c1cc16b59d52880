#pragma once
// What `SetupBoxMenu` makes of the box menu `m_CtlSet` before each popup,
// worked out apart from the menu itself: which items show and which can be
// chosen, by the kind of the box under the menu and the format lock.
#include <QString>

#include <array>

namespace designer {

struct MenuItemState {
    bool visible = true;
    bool enabled = true;
    friend bool operator==(const MenuItemState&, const MenuItemState&) = default;
};

// One member per item of `m_CtlSet`, in menu order (L3, L4, L5 are the
// separators).
struct BoxMenuSetup {
    MenuItemState mCopy, mPaste, L3;
    MenuItemState mAddPic, mInputBarCode, L4;
    MenuItemState mCtlSet, mAddCtl, mCopyCtl, mDeleteCtl;
    MenuItemState L5, mRtlCtl, mReCtlList;
    QString mRtlCtlCaption;  // "设置单选" for a check box, else "建立关联链"
};

// kind is the box's `BoxKind` (0 text, 1 check, 2 picture, 3 line,
// 4 label); locked is the lock "锁定格式" ticked (`O2`(2) = 1).
BoxMenuSetup BoxMenuSetupFor(int kind, bool locked);

// The items by their names, in menu order, for whoever walks them all.
struct BoxMenuItem {
    const char* name;
    MenuItemState BoxMenuSetup::*state;
};
extern const std::array<BoxMenuItem, 13> kBoxMenuItems;

}  // namespace designer
