/*
 * Checks a dialog that picks one of three barcode standards for the open document. The standard is
 * held by document::Open(), which outlasts the dialogs, so the cases set it before creating one,
 * whose options are loaded from it. Checking an option changes only the dialog; the click on
 * Command1 stores the choice, emits StandardApplied and closes the window. ShowStrCodeStand hands
 * back the window already open, if there is one, and a closed window is deleted later through the
 * event queue.
 */
#include "mainwin/symbols/str_code_stand.h"
#include "document/open_format.h"
#include "platform/windows/open_forms.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace symbols;

namespace {

const QString kCaption = QStringLiteral("条码编码标准设置");

// Gives -1 when no option is checked, the expected result for a stored standard outside 0 to 2.
int CheckedOption(const StrCodeStand& dialog) {
    for (int i = 0; i < 3; ++i)
        if (dialog.Option(i)->isChecked()) return i;
    return -1;
}

// Lets a closed dialog's deferred deletion happen.
void SettleEvents() {
    // Deferred deletions are sent by name because processEvents() alone does not deliver them
    // outside a running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

TEST(StrCodeStand, ShowsTheCaptionsAndSelectsTheCurrentStandard) {
    const struct {
        qint16 current;
        int checked;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {-1, -1}};
    for (const auto& c : cases) {
        document::Open().SetBarcodeStandard(c.current);
        StrCodeStand dialog;
        EXPECT_EQ(CheckedOption(dialog), c.checked) << c.current;
    }
    StrCodeStand dialog;
    EXPECT_EQ(dialog.windowTitle(), kCaption);
    EXPECT_EQ(dialog.Option(0)->text(), QStringLiteral(" 39码"));
    EXPECT_EQ(dialog.Option(1)->text(), QStringLiteral(" EAN-13码"));
    EXPECT_EQ(dialog.Option(2)->text(), QStringLiteral(" 二维码"));
    EXPECT_EQ(dialog.Command1()->text(), QStringLiteral("确     定"));
}

TEST(StrCodeStand, ApplyingSetsTheStandardSignalsAndCloses) {
    const struct {
        qint16 current;
        int choose;  // -1: leave the options as loaded
        qint16 after;
    } cases[] = {
        {0, 1, 1}, {1, 2, 2}, {2, 0, 0},
        {1, -1, 1},  // the current standard again: still a redraw
        {7, -1, 7},  // nothing selected: unchanged, still a redraw
    };
    for (const auto& c : cases) {
        document::Open().SetBarcodeStandard(c.current);
        StrCodeStand* dialog = ShowStrCodeStand(nullptr);
        // Attached before the click so that the signal is caught. After SettleEvents the dialog
        // pointer must not be used; the spy keeps its own record.
        QSignalSpy applied(dialog, &StrCodeStand::StandardApplied);
        if (c.choose >= 0) dialog->Option(c.choose)->setChecked(true);
        dialog->Command1()->click();
        SettleEvents();
        EXPECT_EQ(document::Open().BarcodeStandard(), c.after) << c.current << "->" << c.choose;
        ASSERT_EQ(applied.count(), 1);
        EXPECT_EQ(applied.at(0).at(0).toInt(), c.after);
        EXPECT_FALSE(platform::IsFormOpen(kCaption));
    }
}

TEST(StrCodeStand, ClosingByTheTitleBarChangesNothing) {
    document::Open().SetBarcodeStandard(0);
    StrCodeStand* dialog = ShowStrCodeStand(nullptr);
    QSignalSpy applied(dialog, &StrCodeStand::StandardApplied);
    dialog->Option(2)->setChecked(true);
    dialog->close();
    EXPECT_EQ(applied.count(), 0);
    SettleEvents();
    EXPECT_EQ(document::Open().BarcodeStandard(), 0);
    EXPECT_FALSE(platform::IsFormOpen(kCaption));
}

TEST(StrCodeStand, IsOneModelessWindow) {
    document::Open().SetBarcodeStandard(1);
    StrCodeStand* first = ShowStrCodeStand(nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    // Differs from the document's 1, so a second call that reloaded the options would show up as 1
    // below.
    first->Option(2)->setChecked(true);
    StrCodeStand* again = ShowStrCodeStand(nullptr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(CheckedOption(*again), 2);  // the open window keeps the user's choice
    EXPECT_TRUE(platform::IsFormOpen(kCaption));
    again->close();
}
