/*
 * Compares what BoxMenuSetupFor yields for box kinds 0 to 4, unlocked and locked, with a table of
 * expected menus. Two helpers walk kBoxMenuItems, read each item's state through its member
 * pointer and join the matching names with spaces, so one string comparison covers both membership
 * and order. In the table the lock changes which items are enabled, while the visible items and
 * the caption stay the same.
 */
#include "designer/box_menu_setup.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

// The names of the items that show, and of those among them that cannot
// be chosen, in menu order.
QString Visible(const BoxMenuSetup& s) {
    QStringList names;
    for (const BoxMenuItem& item : kBoxMenuItems)
        if ((s.*item.state).visible) names << QLatin1String(item.name);
    return names.join(QLatin1Char(' '));
}

// An item has to be visible to be listed, so one that is hidden and disabled at once needs no
// entry in the expected text.
QString Disabled(const BoxMenuSetup& s) {
    QStringList names;
    for (const BoxMenuItem& item : kBoxMenuItems)
        if ((s.*item.state).visible && !(s.*item.state).enabled) names << QLatin1String(item.name);
    return names.join(QLatin1Char(' '));
}

struct Row {
    int kind;
    bool locked;
    const char* visible;
    const char* disabled;
    const char* rtlCaption;
};

// Fits kind 0, where mCopy, mPaste, L3 and L5 stay enabled under the lock. Kind 1 spells out its
// own list because mReCtlList does not show there.
const char* const kLockedCommands = "mCtlSet mAddCtl mCopyCtl mDeleteCtl mRtlCtl mReCtlList";

const Row kRows[] = {
    {0, false, "mCopy mPaste L3 mCtlSet mAddCtl mCopyCtl mDeleteCtl L5 mRtlCtl mReCtlList", "",
     "建立关联链"},
    {0, true, "mCopy mPaste L3 mCtlSet mAddCtl mCopyCtl mDeleteCtl L5 mRtlCtl mReCtlList",
     kLockedCommands, "建立关联链"},
    {1, false, "mCtlSet mAddCtl mCopyCtl mDeleteCtl L5 mRtlCtl", "", "设置单选"},
    {1, true, "mCtlSet mAddCtl mCopyCtl mDeleteCtl L5 mRtlCtl",
     "mCtlSet mAddCtl mCopyCtl mDeleteCtl mRtlCtl", "设置单选"},
    {2, false, "mAddPic mInputBarCode L4 mCtlSet mAddCtl mCopyCtl mDeleteCtl", "", "建立关联链"},
    {2, true, "mAddPic mInputBarCode L4 mCtlSet mAddCtl mCopyCtl mDeleteCtl",
     "mCtlSet mAddCtl mCopyCtl mDeleteCtl", "建立关联链"},
    {3, false, "mCtlSet mAddCtl mCopyCtl mDeleteCtl", "", "建立关联链"},
    {3, true, "mCtlSet mAddCtl mCopyCtl mDeleteCtl", "mCtlSet mAddCtl mCopyCtl mDeleteCtl",
     "建立关联链"},
    {4, false, "mCtlSet mAddCtl mCopyCtl mDeleteCtl", "", "建立关联链"},
    {4, true, "mCtlSet mAddCtl mCopyCtl mDeleteCtl", "mCtlSet mAddCtl mCopyCtl mDeleteCtl",
     "建立关联链"},
};

TEST(BoxMenuSetup, ItemsByKindAndLock) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " locked " << row.locked);
        const BoxMenuSetup s = BoxMenuSetupFor(row.kind, row.locked);
        EXPECT_EQ(Visible(s), QString::fromUtf8(row.visible));
        EXPECT_EQ(Disabled(s), QString::fromUtf8(row.disabled));
        // The caption is compared for kinds 2 to 4 as well, although mRtlCtl is hidden there.
        EXPECT_EQ(s.mRtlCtlCaption, QString::fromUtf8(row.rtlCaption));
    }
}

}  // namespace
}  // namespace designer
