// The main window's menu bar: every menu and item with its caption, its
// design-time tick and the handler its click runs.
#include "mainwin/mf.h"

#include "mainwin/designer/mf_control_factory.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace mainwin {
namespace {

using ctl::ControlName;

// With `into` given, the new menu hangs inside it as a submenu and belongs to it, and `parent`
// goes unused. With `into` null, the menu belongs to `parent` and appears nowhere until someone
// adds it to a menu bar, as the loop in BuildMenus does.
QMenu* AddMenu(QWidget* parent, QMenu* into, const char* name, const QString& caption) {
    QMenu* menu = into != nullptr ? into->addMenu(caption) : new QMenu(caption, parent);
    menu->setObjectName(QString::fromUtf8(name));
    return menu;
}

// Handler may be a member function of MF or a lambda. Qt drops the checked flag that `triggered`
// carries when the handler takes no argument, so the parameterless handlers fit. With mf as the
// context object, the connection ends when the window is destroyed, so a lambda that captured the
// window cannot run after it.
template <class Handler>
QAction* AddItem(QMenu* menu, const QString& name, const QString& caption, MF* mf, Handler handler) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    QObject::connect(item, &QAction::triggered, mf, handler);
    return item;
}

// Takes a plain literal name and hands it on as a QString, which picks the overload above.
template <class Handler>
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, MF* mf, Handler handler) {
    return AddItem(menu, QString::fromUtf8(name), caption, mf, handler);
}

// A format option: Qt turns the tick over on every click, which is all
// most of them do at once; the format takes them in when it is saved.
QAction* AddOption(QMenu* menu, const char* name, const QString& caption, bool ticked) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromUtf8(name));
    // Checkable comes before the tick, because the tick only counts on a checkable action. Setting
    // it from code emits `toggled` but not `triggered`, so the starting state runs no click
    // handler.
    item->setCheckable(true);
    item->setChecked(ticked);
    return item;
}

}  // namespace

// The six builders fill the member pointers that the loop reads, so all of them must run before
// it. The list's order is the order on the bar. `mAlign` and `mCtlSize` are left out because they
// already hang inside `mCtlSame`.
void MF::BuildMenus() {
    BuildPrintMenu();
    BuildFormatMenu();
    BuildBoxMenu();
    BuildSettingsMenu();
    BuildToolsMenu();
    BuildHelpMenu();
    // The menu bar does not take ownership here; the menus stay children of the window.
    for (QMenu* menu : {mPrint, mFormat, mCtlSame, m_Set, mTools, mHelp})
        menuBar()->addMenu(menu);
}

void MF::BuildPrintMenu() {
    mPrint = AddMenu(this, nullptr, "mPrint", QStringLiteral("打印(&P)"));
    const QString captions[2] = {QStringLiteral("打印当前单据"), QStringLiteral("打印所有单据")};
    // Each lambda captures i by value, since the loop variable is gone by the time of a click. The
    // second item therefore calls m_PCom_Click(1), which passes the 1 on to COM_Click.
    for (qint16 i = 0; i < 2; ++i)
        m_PCom[i] = AddItem(mPrint, ControlName("m_PCom", i), captions[i], this, [this, i] { m_PCom_Click(i); });
}

void MF::BuildFormatMenu() {
    mFormat = AddMenu(this, nullptr, "mFormat", QStringLiteral("格式(&F)"));
    mNewFmt = AddItem(mFormat, "mNewFmt", QStringLiteral("新建格式"), this, &MF::mNewFmt_Click);
    const QString captions[3] = {QStringLiteral("选择格式"), QStringLiteral("保存格式"), QStringLiteral("另存格式")};
    // The items keep the indexes 30 to 32, while the captions count from 0: i = 31 takes
    // captions[1], "保存格式", and runs m_FCom_Click(31). mManageFmt_Click calls index 30 directly, so
    // renumbering here must be matched there.
    for (qint16 i = 30; i <= 32; ++i)
        m_FCom[i] = AddItem(mFormat, ControlName("m_FCom", i), captions[i - 30], this, [this, i] { m_FCom_Click(i); });
    mFormat->addSeparator();
    mManageFmt = AddItem(mFormat, "mManageFmt", QStringLiteral("管理格式"), this, &MF::mManageFmt_Click);
    mFormat->addSeparator();
    mOutputFormat = AddItem(mFormat, "mOutputFormat", QStringLiteral("导出格式"), this, &MF::mOutputFormat_Click);
    mInputFormat = AddItem(mFormat, "mInputFormat", QStringLiteral("导入格式"), this, &MF::mInputFormat_Click);
    DownFmt = AddItem(mFormat, "DownFmt", QStringLiteral("下载格式"), this, &MF::DownFmt_Click);
}

