// The main window `MF` as the rest of the program finds it: its controls
// by name with their design values, its menus, and its life.
#include "boxes/label_base.h"
#include "mainwin/mf.h"
#include "mainwin/modi_psd.h"
#include "mainwin/startup.h"

#include "mainwin/designer/popup_menu_form.h"
#include "platform/grid/flex_grid.h"
#include "platform/runtime/vb_color.h"
#include "store/registry_store.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using mainwin::MF;
using enum mainwin::Command;

// Makes the main window, checks that its controls, grids, timers and menus start with the expected
// values, and then works a few of them. The fixture calls Form_Load itself after construction, and
// the tests reach the controls through MF's members and arrays, or by object name for the large
// table of captions and hints. Caption and Items turn a control or a menu into text that can be
// compared with a literal. The last test does without the fixture, because it closes the window
// inside a running event loop to see how the program ends.
class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        mf = new MF();
        mf->Form_Load();
    }
    void TearDown() override {
        // If the window has already been destroyed the QPointer is null, and deleting null does
        // nothing. The popup-menu form is loaded along with the window and has to be unloaded
        // separately.
        delete mf.data();
        designer::UnloadMenuForm();
    }

    QPointer<MF> mf;
};

// The text a control shows, whatever kind of control it is.
QString Caption(const QWidget* w) {
    if (auto* boxLabel = qobject_cast<const boxes::LabelBase*>(w))
        return boxLabel->Caption();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* box = qobject_cast<const QLineEdit*>(w))
        return box->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(w))
        return frame->title();
    // A marker instead of an empty string: a kind of control not handled above must not pass for
    // one whose expected caption is empty, such as LBL.
    return QStringLiteral("<no caption>");
}

TEST_F(MainWindow, StartsAsTheOneWindowWithItsCaption) {
    EXPECT_EQ(mainwin::MainForm(), mf.data());
    EXPECT_EQ(&mainwin::TheMF(), mf.data());
    EXPECT_EQ(mf->windowTitle(), "Velmora3.07");
    EXPECT_TRUE(mf->isVisible());
    EXPECT_EQ(mf->SST->currentIndex(), 0);
    EXPECT_TRUE(designer::MenuFormLoaded());
}

TEST_F(MainWindow, StartStateOfTheEdgeCases) {
    // Enabled only once a batch is imported and a search cuts the history.
    EXPECT_FALSE(mf->COM.at(kPrintAllRecords)->isEnabled());
    EXPECT_FALSE(mf->COM.at(kShowAllHistory)->isEnabled());
    EXPECT_TRUE(mf->COM.at(kPrintBill)->isEnabled());

    EXPECT_FALSE(mf->TagDir->isVisible());
    EXPECT_FALSE(mf->TagDir->isChecked());
    // isVisible is also false for a child of a hidden page, so the check before this proves
    // little. With tab 3 in front, a false result means that TagDir itself is hidden.
    mf->SST->setCurrentIndex(3);
    EXPECT_FALSE(mf->TagDir->isVisible()) << "not even on its own tab";

    mf->SST->setCurrentIndex(0);
    // Each number is the index at which an array starts, and its template sits there. TT and LL
    // both start at 0, so an index alone does not tell those two apart, while the others begin at
    // steps of 1000.
    const std::pair<const mainwin::CtlArray<QWidget>*, int> templates[] = {
        {&mf->TT, 0}, {&mf->CC, 1000}, {&mf->II, 2000}, {&mf->LN, 3000}, {&mf->LB, 4000}, {&mf->LL, 0},
    };
    for (const auto& [array, index] : templates) {
        SCOPED_TRACE(index);
        ASSERT_EQ(array->size(), 1u) << "only the template, no box";
        EXPECT_FALSE(array->at(index)->isVisible());
        EXPECT_EQ(array->at(index)->parentWidget(), mf->PG);
    }
}

TEST_F(MainWindow, TabCaptions) {
    // The spaces are part of the captions and are compared exactly. The order counts too, since
    // tab i must show the page Pic(i).
    const QStringList expected = {" 单 据 打 印", " 批 量 数 据", " 历 史 记 录", " 标 签 打 印"};
    ASSERT_EQ(mf->SST->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mf->SST->tabText(i), expected[i]);
        EXPECT_EQ(mf->SST->widget(i), mf->Pic.at(i));
    }
}

