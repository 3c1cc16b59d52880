/*
 * Checks the form that holds the popup menus: captions and items, the setups that show, hide or
 * lock items, the form's life from load to unload, and how a chosen item is run. Most tests build
 * a PopupMenuForm of their own, while the life-cycle tests go through LoadMenuForm, MenuForm and
 * UnloadMenuForm, which share one form. Popping up is tested with a chooser that answers in the
 * user's place. That chooser and the box commands are process-wide and hold references to a test's
 * locals, so they are reset before the test is over.
 */
#include "designer/popup_menu.h"
#include "mainwin/designer/popup_menu_form.h"

#include "platform/geometry/screen_metrics.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace designer {
namespace {

struct MenuRow {
    const char* menu;
    const char* caption;
    // Items in menu order as "name=caption"; "-" for a separator's caption.
    QStringList items;
};

// The expected menus, items in order. The items named L and a digit are the separators, written as
// "L3=-".
const MenuRow kMenus[] = {
    {"m_CtlSet", "CTL_Set",
     {"mCopy=复制文本", "mPaste=粘贴文本", "L3=-", "mAddPic=添加  图片", "mInputBarCode=输入条形码",
      "L4=-", "mCtlSet=设置内容框", "mAddCtl=添加内容框", "mCopyCtl=复制内容框",
      "mDeleteCtl=删除内容框", "L5=-", "mRtlCtl=建立关联链", "mReCtlList=建立相关项"}},
    {"mPicGraph", "单据菜单",
     {"mAddBills=添加下一张单据", "mAddBillsAndPrint=打印并添加单据", "L6=-",
      "mAutoGetDate=自动生成日期", "mAutoCreatePSD=自动生成密码", "mClearCtl=清空内容", "L2=-",
      "mCtlAdd=添加内容框", "L1=-", "mModiBackgroundPic=更换背景图", "mClearBackPic=清除背景图"}},
    {"mFmtOp", "格式操作", {"mDelFmt=删除格式"}},
    {"mMSF", "表格", {"mOutMSF=导出表格"}},
    {"mPic", "图片", {"mOutputPic=导出图片"}},
    {"mNode", "结点", {"mDelNode=删除", "mReName=改名"}},
    {"mRootNode", "根结点", {"mAddClassNode=添加格式分类"}},
};

QStringList ItemsOf(const QMenu& menu) {
    QStringList items;
    // The name is kept for separators too, so two of them changing places would be noticed; their
    // text is replaced by "-".
    for (const QAction* a : menu.actions())
        items << a->objectName() + QLatin1Char('=') +
                     (a->isSeparator() ? QStringLiteral("-") : a->text());
    return items;
}

TEST(PopupMenuForm, EveryMenuHasItsCaptionAndItemsInOrder) {
    PopupMenuForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("弹出菜单"));
    const auto menus = form.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    // The lookup by name below would miss a menu that is not in the table; the count of direct
    // children catches it.
    EXPECT_EQ(menus.size(), qsizetype(std::size(kMenus)));
    for (const MenuRow& row : kMenus) {
        SCOPED_TRACE(row.menu);
        auto* menu = form.findChild<QMenu*>(QLatin1String(row.menu));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromUtf8(row.caption));
        EXPECT_EQ(ItemsOf(*menu), row.items);
        for (const QAction* a : menu->actions()) {
            EXPECT_FALSE(a->isCheckable()) << qPrintable(a->objectName());
            EXPECT_TRUE(a->shortcut().isEmpty()) << qPrintable(a->objectName());
        }
    }
}

