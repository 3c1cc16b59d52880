// The small windows of the main window are its own: a click on the main
// window cannot hide them behind it, they go when it goes, and Escape
// closes each as its title bar (or its cancel button) does. The batch
// import's two windows hold the main window while they are open, as
// before; the progress window sits on the window whose work it shows.
#include "open_format_fixture.h"

#include "../batch/batch_io_support.h"

#include "mainwin/automation/psd_para_set.h"
#include "mainwin/automation/set_num_cut_method.h"
#include "batch/import_choice.h"
#include "mainwin/batch/input_map_dialog.h"
#include "mainwin/batch/sheet_chooser.h"
#include "mainwin/designer/table_of_lines_dialog.h"
#include "mainwin/format/form_size.h"
#include "mainwin/history/col_ord_set.h"
#include "mainwin/modi_psd.h"
#include "platform/windows/open_forms.h"
#include "platform/text/text_codec.h"
#include "mainwin/printing/sel_printer.h"
#include "mainwin/store/indicator_window.h"
#include "store/program_globals.h"
#include "store/progress.h"
#include "mainwin/store/sel_format.h"
#include "mainwin/symbols/str_code_stand.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace openfmt;

const QString kBill = QStringLiteral("收款单");

// The open progress window, or null.
store::IndicatorWindow* Indicator() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* indicator = dynamic_cast<store::IndicatorWindow*>(w); indicator && platform::IsFormLoaded(w))
            return indicator;
    return nullptr;
}

// Escape as the user presses it: into the box that has the focus.
void PressEscape(QWidget* window) {
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DialogOwner : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        WriteFormat(kBill, TextBoxes(1));
        store::WriteProgramState(kBill, QString());
    }
};