TEST_F(MainWindow, ControlsCarryTheirDesignValues) {
    struct Row {
        const char* name;
        const char* caption;
        const char* hint;
    };
    // Controls are found by object name, array elements by name and index, such as "COM(36)". A
    // null caption is not compared, while "" means that the caption must be empty. The hint is
    // compared in each row, so "" there demands that no tooltip is set.
    const Row rows[] = {
        {"O2(0)", "显示标尺(1厘米/大格；2毫米/小格)", "显示标尺网格，方便您根据打印偏差移动输入框。"},
        {"O2(1)", "纵向打印", "将单据纵向放入打印机打印时，请选择此项。"},
        {"O2(2)", "锁定格式", "选择此项后，格式被锁定，无法进行修改。"},
        {"O2(3)", "卡纸器两边向中间收缩", "对于卡纸器两边向中间同时收缩的打印机，请选择此项。"},
        {"O2(4)", "显示底图", "显示单据的背景图片。"},
        {"LFMT(0)", "上次退出时格式", "当前显示的单据格式名称（双击可选择其他格式）。"},
        {"LFMT(1)", "格式名：", ""},
        {"Wid", "180", ""},
        {"Hie", "50", ""},
        {"M_X", "    ", "当前单据打印的横向页边距。"},
        {"M_Y", "    ", "当前单据打印时的纵向页边距。"},
        {"Frame2(1)", "单据尺寸", ""},
        {"Frame2(0)", "页边距", ""},
        {"Label2(0)", "横向(毫米)：", ""},
        {"Label2(1)", "纵向(毫米)：", ""},
        {"Label2(2)", "纵向(毫米)：", ""},
        {"Label2(3)", "横向(毫米)：", ""},
        {"COM(36)", nullptr, "重新设置横向和纵向页边距。"},
        {"R_Num(1)", "1", "当前显示单据在的序号。"},
        {"L_K(1)", "/", ""},
        {"R_Num(0)", "1", "批量导入的单据数量。"},
        {"Label1(0)", "单据数：", ""},
        {"PG", nullptr, "点击右键，可添加输入框或清空输入框内容。"},
        {"TT(0)", nullptr, "点击右键可设置、添加、复制或删除输入框。"},
        {"CC(1000)", nullptr, "点击右键可设置、添加、复制或删除输入框。"},
        {"II(2000)", nullptr, "点击右键可设置、添加、复制或删除输入框。"},
        {"LB(4000)", "标签", ""},
        {"LL(0)", "标签", ""},
        {"PTest", "字号测试", ""},
        {"Label3(0)", "关键词：", ""},
        {"Label3(1)", "关键词：", ""},
        {"COM(4)", "打印当前记录", ""},
        {"COM(10)", nullptr, "从XLS或CSV格式表格导入要批量打印的数据。"},
        {"COM(11)", nullptr, "删除已导入的批量打印数据。"},
        {"COM(12)", nullptr, "清除所有已经导入的批量数据。"},
        {"COM(20)", nullptr, "再次打印选中的历史打印记录内容。"},
        {"COM(21)", nullptr, "删除选中的历史打印记录。"},
        {"COM(22)", nullptr, "清空所有历史打印记录。"},
        {"COM(23)", nullptr, "将历史打印记录导出成XLS或CSV格式表格文件。"},
        {"COM(24)", nullptr, "根据左侧输入的关键词查找相关历史记录。"},
        {"COM(25)", "显示全部", ""},
        {"COM(27)", "列顺序", ""},
        {"TNum(0)", "2", ""},
        {"TNum(1)", "4", ""},
        {"TNum(2)", "1.5", ""},
        {"TNum(3)", "205", ""},
        {"TNum(4)", "290", ""},
        {"CK(1)", "连同背景图打印", ""},
        {"CK(6)", "打印 标签分隔线", ""},
        {"TagDir", "横向排列标签 ", ""},
        {"PPS", "1/1", ""},
        {"CB(14)", "打  印  当 前 标 签", "只打印当前显示的标签。"},
        {"CB(15)", "当 前 页 开 始 打 印", "从当前显示的标签开始，打印其后所有标签。"},
        {"Label5(0)", "标签个数设置：", ""},
        {"Label5(1)", "缩小倍数", ""},
        {"Label5(2)", "标签页数：", ""},
        {"Label5(3)", "纸张宽度：", ""},
        {"Label5(4)", "纸张高度：", ""},
        {"Label6(0)", "横向数量", ""},
        {"Label6(1)", "个", ""},
        {"Label6(2)", "纵向数量", ""},
        {"Label6(3)", "个", ""},
        {"Label6(4)", "倍", ""},
        {"Label6(5)", "1/", ""},
        {"Label6(6)", "毫米", ""},
        {"Label6(7)", "毫米", ""},
        {"LBL", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto* control = mf->findChild<QWidget*>(QString::fromUtf8(row.name));
        // An ASSERT, because the lines below use the pointer: a renamed control ends the test
        // here, with its name in the trace.
        ASSERT_NE(control, nullptr);
        if (row.caption != nullptr) {  // picture buttons: the picture is ours
            EXPECT_EQ(Caption(control), QString::fromUtf8(row.caption));
        }
        EXPECT_EQ(control->toolTip(), QString::fromUtf8(row.hint));
    }
}

TEST_F(MainWindow, OptionAndCheckBoxTicks) {
    for (auto [i, box] : mf->O2)
        EXPECT_FALSE(box->isChecked()) << "O2(" << i << ")";
    EXPECT_FALSE(mf->CK.at(1)->isChecked());
    EXPECT_TRUE(mf->CK.at(6)->isChecked());
}

TEST_F(MainWindow, SizeAndOffsetTextsAreRed) {
    // VB colours hold red in the low byte, so 0x0000FF is red here, while QColor would read the
    // same number as blue.
    const QColor red = platform::VbColorToQColor(0x0000FF);
    for (QLabel* label : {mf->Wid, mf->Hie, mf->M_X, mf->M_Y, mf->LBL}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), red);
    }
}