// The lookup by name finds an item even if the form's member pointed elsewhere. This test takes
// the other way: from the member to the name of the object it points to.
TEST(PopupMenuForm, MembersAreTheNamedMenusAndItems) {
    PopupMenuForm form;
    const std::pair<QObject*, const char*> named[] = {
        {form.m_CtlSet, "m_CtlSet"},   {form.mPicGraph, "mPicGraph"},
        {form.mFmtOp, "mFmtOp"},       {form.mMSF, "mMSF"},
        {form.mPic, "mPic"},           {form.mNode, "mNode"},
        {form.mRootNode, "mRootNode"}, {form.mCtlSet, "mCtlSet"},
        {form.mRtlCtl, "mRtlCtl"},     {form.mCtlAdd, "mCtlAdd"},
        {form.mClearBackPic, "mClearBackPic"}, {form.mDelFmt, "mDelFmt"},
        {form.mOutMSF, "mOutMSF"},     {form.mOutputPic, "mOutputPic"},
        {form.mAddClassNode, "mAddClassNode"}, {form.L5, "L5"},
    };
    for (const auto& [object, name] : named) EXPECT_EQ(object->objectName(), QLatin1String(name));
    // The form has no file dialog of its own: CMD is the shared one, so what is set on either is
    // seen by both.
    EXPECT_EQ(&form.CMD, &platform::SharedCommonDialog());
}

// The expected states come from BoxMenuSetupFor itself, so this tests that they are carried over
// to the actions, not the rules behind them. All ten setups run on one form, so each must also
// undo what the one before it hid or disabled.
TEST(PopupMenuForm, BoxMenuSetupReachesTheItems) {
    PopupMenuForm form;
    for (int kind = 0; kind <= 4; ++kind) {
        for (bool locked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " locked " << locked);
            form.SetupBoxMenu(kind, locked);
            const BoxMenuSetup expected = BoxMenuSetupFor(kind, locked);
            for (const BoxMenuItem& item : kBoxMenuItems) {
                auto* a = form.m_CtlSet->findChild<QAction*>(QLatin1String(item.name));
                ASSERT_NE(a, nullptr) << item.name;
                // item.state is a pointer to member that picks this item's entry out of the setup.
                EXPECT_EQ(a->isVisible(), (expected.*item.state).visible) << item.name;
                // Qt keeps a hidden item disabled; only a shown one can be chosen.
                if (a->isVisible() && !a->isSeparator()) {
                    EXPECT_EQ(a->isEnabled(), (expected.*item.state).enabled) << item.name;
                }
            }
            EXPECT_EQ(form.mRtlCtl->text(), expected.mRtlCtlCaption);
        }
    }
}

TEST(PopupMenuForm, LockCanvasAndFormatListSetups) {
    PopupMenuForm form;
    form.SetFormatLocked(true);
    EXPECT_FALSE(form.mCtlSet->isEnabled());
    EXPECT_FALSE(form.mAddCtl->isEnabled());
    EXPECT_FALSE(form.mDeleteCtl->isEnabled());
    EXPECT_TRUE(form.mCopyCtl->isEnabled());  // the lock leaves copying alone
    form.SetFormatLocked(false);
    EXPECT_TRUE(form.mCtlSet->isEnabled() && form.mAddCtl->isEnabled() && form.mDeleteCtl->isEnabled());

    form.SetupCanvasMenu(true);
    for (const QAction* a : form.mPicGraph->actions()) {
        // Locking the canvas menu disables these three items and must leave the others enabled.
        const bool lockable = a == form.mCtlAdd || a == form.mModiBackgroundPic || a == form.mClearBackPic;
        EXPECT_EQ(a->isEnabled(), !lockable) << qPrintable(a->objectName());
    }
    // Setting up unlocked has to enable the three again, since the same form serves every popup.
    form.SetupCanvasMenu(false);
    for (const QAction* a : form.mPicGraph->actions()) EXPECT_TRUE(a->isEnabled()) << qPrintable(a->objectName());

    form.SetupFormatListMenu(false);
    EXPECT_FALSE(form.mDelFmt->isEnabled());
    form.SetupFormatListMenu(true);
    EXPECT_TRUE(form.mDelFmt->isEnabled());
}

