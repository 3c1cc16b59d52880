#include "mainwin/designer/popup_menu_form.h"

#include <exception>

#include "designer/clear_ctl_command.h"
#include "designer/output_picture.h"
#include "designer/next_bill_commands.h"

#include "platform/windows/center_form.h"
#include "platform/windows/disabled_while.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace designer {

namespace {

QMenu* AddMenu(QWidget* form, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, form);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

template <typename Handler>
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, PopupMenuForm* form,
                 Handler handler) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    QObject::connect(item, &QAction::triggered, form, handler);
    return item;
}

// An item with no command of its own.
QAction* AddPlainItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

QAction* AddSeparator(QMenu* menu, const char* name) {
    QAction* line = menu->addSeparator();
    line->setObjectName(QLatin1String(name));
    return line;
}

void Apply(QAction* item, const MenuItemState& state) {
    item->setVisible(state.visible);
    if (!item->isSeparator()) item->setEnabled(state.enabled);
}

PopupMenuForm*& TheForm() {
    static PopupMenuForm* form = nullptr;
    return form;
}

BackgroundPicCommands& TheBackgroundPicCommands() {
    static BackgroundPicCommands commands;
    return commands;
}

BoxMenuCommands& TheBoxMenuCommands() {
    static BoxMenuCommands commands;
    return commands;
}

std::function<void()>& AutoGetDateCommand() {
    static std::function<void()> command;
    return command;
}

std::function<void()>& AutoCreatePSDCommand() {
    static std::function<void()> command;
    return command;
}

NextBillCommands& TheNextBillCommands() {
    static NextBillCommands commands;
    return commands;
}

// A box-menu command on the box: a copy of it, as the command may wire the
// canvas again and install others; its failures are the user's no concern.
void RunBoxCommand(std::function<void(QObject*)> BoxMenuCommands::*member, QObject* box) {
    if (const auto command = TheBoxMenuCommands().*member) {
        try {
            command(box);
        } catch (const std::exception&) {
        }
    }
}

std::function<void()>& ClearCtlCommand() {
    static std::function<void()> command;
    return command;
}

}  // namespace

PopupMenuForm::PopupMenuForm(QWidget* parent)
    : QWidget(parent), CMD(platform::SharedCommonDialog()) {
    setObjectName(QStringLiteral("菜单"));
    setWindowTitle(QStringLiteral("弹出菜单"));
    BuildBoxMenu();
    BuildCanvasMenu();
    BuildOtherMenus();
    Form_Load();
}

void PopupMenuForm::BuildBoxMenu() {
    m_CtlSet = AddMenu(this, "m_CtlSet", QStringLiteral("CTL_Set"));
    QMenu* m = m_CtlSet;
    mCopy = AddItem(m, "mCopy", QStringLiteral("复制文本"), this, &PopupMenuForm::mCopy_Click);
    mPaste = AddItem(m, "mPaste", QStringLiteral("粘贴文本"), this, &PopupMenuForm::mPaste_Click);
    L3 = AddSeparator(m, "L3");
    mAddPic = AddItem(m, "mAddPic", QStringLiteral("添加  图片"), this, &PopupMenuForm::mAddPic_Click);
    mInputBarCode = AddItem(m, "mInputBarCode", QStringLiteral("输入条形码"), this,
                            &PopupMenuForm::mInputBarCode_Click);
    L4 = AddSeparator(m, "L4");
    mCtlSet = AddItem(m, "mCtlSet", QStringLiteral("设置内容框"), this, &PopupMenuForm::mCtlset_Click);
    mAddCtl = AddItem(m, "mAddCtl", QStringLiteral("添加内容框"), this, &PopupMenuForm::mAddCtl_Click);
    mCopyCtl = AddItem(m, "mCopyCtl", QStringLiteral("复制内容框"), this, &PopupMenuForm::mCopyCtl_Click);
    mDeleteCtl = AddItem(m, "mDeleteCtl", QStringLiteral("删除内容框"), this,
                         &PopupMenuForm::mDeleteCtl_Click);
    L5 = AddSeparator(m, "L5");
    mRtlCtl = AddItem(m, "mRtlCtl", QStringLiteral("建立关联链"), this, &PopupMenuForm::mRtlCtl_Click);
    mReCtlList = AddItem(m, "mReCtlList", QStringLiteral("建立相关项"), this,
                         &PopupMenuForm::mReCtlList_Click);
}

