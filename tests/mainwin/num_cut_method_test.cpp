// The main window and the amount conversions: "设置小数进位" opens the
// rounding-method dialog, the stored choice is read back at start-up, and
// "中文月加“零”" decides the zero of Chinese months.
#include "open_format_fixture.h"

#include "automation/convert_box_text.h"
#include "mainwin/automation/set_num_cut_method.h"
#include "boxes/box_param_columns.h"
#include "store/num_cut_method.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace openfmt;

const QString kBill = QStringLiteral("收款单");

class AmountSettingsOnMainWindow : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        store::NumCutMethod = 0;
        WriteFormat(kBill, TextBoxes(1));
        store::WriteProgramState(kBill, QString());
    }
    void TearDown() override {
        if (automation::SetNumCutMethod* dialog = automation::ShowSetNumCutMethod(mf.data()))
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        store::NumCutMethod = 0;
        OpenFormatTest::TearDown();
    }
};

TEST_F(AmountSettingsOnMainWindow, TheChosenMethodHoldsAfterARestart) {
    Start();
    mf->mNumCut_Click();
    // The menu item showed the one dialog; asking again gives that window.
    QPointer<automation::SetNumCutMethod> dialog = automation::ShowSetNumCutMethod(mf.data());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->Option(0)->isChecked());
    dialog->Option(1)->click();
    dialog->Com()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    Close();

    // A new start reads the method from the settings.
    store::NumCutMethod = 0;
    Start();
    EXPECT_EQ(store::NumCutMethod, 1);
    mf->mNumCut_Click();
    dialog = automation::ShowSetNumCutMethod(mf.data());
    EXPECT_TRUE(dialog->Option(1)->isChecked());
}

TEST_F(AmountSettingsOnMainWindow, ChineseMonthsFollowTheMenuItem) {
    Start();
    boxes::TextBox* box = mf->TT.at(1);
    mf->BoxParamGrid.SetTextMatrix(boxes::BoxParamGrid::RowOfBox(box), boxes::kColCash, QStringLiteral("101"));
    mf->mMonthZero->setChecked(false);
    EXPECT_EQ(automation::ConvertBoxText(box->Index(), QStringLiteral("5")), QStringLiteral("伍"));
    mf->mMonthZero->setChecked(true);
    EXPECT_EQ(automation::ConvertBoxText(box->Index(), QStringLiteral("5")), QStringLiteral("零伍"));
}

}  // namespace
