// `SetNumCutMethod`: the dialog that chooses and stores the rounding
// method of amounts.
#include "mainwin/automation/set_num_cut_method.h"

#include "automation/amount_globals.h"
#include "automation/convert_text.h"
#include "store/db_operate.h"
#include "store/schema.h"
#include "support/wait_bound.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The stored method as the sqlite3 shell reads it from DATA.mdb.
QString StoredMethod() {
    // A separate process reads the file, so the result shows what was really written there and not
    // the value held in memory. If no row matches, the shell prints nothing and still exits with
    // 0, so an empty result means no method is stored.
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), store::DatabasePath(),
                                            QStringLiteral("SELECT Con FROM 参数 WHERE Var='NumCutMethod'")});
    EXPECT_TRUE(testsupport::WaitEnded(shell, QStringLiteral("sqlite3")));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

// Gives the index of the checked button, 0 to 2, or -1 when none is checked.
int CheckedOption(const automation::SetNumCutMethod& dialog) {
    for (int i = 0; i < 3; ++i) {
        if (dialog.Option(i)->isChecked())
            return i;
    }
    return -1;
}

class SetNumCutMethod : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store::CreateDatabase(store::DatabasePath())); }
    void TearDown() override {
        // A test that confirmed or closed its dialog leaves this pointer null.
        if (dialog)
            dialog->close();
        // No event loop runs between the tests, so the deferred deletion is delivered by hand;
        // otherwise the closed dialog would live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The user confirms: the window closes and goes.
    void Confirm() {
        dialog->Com()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Null only once the dialog is destroyed; a merely hidden one would fail here.
        EXPECT_TRUE(dialog.isNull());
    }

    // Method 0 is in force when each test begins, and the expectations below count on it.
    amounttest::AmountSettings settings{0};
    // The dialog deletes itself after closing, which would leave a plain pointer dangling.
    QPointer<automation::SetNumCutMethod> dialog;
};

TEST_F(SetNumCutMethod, ShowsTheMethodsAndTheOneInForce) {
    dialog = automation::ShowSetNumCutMethod(nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("小数舍入方法"));
    EXPECT_EQ(dialog->Option(0)->text(), QStringLiteral("舍去多余小数"));
    EXPECT_EQ(dialog->Option(1)->text(), QStringLiteral("四舍五入"));
    EXPECT_EQ(dialog->Option(2)->text(), QStringLiteral("有小数加整"));
    EXPECT_EQ(dialog->Com()->text(), QStringLiteral("确   定"));
    EXPECT_EQ(CheckedOption(*dialog), 0);
    // One window at a time.
    EXPECT_EQ(automation::ShowSetNumCutMethod(nullptr), dialog.data());
}

TEST_F(SetNumCutMethod, StoresTheChoiceAndRoundsByItFromThenOn) {
    // Method 0 drops the third decimal; both other methods would make 1.24 of 1.235.
    EXPECT_EQ(automation::ConvertText(104, QStringLiteral("1.235"), false), QStringLiteral("￥1.23"));
    dialog = automation::ShowSetNumCutMethod(nullptr);
    dialog->Option(1)->click();
    Confirm();
    EXPECT_EQ(store::NumCutMethod, 1);
    EXPECT_EQ(StoredMethod(), QStringLiteral("1"));
    EXPECT_EQ(automation::ConvertText(104, QStringLiteral("1.235"), false), QStringLiteral("￥1.24"));

    // The next dialog starts at the stored choice.
    dialog = automation::ShowSetNumCutMethod(nullptr);
    EXPECT_EQ(CheckedOption(*dialog), 1);
    dialog->Option(2)->click();
    Confirm();
    EXPECT_EQ(StoredMethod(), QStringLiteral("2"));
    // 1.2301 tells method 2 from method 1: rounding to the nearest would give 1.23, while any
    // remainder here lifts it to 1.24.
    EXPECT_EQ(automation::ConvertText(104, QStringLiteral("1.2301"), false), QStringLiteral("￥1.24"));
}

TEST_F(SetNumCutMethod, ClosingWithoutConfirmingChangesNothing) {
    dialog = automation::ShowSetNumCutMethod(nullptr);
    dialog->Option(2)->click();
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(store::NumCutMethod, 0);
    // The new database has no stored method, and closing must not add one.
    EXPECT_EQ(StoredMethod(), QString());
}

TEST_F(SetNumCutMethod, AnUnknownMethodChecksNothingAndConfirmingKeepsIt) {
    // Set in memory only, outside the options' 0 to 2, so the database still holds no method.
    store::NumCutMethod = 5;
    dialog = automation::ShowSetNumCutMethod(nullptr);
    EXPECT_EQ(CheckedOption(*dialog), -1);
    Confirm();
    EXPECT_EQ(store::NumCutMethod, 5);
    // With nothing checked, confirming writes nothing, not even the 5 in memory.
    EXPECT_EQ(StoredMethod(), QString());
}

}  // namespace