void PopupMenuForm::BuildCanvasMenu() {
    mPicGraph = AddMenu(this, "mPicGraph", QStringLiteral("单据菜单"));
    QMenu* m = mPicGraph;
    mAddBills = AddItem(m, "mAddBills", QStringLiteral("添加下一张单据"), this,
                        &PopupMenuForm::mAddBills_Click);
    mAddBillsAndPrint = AddItem(m, "mAddBillsAndPrint", QStringLiteral("打印并添加单据"), this,
                                &PopupMenuForm::mAddBillsAndPrint_Click);
    L6 = AddSeparator(m, "L6");
    mAutoGetDate = AddItem(m, "mAutoGetDate", QStringLiteral("自动生成日期"), this,
                           &PopupMenuForm::mAutoGetDate_Click);
    mAutoCreatePSD = AddItem(m, "mAutoCreatePSD", QStringLiteral("自动生成密码"), this,
                             &PopupMenuForm::mAutoCreatePSD_Click);
    mClearCtl = AddItem(m, "mClearCtl", QStringLiteral("清空内容"), this, &PopupMenuForm::mClearCtl_Click);
    L2 = AddSeparator(m, "L2");
    mCtlAdd = AddItem(m, "mCtlAdd", QStringLiteral("添加内容框"), this, &PopupMenuForm::mCtlAdd_Click);
    L1 = AddSeparator(m, "L1");
    mModiBackgroundPic = AddItem(m, "mModiBackgroundPic", QStringLiteral("更换背景图"), this,
                                 &PopupMenuForm::mModiBackgroundPic_Click);
    mClearBackPic = AddItem(m, "mClearBackPic", QStringLiteral("清除背景图"), this,
                            &PopupMenuForm::mClearBackPic_Click);
}

void PopupMenuForm::BuildOtherMenus() {
    mFmtOp = AddMenu(this, "mFmtOp", QStringLiteral("格式操作"));
    // The item carries no command: choosing it does nothing.
    mDelFmt = AddPlainItem(mFmtOp, "mDelFmt", QStringLiteral("删除格式"));

    mMSF = AddMenu(this, "mMSF", QStringLiteral("表格"));
    mOutMSF = AddItem(mMSF, "mOutMSF", QStringLiteral("导出表格"), this, &PopupMenuForm::mOutMSF_Click);

    mPic = AddMenu(this, "mPic", QStringLiteral("图片"));
    mOutputPic = AddItem(mPic, "mOutputPic", QStringLiteral("导出图片"), this,
                         &PopupMenuForm::mOutputPic_Click);

    mNode = AddMenu(this, "mNode", QStringLiteral("结点"));
    mDelNode = AddItem(mNode, "mDelNode", QStringLiteral("删除"), this, &PopupMenuForm::mDelNode_Click);
    mReName = AddItem(mNode, "mReName", QStringLiteral("改名"), this, &PopupMenuForm::mReName_Click);

    mRootNode = AddMenu(this, "mRootNode", QStringLiteral("根结点"));
    mAddClassNode = AddItem(mRootNode, "mAddClassNode", QStringLiteral("添加格式分类"), this,
                            &PopupMenuForm::mAddClassNode_Click);
}

void PopupMenuForm::Form_Load() { platform::CenterForm(this); }

// ---- Item set-up ---------------------------------------------------------