TEST_F(MainWindow, GridsHaveTheirDesignShape) {
    struct Row {
        int index;
        int rows, cols, fixedRows, fixedCols;
    };
    // The order is index, rows, columns, fixed rows, fixed columns. In both grids all the rows are
    // fixed, 2 of 2 and 1 of 1, so they start with headings and no data row.
    const Row rows[] = {{1, 2, 7, 2, 1}, {2, 1, 7, 1, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        platform::GridModel& grid = mf->MSF.at(row.index)->Model();
        EXPECT_EQ(grid.Rows(), row.rows);
        EXPECT_EQ(grid.Cols(), row.cols);
        EXPECT_EQ(grid.FixedRows(), row.fixedRows);
        EXPECT_EQ(grid.FixedCols(), row.fixedCols);
    }
    EXPECT_TRUE(mf->MSF.at(2)->Model().Tag().isEmpty()) << "stale until the history loads";
    // The box parameter grid is data only: no widget shows it.
    EXPECT_EQ(mf->MSF.count(3), 0u);
    EXPECT_EQ(mf->BoxParamGrid.Cols(), 24) << "23 columns of the format and the hidden Mem";
    EXPECT_FALSE(mf->BoxParamGrid.Visible());
}

TEST_F(MainWindow, Timers) {
    // This one fires once, ten seconds after it is started, and is already running here. AutoFind
    // has its 50 ms interval set but waits to be started.
    EXPECT_EQ(mf->NewEditionTimer->interval(), 10000);
    EXPECT_TRUE(mf->NewEditionTimer->isSingleShot());
    EXPECT_TRUE(mf->NewEditionTimer->isActive());
    EXPECT_EQ(mf->AutoFind->interval(), 50);
    EXPECT_FALSE(mf->AutoFind->isActive());
}

// A menu's items in display order: "-" a separator, "[x]" / "[ ]" a ticked /
// unticked option, "+" a submenu.
QStringList Items(const QMenu* menu) {
    QStringList items;
    for (const QAction* item : menu->actions()) {
        // A submenu gives one entry and is not entered, so its items need a row of their own in
        // the expected table.
        if (item->isSeparator())
            items << QStringLiteral("-");
        else if (item->menu() != nullptr)
            items << QStringLiteral("+") + item->text();
        else if (item->isCheckable())
            items << (item->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]")) + item->text();
        else
            items << item->text();
    }
    return items;
}

TEST_F(MainWindow, MenuTree) {
    struct Row {
        const QMenu* menu;
        QString caption;
        QStringList items;
    };
    // mAlign and mCtlSize have rows here although they are not on the menu bar: they hang under
    // mCtlSame, which shows them as "+" entries. So eight menus are checked, while the bar below
    // has six.
    const Row rows[] = {
        {mf->mPrint, "打印(&P)", {"打印当前单据", "打印所有单据"}},
        {mf->mFormat, "格式(&F)",
         {"新建格式", "选择格式", "保存格式", "另存格式", "-", "管理格式", "-", "导出格式", "导入格式", "下载格式"}},
        {mf->mCtlSame, "内容框设置(&C)", {"+内容框对齐", "+内容框尺寸"}},
        {mf->mAlign, "内容框对齐", {"左对齐", "右对齐", "顶端对齐", "底部对齐"}},
        {mf->mCtlSize, "内容框尺寸", {"统一宽度", "统一高度", "统一尺寸"}},
        {mf->m_Set, "设置",
         {"[x]自动设置纸张", "[x]连同底图打印", "[ ]打印标尺坐标", "-", "[x]中文月加“零”", "设置换行特殊符",
          "设置条码标准", "设置货币符号", "设置小数进位", "设置票据密码", "[x]自动缩小字体", "-",
          "[ ]多页自动跳转", "[ ]打印后自动清空", "[x]禁止图片清空", "-", "登录密码设置"}},
        {mf->mTools, "工具", {"检查凭据外内容框", "压缩整理数据库", "添加表格"}},
        {mf->mHelp, "帮助(&H)",
         {"打印校准向导", "如何定制格式", "-", "使用说明", "QQ帮助 1", "QQ帮助 2", "-", "关于软件"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption.toStdString());
        ASSERT_NE(row.menu, nullptr);
        EXPECT_EQ(row.menu->title(), row.caption);
        EXPECT_EQ(Items(row.menu), row.items);
    }
    QStringList bar;
    for (const QAction* menu : mf->menuBar()->actions())
        bar << menu->text();
    EXPECT_EQ(bar, QStringList({"打印(&P)", "格式(&F)", "内容框设置(&C)", "设置", "工具", "帮助(&H)"}));
    // The arrays are reachable by their indexes.
    EXPECT_EQ(mf->m_PCom.at(1)->text(), "打印所有单据");
    // The index is not the place in the menu: this is the fourth item of mFormat but has index 32.
    EXPECT_EQ(mf->m_FCom.at(32)->text(), "另存格式");
    EXPECT_EQ(mf->mTool.at(0)->text(), "检查凭据外内容框");
}

TEST_F(MainWindow, PasswordItemOpensTheDialog) {
    mf->mPSDSet->trigger();
    mainwin::ModiPSD* shown = nullptr;
    // The top-level widgets include hidden ones, so a dialog counts only when it is visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<mainwin::ModiPSD*>(w); dialog && dialog->isVisible())
            shown = dialog;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(mf->isVisible()) << "modeless: the main window stays usable";
    mf->mPSDSet->trigger();
    EXPECT_EQ(mainwin::ModiPSD::ShowSingle(), shown) << "one instance";
    // Closed here so that the dialog does not stay open into the tests that follow.
    shown->close();
}

TEST_F(MainWindow, PrintRulersTickIsWrittenToTheRegistry) {
    const auto stored = [] {
        return store::GetRegValue("MXV", "Validate", "mPrintRulers", "<none>");
    };
    mf->mPrintRulers->trigger();
    EXPECT_TRUE(mf->mPrintRulers->isChecked());
    EXPECT_EQ(stored(), "1");
    mf->mPrintRulers->trigger();
    EXPECT_FALSE(mf->mPrintRulers->isChecked());
    EXPECT_EQ(stored(), "<none>") << "twice leaves the value empty";
}

// Runs the event loop until the program quits by itself (0) or, failing
// that, until limitMs have passed (99).
int RunEventLoop(int limitMs) {
    // Set up before exec, which blocks until the loop ends. Without this limit, a window that
    // failed to quit would hang the whole test run.
    QTimer::singleShot(limitMs, qApp, [] { QCoreApplication::exit(99); });
    return QApplication::exec();
}

TEST(MainWindowLife, ClosingEndsTheProgramEvenWithOtherWindowsOpen) {
    mainwin::ShowMainWindow();
    // A QPointer turns null when the window is destroyed, so the last checks can still ask about
    // it.
    QPointer<MF> mf = mainwin::MainForm();
    ASSERT_FALSE(mf.isNull());
    EXPECT_TRUE(mf->isVisible());
    // A window that would keep an ordinary Qt program running.
    auto other = std::make_unique<QWidget>();
    // By default Qt quits when the last visible window closes. This one stays open, so a return of
    // 0 has to come from the closing of the main window itself.
    other->show();
    // The close is queued to run inside the loop. Called directly it would come before exec, and a
    // quit asked for before the loop runs has no effect.
    QTimer::singleShot(0, mf.data(), &QWidget::close);
    EXPECT_EQ(RunEventLoop(5000), 0);
    EXPECT_FALSE(designer::MenuFormLoaded()) << "the popup-menu form goes with it";
    // As the program's end does once its loop has returned.
    mainwin::DeleteMainWindow();
    EXPECT_TRUE(mf.isNull());
    EXPECT_EQ(mainwin::MainForm(), nullptr);
}

}  // namespace