// Expects that no shared form is loaded at the start, and leaves none behind.
TEST(PopupMenuForm, LivesFromLoadToUnloadAndIsNeverShown) {
    EXPECT_FALSE(MenuFormLoaded());
    LoadMenuForm();
    ASSERT_TRUE(MenuFormLoaded());
    PopupMenuForm* first = &MenuForm();
    EXPECT_EQ(&MenuForm(), first);
    EXPECT_FALSE(first->isVisible());

    // Held by a unique_ptr so that the test can delete the box while the form still points to it.
    auto box = std::make_unique<QWidget>();
    first->Ctl = box.get();
    first->Mouse_X = 1200;
    EXPECT_EQ(MenuForm().Ctl.data(), box.get());  // kept between popups
    box.reset();
    EXPECT_TRUE(MenuForm().Ctl.isNull());  // a deleted box is no target

    UnloadMenuForm();
    EXPECT_FALSE(MenuFormLoaded());
    // MenuForm() after an unload gives a new form, so the 1200 set above is gone.
    EXPECT_EQ(MenuForm().Mouse_X, 0);      // the next use starts afresh
    // The line above brought a form to life again; it is unloaded here so that later tests start
    // without one.
    UnloadMenuForm();
}

// At 15 twips a pixel the work area is 1024 x 728 pixels. The form is centred in those 728 rows,
// not in the full 768, and half a pixel is allowed for an odd remainder.
TEST(PopupMenuForm, LoadCentresTheFormAboveTheTaskbar) {
    // 1024 x 768 pixels with a 40-pixel taskbar at the bottom.
    platform::OverrideScreen(platform::ScreenMetrics{QSizeF(1024 * 15, 768 * 15),
                                                     QRectF(0, 0, 1024 * 15, 728 * 15)});
    PopupMenuForm form;
    const QSize frame = form.frameGeometry().size();
    EXPECT_NEAR(form.x(), (1024 - frame.width()) / 2.0, 0.5);
    EXPECT_NEAR(form.y(), (768 - 40 - frame.height()) / 2.0, 0.5);
    // The override holds for the whole process and would otherwise reach the tests that follow.
    platform::OverrideScreen(std::nullopt);
}

// The process must end cleanly with the form never unloaded (a crash in
// the application's tear-down fails this test).
TEST(PopupMenuForm, FormStillLoadedAtExitGoesWithTheApplication) {
    LoadMenuForm();
    // The target is one of the form's own items, so it is destroyed along with the form while Ctl
    // still refers to it.
    MenuForm().Ctl = MenuForm().mCtlSet;
    EXPECT_TRUE(MenuFormLoaded());
}

// ---- Popping up ----------------------------------------------------------

struct PopupFixture : testing::Test {
    // The chooser of a test captures its locals by reference, so it must not outlive the test,
    // even one that failed.
    ~PopupFixture() override { SetPopupMenuChooser({}); }
};

TEST_F(PopupFixture, TwipsBecomePixelsAtTheOwner) {
    QWidget window;
    window.setGeometry(200, 100, 400, 300);
    QWidget canvas(&window);
    canvas.setGeometry(30, 40, 200, 200);
    const QPoint origin = canvas.mapToGlobal(QPoint(0, 0));
    // 1500 / 15 = 100 and 750 / 15 = 50, counted from the canvas's corner and not the window's.
    EXPECT_EQ(PopupScreenPoint(&canvas, 1500, 750), origin + QPoint(100, 50));
    // 22 / 15 is 1.47 and 8 / 15 is 0.53; both round to 1, where cutting off would give 0 for the
    // second.
    EXPECT_EQ(PopupScreenPoint(&canvas, 22, 8), origin + QPoint(1, 1));  // nearest pixel
    // Without an owner the point counts from the screen's corner.
    EXPECT_EQ(PopupScreenPoint(nullptr, 300, 450), QPoint(20, 30));
}

