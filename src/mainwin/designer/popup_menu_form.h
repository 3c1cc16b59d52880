#pragma once
// `菜单`: the hidden form (caption "弹出菜单") that holds every popup menu
// of the program and the one common dialog `CMD` the whole program shares
// for its open, save, font and colour dialogs. It is never shown.
//
// A window that owns a right press writes the target into one of the public
// variables, sets up the items, and pops up one of the top menus with
// ShowPopupMenu (popup_menu.h); the chosen item's command reads the target
// back from the same variable. The variables keep their last values between
// popups.
#include "designer/box_menu_setup.h"
#include "platform/grid/flex_grid.h"
#include "platform/tell/common_dialog.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

namespace designer {

class PopupMenuForm : public QWidget {
    Q_OBJECT
public:
    explicit PopupMenuForm(QWidget* parent = nullptr);

    // ---- Public variables, in declaration order ----
    // The input box (or grid) the next command acts on.
    QPointer<QObject> Ctl;
    // The canvas point of the last right press on the empty canvas, in
    // twips on the page canvas.
    qint32 Mouse_X = 0;
    qint32 Mouse_Y = 0;
    // The grid "导出表格" exports.
    QPointer<platform::FlexGrid> MSFCtl;
    // The picture box "导出图片" captures; none again after each export.
    QPointer<QWidget> PicCtl;

    // ---- Controls ----
    // `CMD`: the shared common dialog; its settings stay as the last use
    // left them.
    platform::CommonDialog& CMD;
    // `Pic1`: receives the captured window picture before it is saved.
    QImage Pic1;

    // ---- The seven top menus and their items, in menu order ----
    // `m_CtlSet` "CTL_Set": right press on an input box, or on the canvas
    // over a line.
    QMenu* m_CtlSet;
    QAction *mCopy, *mPaste, *L3, *mAddPic, *mInputBarCode, *L4;
    QAction *mCtlSet, *mAddCtl, *mCopyCtl, *mDeleteCtl, *L5, *mRtlCtl, *mReCtlList;
    // `mPicGraph` "单据菜单": right press on the empty canvas.
    QMenu* mPicGraph;
    QAction *mAddBills, *mAddBillsAndPrint, *L6, *mAutoGetDate, *mAutoCreatePSD, *mClearCtl;
    QAction *L2, *mCtlAdd, *L1, *mModiBackgroundPic, *mClearBackPic;
    // `mFmtOp` "格式操作": right press on the main window's format list.
    QMenu* mFmtOp;
    QAction* mDelFmt;
    // `mMSF` "表格": a non-left press on the statistics grid.
    QMenu* mMSF;
    QAction* mOutMSF;
    // `mPic` "图片": right press on the statistics chart.
    QMenu* mPic;
    QAction* mOutputPic;
    // `mNode` "结点": right press on a category or format node of the tree.
    QMenu* mNode;
    QAction *mDelNode, *mReName;
    // `mRootNode` "根结点": right press on the tree's root node.
    QMenu* mRootNode;
    QAction* mAddClassNode;

    // ---- Item set-up before a popup ----
    // `SetupBoxMenu`: shows, hides and enables the items of `m_CtlSet` for
    // a box of that `BoxKind` under the lock (`O2`(2) = 1), and captions
    // `mRtlCtl` "设置单选" or "建立关联链".
    void SetupBoxMenu(int kind, bool locked);
    // Locking or unlocking the format: `mCtlSet`, `mAddCtl` and
    // `mDeleteCtl` can be chosen exactly when it is not locked.
    void SetFormatLocked(bool locked);
    // The canvas menu: `mCtlAdd`, `mModiBackgroundPic` and `mClearBackPic`
    // can be chosen exactly when the format is not locked.
    void SetupCanvasMenu(bool locked);
    // The format-list menu: `mDelFmt` can be chosen when the clicked row
    // has text in its column 2.
    void SetupFormatListMenu(bool rowHasText);

    // ---- Public methods called from other windows ----
    void mClearCtl_Click();
    void mCtlset_Click();
    void RtlCheckBox();

private:
    // `Form_Load`, run once the form is built: the form is only centred.
    void Form_Load();
    void BuildBoxMenu();
    void BuildCanvasMenu();
    void BuildOtherMenus();

