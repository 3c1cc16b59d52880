// `FormSize` ("修改单据尺寸") from `COM`(2): which sizes it takes, what a new
// size changes on the main window (and not yet in the database), and that
// an unchanged size rebuilds nothing.
#include "open_format_fixture.h"

#include "boxes/box_param_columns.h"
#include "boxes/page_geometry.h"
#include "mainwin/format/form_size.h"
#include "store/db_test_support.h"
#include "store/format_params.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace openfmt;
using mainwin::FormSize;

// The query in StoredSize spells this name out, so the two must be changed together.
const QString kFormat = QStringLiteral("尺寸单");

TEST(AcceptedPageSize, RatioBoundsIncludedAndOnlyPositiveNumbers) {
    // Both sides as typed and the size they should give; nullopt means the pair is refused.
    struct Case {
        const char *w, *h;
        std::optional<std::pair<double, double>> size;
    };
    // The ratio may reach 20 but not pass it: 400 / 20 = 20 is taken, 401 / 20 = 20.05 is not. A
    // unit after the number is ignored. Two negative sides have an acceptable ratio and are still
    // refused, and 100000.001 by 100000 fails on the page limit although its ratio is about 1.
    const Case cases[] = {
        {"400", "20", std::pair(400.0, 20.0)},
        {"20", "400", std::pair(20.0, 400.0)},
        {"401", "20", std::nullopt},
        {"20", "401", std::nullopt},
        {"210mm", "297毫米", std::pair(210.0, 297.0)},
        {" 297.5", "180", std::pair(297.5, 180.0)},
        {"0", "100", std::nullopt},
        {"100", "0", std::nullopt},
        {"宽", "100", std::nullopt},
        {"100", "", std::nullopt},
        {"-210", "-297", std::nullopt},
        {"-210", "297", std::nullopt},
        {"100000", "5000", std::pair(100000.0, 5000.0)},  // the page limit
        {"100000.001", "100000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const auto size = mainwin::AcceptedPageSize(QString::fromUtf8(c.w), QString::fromUtf8(c.h));
        // Stops the case on a mismatch, so that c.size holds a value wherever size does.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, c.size->first);
            EXPECT_EQ(size->height, c.size->second);
        }
    }
}

// Opens a saved 210 x 148 format with two text boxes and drives the dialog through the main
// window's button handler. Dialogs are held in QPointers, which turn null on deletion, so after
// Settle() a null pointer means the dialog closed and a live one that it refused.
class FormSizeTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        ids = WriteFormat(kFormat, TextBoxes(2), {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
    }

    // The dialog `COM`(2) opened; null when none is open.
    QPointer<FormSize> Shown() const {
        // Hidden dialogs are passed over, since a closed one can still be listed while it waits
        // for its deferred delete.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<FormSize*>(window); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    QPointer<FormSize> Open() {
        // Calls the handler itself, so it also runs when the button is disabled. The handler must
        // return with the dialog still open, or Shown() would find nothing.
        mf->COM_Click(mainwin::kPageSize);
        return Shown();
    }
    static void Type(FormSize& dialog, const QString& w, const QString& h) {
        dialog.TX->setText(w);
        dialog.TY->setText(h);
    }
    // Carries out pending deferred deletes, which would otherwise wait for an event loop.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The canvas's height for its width: the page's ratio on screen.
    double CanvasRatio() const {
        // Width divided by height, so a page of 297 x 210 gives about 1.414.
        const boxes::TwipsRect rect = mf->PG->Geometry().Canvas();
        return rect.width / rect.height;
    }
    QString StoredSize() const {
        // Reads the row for the whole format from the database, as "210x148", to tell a saved size
        // from one that so far exists only in the window.
        return dbtest::Shell(QStringLiteral("SELECT W || 'x' || H FROM Fmt WHERE Fmt='尺寸单' AND LBL='%1'")
                                 .arg(store::kWholeFormatLabel));
    }

    std::vector<qint64> ids;
};

TEST_F(FormSizeTest, OpensWithTheCaptionsAndLockingDisablesIt) {
    QPointer<FormSize> dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "修改单据尺寸");
    EXPECT_EQ(dialog->TX->text(), "210");
    EXPECT_EQ(dialog->TY->text(), "148");
    dialog->COM_Click(1);
    Settle();
    EXPECT_FALSE(dialog);

    // The option is set first and its handler then called, as a click by the user would do both.
    mf->O2.at(2)->setChecked(true);
    mf->O2_Click(2);
    EXPECT_FALSE(mf->COM.at(mainwin::kPageSize)->isEnabled());
    // Open() goes past the disabled button, so this shows that the handler refuses a locked format
    // as well.
    EXPECT_FALSE(Open()) << "the locked format's size cannot be changed";
}