void MF::BuildBoxMenu() {
    mCtlSame = AddMenu(this, nullptr, "mCtlSame", QStringLiteral("内容框设置(&C)"));
    // Passing `mCtlSame` as `into` makes this a submenu, shown where it was added, ahead of the
    // size submenu.
    mAlign = AddMenu(this, mCtlSame, "mAlign", QStringLiteral("内容框对齐"));
    mAlignLeft = AddItem(mAlign, "mAlignLeft", QStringLiteral("左对齐"), this, &MF::mAlignLeft_Click);
    mAlignRight = AddItem(mAlign, "mAlignRight", QStringLiteral("右对齐"), this, &MF::mAlignRight_Click);
    mAlignTop = AddItem(mAlign, "mAlignTop", QStringLiteral("顶端对齐"), this, &MF::mAlignTop_Click);
    mAlighBottom = AddItem(mAlign, "mAlighBottom", QStringLiteral("底部对齐"), this, &MF::mAlighBottom_Click);
    mCtlSize = AddMenu(this, mCtlSame, "mCtlSize", QStringLiteral("内容框尺寸"));
    mAlighWidth = AddItem(mCtlSize, "mAlighWidth", QStringLiteral("统一宽度"), this, &MF::mAlighWidth_Click);
    mAlighHight = AddItem(mCtlSize, "mAlighHight", QStringLiteral("统一高度"), this, &MF::mAlighHight_Click);
    mAlignSize = AddItem(mCtlSize, "mAlignSize", QStringLiteral("统一尺寸"), this, &MF::mAlignSize_Click);
}

// Two kinds of entry mix here: options that carry a tick, and items that run a handler.
void MF::BuildSettingsMenu() {
    m_Set = AddMenu(this, nullptr, "m_Set", QStringLiteral("设置"));
    mSetPaper = AddOption(m_Set, "mSetPaper", QStringLiteral("自动设置纸张"), true);
    mDiTuPrint = AddOption(m_Set, "mDiTuPrint", QStringLiteral("连同底图打印"), true);
    mPrintRulers = AddOption(m_Set, "mPrintRulers", QStringLiteral("打印标尺坐标"), false);
    // The one option with a handler of its own. It listens to `triggered`, so a tick set from code
    // writes nothing to the registry.
    connect(mPrintRulers, &QAction::triggered, this, &MF::mPrintRulers_Click);
    m_Set->addSeparator();
    mMonthZero = AddOption(m_Set, "mMonthZero", QStringLiteral("中文月加“零”"), true);
    mSetCrlfChr = AddItem(m_Set, "mSetCrlfChr", QStringLiteral("设置换行特殊符"), this, &MF::mSetCrlfChr_Click);
    mStrBarCodeStand =
        AddItem(m_Set, "mStrBarCodeStand", QStringLiteral("设置条码标准"), this, &MF::mStrBarCodeStand_Click);
    mSetCashChr = AddItem(m_Set, "mSetCashChr", QStringLiteral("设置货币符号"), this, &MF::mSetCashChr_Click);
    mNumCut = AddItem(m_Set, "mNumCut", QStringLiteral("设置小数进位"), this, &MF::mNumCut_Click);
    mInvoicePSDSet = AddItem(m_Set, "mInvoicePSDSet", QStringLiteral("设置票据密码"), this, &MF::mInvoicePSDSet_Click);
    mAutoFontsize = AddOption(m_Set, "mAutoFontsize", QStringLiteral("自动缩小字体"), true);
    m_Set->addSeparator();
    mPagesAutoJump = AddOption(m_Set, "mPagesAutoJump", QStringLiteral("多页自动跳转"), false);
    mClearAfterPrint = AddOption(m_Set, "mClearAfterPrint", QStringLiteral("打印后自动清空"), false);
    mForbidPicClear = AddOption(m_Set, "mForbidPicClear", QStringLiteral("禁止图片清空"), true);
    m_Set->addSeparator();
    mPSDSet = AddItem(m_Set, "mPSDSet", QStringLiteral("登录密码设置"), this, &MF::mPSDSet_Click);
}

void MF::BuildToolsMenu() {
    mTools = AddMenu(this, nullptr, "mTools", QStringLiteral("工具"));
    const QString captions[2] = {QStringLiteral("检查凭据外内容框"), QStringLiteral("压缩整理数据库")};
    // The captions must keep the order of the cases in mTool_Click: 0 moves boxes onto the page, 1
    // compacts the database.
    for (qint16 i = 0; i < 2; ++i)
        mTool[i] = AddItem(mTools, ControlName("mTool", i), captions[i], this, [this, i] { mTool_Click(i); });
    mAddTable = AddItem(mTools, "mAddTable", QStringLiteral("添加表格"), this, &MF::mAddTable_Click);
}

// Items whose handlers have empty bodies are still connected and enabled, so clicking one just
// closes the menu.
void MF::BuildHelpMenu() {
    mHelp = AddMenu(this, nullptr, "mHelp", QStringLiteral("帮助(&H)"));
    mWizard = AddItem(mHelp, "mWizard", QStringLiteral("打印校准向导"), this, &MF::mWizard_Click);
    mModeFmt = AddItem(mHelp, "mModeFmt", QStringLiteral("如何定制格式"), this, &MF::mModeFmt_Click);
    mHelp->addSeparator();
    mMoreHelp = AddItem(mHelp, "mMoreHelp", QStringLiteral("使用说明"), this, &MF::mMoreHelp_Click);
    mQQOnline1 = AddItem(mHelp, "mQQOnline1", QStringLiteral("QQ帮助 1"), this, &MF::mQQOnline1_Click);
    mQQOnline2 = AddItem(mHelp, "mQQOnline2", QStringLiteral("QQ帮助 2"), this, &MF::mQQOnline2_Click);
    mHelp->addSeparator();
    mAbout = AddItem(mHelp, "mAbout", QStringLiteral("关于软件"), this, &MF::mAbout_Click);
}

}  // namespace mainwin
