/*
 * Derives the whole state of the box menu from the box's kind and the format lock. Visibility
 * follows the kind alone and the lock only disables, so a locked box still shows the same items.
 */
#include "designer/box_menu_setup.h"

namespace designer {

namespace {

constexpr int kTextBox = 0;
constexpr int kCheckBox = 1;
constexpr int kPictureBox = 2;

}  // namespace

// The size is fixed at 13: an entry left out would leave a null name and a null member pointer at
// the end for whoever walks the table.
const std::array<BoxMenuItem, 13> kBoxMenuItems = {{
    {"mCopy", &BoxMenuSetup::mCopy},
    {"mPaste", &BoxMenuSetup::mPaste},
    {"L3", &BoxMenuSetup::L3},
    {"mAddPic", &BoxMenuSetup::mAddPic},
    {"mInputBarCode", &BoxMenuSetup::mInputBarCode},
    {"L4", &BoxMenuSetup::L4},
    {"mCtlSet", &BoxMenuSetup::mCtlSet},
    {"mAddCtl", &BoxMenuSetup::mAddCtl},
    {"mCopyCtl", &BoxMenuSetup::mCopyCtl},
    {"mDeleteCtl", &BoxMenuSetup::mDeleteCtl},
    {"L5", &BoxMenuSetup::L5},
    {"mRtlCtl", &BoxMenuSetup::mRtlCtl},
    {"mReCtlList", &BoxMenuSetup::mReCtlList},
}};

BoxMenuSetup BoxMenuSetupFor(int kind, bool locked) {
    const bool text = kind == kTextBox;
    const bool picture = kind == kPictureBox;
    const bool linkable = kind == kTextBox || kind == kCheckBox;
    const bool editable = !locked;

    BoxMenuSetup s;
    // Text copy and paste, and picture or barcode choice, change only the
    // box's content, so the lock leaves them available.
    s.mCopy = s.mPaste = s.L3 = {text, true};
    s.mAddPic = s.mInputBarCode = s.L4 = {picture, true};
    // These apply to a box of any kind, so the lock alone decides about them.
    s.mCtlSet = s.mAddCtl = s.mCopyCtl = s.mDeleteCtl = {true, editable};
    // The separator shows together with mRtlCtl below it, which text and check boxes share.
    s.L5 = {linkable, true};
    s.mRtlCtl = {linkable, editable};
    s.mReCtlList = {text, editable};
    s.mRtlCtlCaption = kind == kCheckBox ? QStringLiteral("设置单选") : QStringLiteral("建立关联链");
    return s;
}

}  // namespace designer