void PopupMenuForm::SetupBoxMenu(int kind, bool locked) {
    const BoxMenuSetup setup = BoxMenuSetupFor(kind, locked);
    for (const BoxMenuItem& item : kBoxMenuItems) {
        auto* action = m_CtlSet->findChild<QAction*>(QLatin1String(item.name),
                                                     Qt::FindDirectChildrenOnly);
        Q_ASSERT(action);
        if (action) Apply(action, setup.*item.state);
    }
    mRtlCtl->setText(setup.mRtlCtlCaption);
}

void PopupMenuForm::SetFormatLocked(bool locked) {
    for (QAction* item : {mCtlSet, mAddCtl, mDeleteCtl}) item->setEnabled(!locked);
}

void PopupMenuForm::SetupCanvasMenu(bool locked) {
    for (QAction* item : {mCtlAdd, mModiBackgroundPic, mClearBackPic}) item->setEnabled(!locked);
}

void PopupMenuForm::SetupFormatListMenu(bool rowHasText) { mDelFmt->setEnabled(rowHasText); }

// ---- Commands --------------------------------------------------------------
// The commands reach the main window and the statistics window through the
// hooks those install; an item whose hook is not installed does nothing.

// A copy of the command: clearing may run the boxes' own handlers, which
// may install other commands meanwhile.
void PopupMenuForm::mClearCtl_Click() {
    if (const auto clear = ClearCtlCommand())
        clear();
}

void SetClearCtlCommand(std::function<void()> command) { ClearCtlCommand() = std::move(command); }

// "设置内容框" on `Ctl`. A copy of the command: the canvas may be wired
// again, installing another, while the dialog opens. A box whose dialog
// cannot be opened leaves the designer as it was.
void PopupMenuForm::mCtlset_Click() {
    if (const auto setCtl = TheBoxMenuCommands().setCtl) {
        try {
            setCtl(Ctl);
        } catch (const std::exception&) {
        }
    }
}
// The single-choice ring of check boxes; failures reach the caller.
void PopupMenuForm::RtlCheckBox() {
    if (const auto ring = TheBoxMenuCommands().ring)
        ring(Ctl);
}

void PopupMenuForm::mCopy_Click() { RunBoxCommand(&BoxMenuCommands::copyText, Ctl); }
void PopupMenuForm::mPaste_Click() { RunBoxCommand(&BoxMenuCommands::pasteText, Ctl); }
void PopupMenuForm::mAddPic_Click() { RunBoxCommand(&BoxMenuCommands::addPic, Ctl); }
void PopupMenuForm::mInputBarCode_Click() { RunBoxCommand(&BoxMenuCommands::inputBarCode, Ctl); }
// A copy of the command: it may rebuild the canvas and with it install
// other commands while it runs.
void PopupMenuForm::mAddCtl_Click() {
    if (const auto add = TheBoxMenuCommands().addCtl)
        add(0, 0);
}
void PopupMenuForm::mCopyCtl_Click() { RunBoxCommand(&BoxMenuCommands::copyCtl, Ctl); }
void PopupMenuForm::mDeleteCtl_Click() {
    if (const auto remove = TheBoxMenuCommands().deleteSelectedCtl)
        remove(Ctl.data());
}
// A check box gets its single-choice ring, a text box its relation ring;
// other boxes nothing.
void PopupMenuForm::mRtlCtl_Click() {
    const QVariant kind = Ctl ? Ctl->property("BoxKind") : QVariant();
    if (kind == QVariant(1)) {
        try {
            RtlCheckBox();
        } catch (const std::exception&) {
        }
    } else if (kind == QVariant(0)) {
        RunBoxCommand(&BoxMenuCommands::ring, Ctl);
    }
}
void PopupMenuForm::mReCtlList_Click() {
    if (Ctl && Ctl->property("BoxKind") == QVariant(0))
        RunBoxCommand(&BoxMenuCommands::chain, Ctl);
}