TEST_F(DialogOwner, EachWindowBelongsToTheMainWindowAndEscapeClosesIt) {
    Start();
    // Each row opens the window as the program does, then asks for the one
    // open window of that kind.
    const struct {
        const char* what;
        std::function<QWidget*()> open;
    } rows[] = {
        {"设置条码标准",
         [&] {
             mf->mStrBarCodeStand_Click();
             return symbols::ShowStrCodeStand(nullptr);
         }},
        {"设置小数进位",
         [&] {
             mf->mNumCut_Click();
             return automation::ShowSetNumCutMethod(nullptr);
         }},
        {"设置票据密码",
         [&] {
             mf->mInvoicePSDSet_Click();
             return automation::ShowPsdParaSet(nullptr);
         }},
        {"登录密码设置",
         [&] {
             mf->mPSDSet_Click();
             return mainwin::ModiPSD::ShowSingle();
         }},
        {"生成表格",
         [&] {
             mf->mAddTable_Click();
             return mainwin::TableOfLinesDialog::ShowSingle();
         }},
        {"修改单据尺寸", [] { return mainwin::FormSize::ShowSingle(); }},
        {"列排序", [] { return mainwin::ColOrdSet::ShowSingle(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QPointer<QWidget> window = row.open();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->parentWidget(), mf.data());
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        EXPECT_TRUE(window->isVisible());

        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), window.data());
        QTest::keyClick(window, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "Escape closes it";
    }

    // A window left open goes with the main window.
    QPointer<QWidget> left = symbols::ShowStrCodeStand(mf.data());
    Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(left.isNull());
}

// A press on the main window's first menu, as the window system hands it
// on (through the window, where a modal window in front blocks it): true
// when the menu opened (it is closed again).
bool MenuOpensOnClick(mainwin::MF& mf) {
    QMenuBar* bar = mf.menuBar();
    const QRect first = bar->actionGeometry(bar->actions().constFirst());
    QTest::mouseClick(mf.windowHandle(), Qt::LeftButton, {}, bar->mapTo(&mf, first.center()));
    QWidget* popup = QApplication::activePopupWidget();
    if (popup != nullptr)
        popup->close();
    return popup != nullptr;
}

// The worksheet chooser and the mapping window hold the main window while
// they are open, as they did when they disabled it: a click on its menu
// does nothing, and it takes clicks again once they are gone. They are the
// main window's own, and Escape cancels them. While the chooser lists its
// sheets, before it shows, the main window is disabled as before.
TEST_F(DialogOwner, BatchImportWindowsHoldTheMainWindowWhileOpen) {
    const QString csv = batchtest::TempPath(QStringLiteral("批量.csv"));
    batchtest::WriteBytes(csv, platform::EncodeCp936(QStringLiteral("名称,数量\r\n甲,1\r\n")).bytes);
    const QString xls = batchtest::TempPath(QStringLiteral("批量.xls"));
    batchtest::MakeXls(xls, QStringLiteral(R"({"封面": [["无关"]], "数据": [["名称"]]})"));
    Start();
    ASSERT_TRUE(MenuOpensOnClick(*mf));

    std::vector<bool> enabledWhileLoading;
    store::SetProgressWatcher([&](int, int) { enabledWhileLoading.push_back(mf->isEnabled()); });
    // Only the chooser shows progress before it opens (a CSV file is read
    // without it).
    const struct {
        const char* what;
        std::function<QWidget*()> open;
        bool showsProgress;
    } rows[] = {
        {"选择要导入数据所在的工作表",
         [&] {
             batch::CurrentImport().Clear();
             batch::CurrentImport().filePath = xls;
             return mainwin::Sheets::ShowSingle(1);
         },
         true},
        {"导入数据映射",
         [&] {
             batch::CurrentImport().Clear();
             batch::CurrentImport().filePath = csv;
             return mainwin::InputMap::ShowSingle();
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        enabledWhileLoading.clear();
        QPointer<QWidget> window = row.open();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->parentWidget(), mf.data());
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        EXPECT_EQ(window->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(!enabledWhileLoading.empty(), row.showsProgress);
        for (bool enabled : enabledWhileLoading)
            EXPECT_FALSE(enabled) << "the main window takes nothing while the window loads";

        QApplication::processEvents();
        EXPECT_FALSE(MenuOpensOnClick(*mf)) << "the main window's menu is held";
        ASSERT_EQ(QApplication::activeWindow(), window.data());
        PressEscape(window);
        EXPECT_TRUE(window.isNull()) << "Escape cancels it";
        EXPECT_TRUE(mf->isEnabled());
        EXPECT_TRUE(MenuOpensOnClick(*mf)) << "the main window takes clicks again";
    }
    EXPECT_TRUE(batch::CurrentImport().sheetNames.isEmpty()) << "the chooser was cancelled";
    store::SetProgressWatcher({});
}

// The pick-from-a-list window, the printer choice and the progress window
// are the main window's; the progress window of a read that the mapping
// window runs is that window's, so nothing holds it and it stays above it.
// Escape cancels both choosers, whichever of their boxes has the focus.
TEST_F(DialogOwner, ChoosersAndProgressBelongToTheMainWindow) {
    Start();
    {
        QPointer<store::SelFormat> chooser = store::ShowSelFormat(QStringLiteral("Format"), false, kBill);
        EXPECT_EQ(chooser->parentWidget(), mf.data());
        EXPECT_EQ(chooser->windowType(), Qt::Dialog);
        chooser->Combo()->setFocus();
        store::SelResult = QStringLiteral("未答");
        PressEscape(chooser);
        EXPECT_TRUE(chooser.isNull());
        EXPECT_EQ(store::SelResult, QString());
    }
    {
        QWidget* owner = nullptr;
        bool closedByEscape = false;
        QTimer answer;
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<printing::SelPrinter*>(w); dialog && platform::IsFormLoaded(w)) {
                    answer.stop();
                    owner = dialog->parentWidget();
                    dialog->Combo()->setFocus();
                    QPointer<QWidget> open = dialog;
                    PressEscape(dialog);
                    closedByEscape = open.isNull();
                    if (!closedByEscape)
                        dialog->Answer(1);
                    return;
                }
        });
        answer.start();
        EXPECT_EQ(printing::SelectPrinter(true), QString());
        EXPECT_EQ(owner, mf.data());
        EXPECT_TRUE(closedByEscape);
    }

    store::ShowProgress(QStringLiteral("正在保存格式..."), 3, 0);
    ASSERT_NE(Indicator(), nullptr);
    EXPECT_EQ(Indicator()->parentWidget(), mf.data());
    EXPECT_EQ(Indicator()->windowType(), Qt::Dialog);
    store::CloseProgress();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QString csv = batchtest::TempPath(QStringLiteral("读取.csv"));
    batchtest::WriteBytes(csv, platform::EncodeCp936(QStringLiteral("名称\r\n甲\r\n乙\r\n")).bytes);
    batch::CurrentImport().Clear();
    batch::CurrentImport().filePath = csv;
    QPointer<mainwin::InputMap> dialog = mainwin::InputMap::ShowSingle();
    ASSERT_TRUE(dialog);
    dialog->T[0]->setText(QStringLiteral("1"));
    dialog->T[1]->setText(QStringLiteral("3"));
    std::vector<QWidget*> owners;
    store::SetProgressWatcher([&](int, int) {
        if (store::IndicatorWindow* indicator = Indicator())
            owners.push_back(indicator->parentWidget());
    });
    dialog->COM_Click(0);
    store::SetProgressWatcher({});
    ASSERT_FALSE(owners.empty());
    for (QWidget* owner : owners)
        EXPECT_EQ(owner, dialog.data());
}

}  // namespace