// A ratio beyond 1:20 (a side of 0 or no number included) is refused for
// the ratio; a side below 0 or beyond the page limit, before any ratio, for
// that side.
TEST_F(FormSizeTest, ARefusedSizeIsSaidAndTheDialogKeepsTheTexts) {
    const QString ratio = QStringLiteral("单据的宽度与高度比例应为1：20到20：1之间！");
    const QString width = QStringLiteral("“单据宽度”必须在0到100000之间！");
    const QString height = QStringLiteral("“单据高度”必须在0到100000之间！");
    // 100000 / 4999 is just over 20 and fails on the ratio. For -210 by -148 the ratio would pass,
    // but the sides are checked first and width before height, so the message names the width.
    const struct {
        const char *w, *h;
        QString message;
    } refused[] = {
        {"401", "20", ratio},           {"20", "401", ratio},           {"0", "148", ratio},
        {"210", "0", ratio},            {"宽", "148", ratio},           {"100000", "4999", ratio},
        {"-210", "-148", width},        {"210", "-148", height},        {"100000.001", "100000", width},
        {"100000", "100001", height},
    };
    // One dialog serves all the cases, so each refusal must leave it open and usable for the next.
    QPointer<FormSize> dialog = Open();
    ASSERT_TRUE(dialog);
    for (const auto& [w, h, message] : refused) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        messages.clear();
        Type(*dialog, QString::fromUtf8(w), QString::fromUtf8(h));
        dialog->COM_Click(0);
        Settle();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(messages, QStringList{message});
        EXPECT_EQ(dialog->TX->text(), QString::fromUtf8(w));
        EXPECT_EQ(dialog->TY->text(), QString::fromUtf8(h));
        // The main window keeps the old size, so nothing was applied before the refusal.
        EXPECT_EQ(mf->Wid->text(), "210");
        EXPECT_EQ(mf->Hie->text(), "148");
    }
}

// A box moved by hand, its row left as it was, shows whether the boxes
// were built again from their rows.
TEST_F(FormSizeTest, ANewSizeReachesTheWindowButNotYetTheDatabase) {
    mf->TT.at(1)->SetLeft(777);
    QPointer<FormSize> dialog = Open();
    Type(*dialog, "297mm", "210");
    dialog->COM_Click(0);
    Settle();
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(messages.isEmpty());
    // The window shows the number read from "297mm", without its unit.
    EXPECT_EQ(mf->Wid->text(), "297");
    EXPECT_EQ(mf->Hie->text(), "210");
    EXPECT_NEAR(CanvasRatio(), 297.0 / 210.0, 1e-9);
    // Rebuilt: the box stands at its row's millimetres at the new scale.
    const double rowX = platform::CDbl(mf->BoxParamGrid.TextMatrix(2, boxes::kColX));
    EXPECT_EQ(mf->TT.at(1)->Left(), boxes::MmToTwips(rowX));
    // The new size lives in the window alone at this point; the stored row still has the old one.
    EXPECT_EQ(StoredSize(), "210x148");
}

TEST_F(FormSizeTest, TheSameSizeClosesWithoutRebuilding) {
    const double ratio = CanvasRatio();
    // Set once for both passes: a rebuild in either would put the box back at its row's X.
    mf->TT.at(1)->SetLeft(777);
    // The comparison is by number and not by text, so "210.0" and "148毫米" still count as the same
    // size.
    for (const auto& [w, h] : {std::pair("210", "148"), std::pair("210.0", "148毫米")}) {
        QPointer<FormSize> dialog = Open();
        Type(*dialog, w, h);
        dialog->COM_Click(0);
        Settle();
        EXPECT_FALSE(dialog);
        EXPECT_EQ(mf->TT.at(1)->Left(), 777);
        EXPECT_EQ(mf->Wid->text(), "210");
        // Compared exactly and not with a tolerance, since the canvas should not have been laid
        // out again at all.
        EXPECT_EQ(CanvasRatio(), ratio);
    }
}

TEST_F(FormSizeTest, CancelChangesNothing) {
    QPointer<FormSize> dialog = Open();
    // 100 x 100 would be accepted by OK, so the unchanged size below is due to the cancel.
    Type(*dialog, "100", "100");
    dialog->COM_Click(1);
    Settle();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(mf->Wid->text(), "210");
    EXPECT_EQ(mf->Hie->text(), "148");
}

}  // namespace