// Copies of the commands: filing and printing let events run, and the
// canvas may install other commands meanwhile.
void PopupMenuForm::mAddBills_Click() {
    if (const auto add = TheNextBillCommands().addBill)
        add();
}

void PopupMenuForm::mAddBillsAndPrint_Click() {
    if (const auto addAndPrint = TheNextBillCommands().addBillAndPrint)
        addAndPrint();
}

void SetNextBillCommands(NextBillCommands commands) { TheNextBillCommands() = std::move(commands); }

void PopupMenuForm::mAutoGetDate_Click() {
    if (const auto fill = AutoGetDateCommand())
        fill();
}

void SetAutoGetDateCommand(std::function<void()> command) { AutoGetDateCommand() = std::move(command); }

void PopupMenuForm::mAutoCreatePSD_Click() {
    if (const auto fill = AutoCreatePSDCommand())
        fill();
}

void SetAutoCreatePSDCommand(std::function<void()> command) { AutoCreatePSDCommand() = std::move(command); }

// The new box's corner goes where the canvas menu was opened.
void PopupMenuForm::mCtlAdd_Click() {
    if (const auto add = TheBoxMenuCommands().addCtl)
        add(Mouse_X, Mouse_Y);
}

void SetBoxMenuCommands(BoxMenuCommands commands) { TheBoxMenuCommands() = std::move(commands); }

void PopupMenuForm::mModiBackgroundPic_Click() {
    // A copy: the command may install other commands while it runs.
    if (const auto modify = TheBackgroundPicCommands().modify)
        modify();
}

void PopupMenuForm::mClearBackPic_Click() {
    if (const auto clear = TheBackgroundPicCommands().clear)
        clear();
}

void SetBackgroundPicCommands(BackgroundPicCommands commands) {
    TheBackgroundPicCommands() = std::move(commands);
}

static ExportGridCommand& TheExportGridCommand() {
    static ExportGridCommand command;
    return command;
}

void SetExportGridCommand(ExportGridCommand command) { TheExportGridCommand() = std::move(command); }

// The statistics grid, the one grid whose menu has the item, is saved
// under this sheet name.
// The export's progress window lets events through: the grid's window
// takes no input until the file is written, so nothing refills the grid
// meanwhile.
void PopupMenuForm::mOutMSF_Click() {
    if (const auto exportGrid = TheExportGridCommand(); exportGrid && MSFCtl) {
        const platform::DisabledWhile held(MSFCtl->window());
        exportGrid(MSFCtl->Model(), CMD, QStringLiteral("Velmora统计数据"));
    }
}
// `PicCtl` is let go in every case, saved, cancelled or failed.
void PopupMenuForm::mOutputPic_Click() {
    OutputPicture(PicCtl.data(), CMD, Pic1);
    PicCtl = nullptr;
}

// The format tree connects its own commands to these three items
// (deleting, renaming a node, adding a category): it knows the clicked node.
void PopupMenuForm::mDelNode_Click() {}
void PopupMenuForm::mReName_Click() {}
void PopupMenuForm::mAddClassNode_Click() {}

// ---- The one form --------------------------------------------------------

PopupMenuForm& MenuForm() {
    PopupMenuForm*& form = TheForm();
    if (!form) {
        form = new PopupMenuForm;
        // A form still loaded when the application ends goes with it.
        static const bool cleanupRegistered = [] {
            qAddPostRoutine([] {
                delete TheForm();
                TheForm() = nullptr;
            });
            return true;
        }();
        Q_UNUSED(cleanupRegistered);
    }
    return *form;
}

void LoadMenuForm() { MenuForm(); }

void UnloadMenuForm() {
    PopupMenuForm* form = TheForm();
    TheForm() = nullptr;
    // Deleted later: the unload may come from inside one of its own menus.
    if (form != nullptr)
        form->deleteLater();
}

bool MenuFormLoaded() { return TheForm() != nullptr; }

}  // namespace designer