    // Box menu.
    void mCopy_Click();
    void mPaste_Click();
    void mAddPic_Click();
    void mInputBarCode_Click();
    void mAddCtl_Click();
    void mCopyCtl_Click();
    void mDeleteCtl_Click();
    void mRtlCtl_Click();
    void mReCtlList_Click();
    // Canvas menu.
    void mAddBills_Click();
    void mAddBillsAndPrint_Click();
    void mAutoGetDate_Click();
    void mAutoCreatePSD_Click();
    void mCtlAdd_Click();
    void mModiBackgroundPic_Click();
    void mClearBackPic_Click();
    // Statistics window menus.
    void mOutMSF_Click();
    void mOutputPic_Click();
    // Format-tree menus.
    void mDelNode_Click();
    void mReName_Click();
    void mAddClassNode_Click();
};

// What the canvas menu's items "更换背景图" and "清除背景图" run: the main
// window installs them while it exists (the designer knows no main window).
// They are program-wide, not the form's, as the form is made anew at every
// load. Unset, the items do nothing.
struct BackgroundPicCommands {
    std::function<void()> modify;  // `ImportBackPicture` of the open format
    std::function<void()> clear;   // `ClearBackPicture` of the open format
};
void SetBackgroundPicCommands(BackgroundPicCommands commands);

// What the canvas menu's item "自动生成日期" runs: content automation's
// `AutoFillBoxes`, which the main window installs. Unset, the item does
// nothing.
void SetAutoGetDateCommand(std::function<void()> command);

// What the canvas menu's item "自动生成密码" runs: content automation's
// `FillCipherBoxes`, which the main window installs. Unset, the item does
// nothing.
void SetAutoCreatePSDCommand(std::function<void()> command);

// What "导出表格" of the grid menu runs: the grid export (the batch
// subsystem's `ExportGrid`) of `MSFCtl` with `CMD` and a sheet name, which
// the main window installs. Unset, the item does nothing.
using ExportGridCommand = std::function<void(platform::GridModel& grid, platform::CommonDialog& dialog,
                                             const QString& sheetName)>;
void SetExportGridCommand(ExportGridCommand command);

// What "添加内容框" of the box and canvas menus and "删除内容框" of the box
// menu run: the main window's `AddCtl` and `DeleteSelectedCtl`, which it
// installs while it exists (the designer knows neither the boxes nor the
// window). Unset, the items do nothing.
struct BoxMenuCommands {
    // `AddCtl`(-1, x, y): the user picks the kind; (0, 0) keeps the new
    // box at its default place.
    std::function<void(qint32 x, qint32 y)> addCtl;
    // `DeleteSelectedCtl`(current): the selected boxes and current.
    std::function<void(QObject* current)> deleteSelectedCtl;
    // "设置内容框": the property dialog of the box's kind, shown modeless
    // on the box's row.
    std::function<void(QObject* box)> setCtl;
    // "复制文本" and "粘贴文本" on a text box.
    std::function<void(QObject* box)> copyText;
    std::function<void(QObject* box)> pasteText;
    // "添加  图片" and "输入条形码" on a picture box.
    std::function<void(QObject* box)> addPic;
    std::function<void(QObject* box)> inputBarCode;
    // "复制内容框": copies of the selected boxes and the box.
    std::function<void(QObject* box)> copyCtl;
    // The ring through column 19 from the box over the selected boxes of
    // its kind ("建立关联链", and `RtlCheckBox`'s "设置单选"); failures
    // reach the caller.
    std::function<void(QObject* box)> ring;
    // "建立相关项": the open chain through column 22.
    std::function<void(QObject* box)> chain;
};
void SetBoxMenuCommands(BoxMenuCommands commands);

// The program's one `菜单`, created (and loaded) on first use.
PopupMenuForm& MenuForm();

// The main window loads the form at start-up and unloads it at shut-down.
// After an unload the next use creates it anew, with fresh variables.
void LoadMenuForm();
void UnloadMenuForm();
bool MenuFormLoaded();

}  // namespace designer