TEST_F(PopupFixture, ChosenItemRunsOnlyWhenItCanBeChosen) {
    PopupMenuForm form;
    QMenu* shownMenu = nullptr;
    QPoint shownAt;
    QAction* answer = nullptr;
    // answer is captured by reference, so the steps below change the user's choice without
    // installing the chooser again.
    SetPopupMenuChooser([&](QMenu& menu, QPoint at) {
        shownMenu = &menu;
        shownAt = at;
        return answer;
    });
    // The count runs on over the whole test: it becomes 1 with the first popup and must stay there
    // when a choice is refused.
    QSignalSpy ctlAdd(form.mCtlAdd, &QAction::triggered);

    answer = form.mCtlAdd;
    ShowPopupMenu(form.mPicGraph, nullptr, 150, 300);
    EXPECT_EQ(shownMenu, form.mPicGraph);
    EXPECT_EQ(shownAt, QPoint(10, 20));
    EXPECT_EQ(ctlAdd.count(), 1);

    // The chooser still returns the disabled item, so it is ShowPopupMenu that has to refuse it.
    form.SetupCanvasMenu(true);  // disabled: the user cannot pick it
    ShowPopupMenu(form.mPicGraph, nullptr, 0, 0);
    EXPECT_EQ(ctlAdd.count(), 1);

    form.SetupCanvasMenu(false);
    // The item is enabled again and the answer unchanged; it is refused because it belongs to
    // mPicGraph, not mPic.
    ShowPopupMenu(form.mPic, nullptr, 0, 0);  // not an item of that menu
    EXPECT_EQ(ctlAdd.count(), 1);

    QSignalSpy paste(form.mPaste, &QAction::triggered);
    form.SetupBoxMenu(2, false);  // a picture box has no text paste
    answer = form.mPaste;
    ShowPopupMenu(form.m_CtlSet, nullptr, 0, 0);
    EXPECT_EQ(paste.count(), 0);
}

TEST_F(PopupFixture, WithoutWindowSystemOrChooserThePopupClosesAtOnce) {
    PopupMenuForm form;
    // No chooser is installed here. The call has to return by itself; a menu waiting for a choice
    // would hang the test.
    ShowPopupMenu(form.m_CtlSet, nullptr, 0, 0);
    EXPECT_FALSE(form.m_CtlSet->isVisible());
}

// One call of the installed box commands.
struct BoxCommandCall {
    // The defaulted comparison covers every field, so comparing the two lists checks the kind,
    // order, point and target of the calls together.
    QString what;
    qint32 x = 0, y = 0;
    const QObject* target = nullptr;
    friend bool operator==(const BoxCommandCall&, const BoxCommandCall&) = default;
};

// "添加内容框" in either menu and "删除内容框" reach the installed box
// commands with their target: the canvas point for the canvas menu, the
// default place for the box menu, the box under the menu for deleting.
TEST(PopupMenuForm, AddAndDeleteItemsRunTheBoxCommands) {
    std::vector<BoxCommandCall> calls;
    PopupMenuForm form;
    // Triggered before any command is installed: the items must cope with empty commands.
    form.mCtlAdd->trigger();
    form.mDeleteCtl->trigger();
    EXPECT_TRUE(calls.empty()) << "nothing installed: nothing happens";

    BoxMenuCommands commands;
    // Adding has no target and deleting has no point, so the unused fields are filled with nullptr
    // and 0.
    commands.addCtl = [&](qint32 x, qint32 y) { calls.push_back({"add", x, y, nullptr}); };
    commands.deleteSelectedCtl = [&](QObject* current) { calls.push_back({"delete", 0, 0, current}); };
    SetBoxMenuCommands(commands);
    QWidget box;
    form.Ctl = &box;
    form.Mouse_X = 1230;
    form.Mouse_Y = 4560;
    form.mCtlAdd->trigger();
    form.mAddCtl->trigger();
    form.mDeleteCtl->trigger();
    // The commands refer to calls, a local of this test, so they are taken out before it ends. The
    // trigger after this must add nothing to the list.
    SetBoxMenuCommands({});
    form.mCtlAdd->trigger();
    // mCtlAdd passes on the mouse point kept in the form, 1230 and 4560. mAddCtl passes 0, 0
    // although the same point is set, and mDeleteCtl passes the box in Ctl.
    const std::vector<BoxCommandCall> expected = {
        {"add", 1230, 4560, nullptr}, {"add", 0, 0, nullptr}, {"delete", 0, 0, &box}};
    EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace designer
