// The small windows of the main window are its own: a click on the main
// window cannot hide them behind it, they go when it goes, and Escape
// closes each as its title bar (or its cancel button) does.
#include "open_format_fixture.h"

#include "automation/psd_para_set.h"
#include "automation/set_num_cut_method.h"
#include "mainwin/designer/table_of_lines_dialog.h"
#include "mainwin/format/form_size.h"
#include "mainwin/history/col_ord_set.h"
#include "mainwin/modi_psd.h"
#include "symbols/str_code_stand.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

using namespace openfmt;

const QString kBill = QStringLiteral("收款单");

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

}  // namespace
