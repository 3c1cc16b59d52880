// Windows opened from a dialog, under a window manager, as the clerk meets
// them: each is the dialog's own (the window system is told so), Enter
// confirms it, and once it has closed the focus is back on the dialog that
// opened it, so the clerk's next key goes there and never into the bill
// behind it.
#include "open_format_fixture.h"

#include "support/case_name.h"
#include "support/window_session.h"
#include "support/x_judges.h"

#include "mainwin/automation/psd_para_set.h"
#include "boxes/box_param_grid.h"
#include "boxes/text_box.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/designer/edit_ctl_dialog.h"
#include "mainwin/designer/pro_lbl_dialog.h"
#include "mainwin/history/stat_window.h"
#include "platform/tell/message_box.h"
#include "store/program_globals.h"
#include "mainwin/store/sel_format.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

using namespace openfmt;
using namespace testsupport;

const QString kBill = QStringLiteral("收款单");
const QString kTyped = QStringLiteral("张三");

// A window the clerk meets in front of a dialog: one of Qt's (message,
// input, file, font, colour) or the program's chooser.
QWidget* ShownInner() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (qobject_cast<QDialog*>(w) != nullptr || dynamic_cast<store::SelFormat*>(w) != nullptr))
            return w;
    return nullptr;
}

// The program's shown top-level window that is the X window, or null
// (none, or one that has gone or is going).
QWidget* ShownWindowOf(quint64 window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle() != nullptr && XWindow(w) == window)
            return w;
    return nullptr;
}

// A left click in the middle of widget, made by the X server.
void ClickOn(const QWidget* widget) {
    const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(XWindow(widget)),
                       QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Where the next key pressed went: the first widget Qt hands it to, and
// whether its release has come too. The key stops there: the focus is
// judged, and what a button does with Enter differs with the desktop's
// theme (GNOME's presses the focused button, which here opens the inner
// window again).
class KeyWitness : public QObject {
public:
    KeyWitness() { qApp->installEventFilter(this); }
    ~KeyWitness() override { qApp->removeEventFilter(this); }
    QPointer<QWidget> receiver;
    bool released = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || released)
            return false;
        if (event->type() == QEvent::KeyPress) {
            if (receiver.isNull())
                receiver = widget;
            return true;
        }
        if (event->type() == QEvent::KeyRelease && !receiver.isNull()) {
            released = true;
            return true;
        }
        return false;
    }
};

class DialogFocusOnScreen : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        WriteFormat(kBill, {{0, QStringLiteral("姓名"), 1, 10, 10, 45, 8}, {4, QStringLiteral("标注"), 1, 10, 30, 40, 8}});
        store::WriteProgramState(kBill, QString());
        // The clerk meets the program's own message boxes on screen too.
        platform::SetMsgBoxHandler({});
    }

    boxes::TextBox* Bill() const { return qobject_cast<boxes::TextBox*>(mf->Boxes.GetCtlByIndex(1)); }
};

// The row of box index in the window's box parameter grid.
int RowOf(mainwin::MF& mf, int index) { return boxes::BoxParamGrid::RowOfBox(mf.Boxes.GetCtlByIndex(index)); }

QWidget* OpenTextBoxDialog(mainwin::MF& mf) {
    mainwin::OpenEditCtl(RowOf(mf, 1));
    return mainwin::EditCtl::Instance();
}

QWidget* OpenLabelDialog(mainwin::MF& mf) {
    mainwin::OpenProLBL(mf.Boxes, RowOf(mf, 4001));
    return ShownWindowTitled(QStringLiteral("标签属性修改"));
}

// One dialog and what the clerk does in it to bring the inner windows, one
// after the other; confirm is what the clerk does in each inner window.
struct Pair {
    const char* name;
    std::function<QWidget*(mainwin::MF&)> open;
    std::function<void(QWidget* opener)> start;
    int inner = 1;
    std::function<void(QWidget* inner)> confirm = [](QWidget*) { PressKeys({QStringLiteral("Return")}); };
};

const Pair kPairs[] = {
    {"TextBoxDialogFontSetThenTheColour", &OpenTextBoxDialog,
     [](QWidget*) { ClickOn(mainwin::EditCtl::Instance()->COM[2]); }, 2},
    {"TextBoxDialogColour", &OpenTextBoxDialog, [](QWidget*) { ClickOn(mainwin::EditCtl::Instance()->COM[5]); }},
    {"TextBoxDialogFontNameChooser", &OpenTextBoxDialog, [](QWidget*) { ClickOn(mainwin::EditCtl::Instance()->COM[4]); },
     1, [](QWidget* chooser) { ClickOn(dynamic_cast<store::SelFormat*>(chooser)->Button(0)); }},
    {"LabelDialogFontThenTheColour", &OpenLabelDialog,
     [](QWidget* opener) { ClickOn(opener->findChild<QPushButton*>(QStringLiteral("COM(0)"))); }, 2},
    {"CipherSettingsRefusedFieldsMessage",
     [](mainwin::MF& mf) {
         mf.mInvoicePSDSet_Click();
         return ShownWindowTitled(QStringLiteral("密码区参数设置"));
     },
     [](QWidget* opener) {
         // Any text reads as a number here; a count beyond an Integer
         // is refused.
         opener->findChild<QLineEdit*>(QStringLiteral("T(1)"))->setText(QStringLiteral("40000"));
         ClickOn(opener->findChild<QPushButton*>(QStringLiteral("COM(0)")));
     }},
    {"StatisticsWindowExportFileDialog",
     [](mainwin::MF& mf) {
         mf.COM_Click(mainwin::kHistoryStatistics);
         return ShownWindowTitled(mainwin::StatWindow::kCaption);
     },
     [](QWidget* opener) {
         QTimer::singleShot(0, [stat = QPointer<QWidget>(opener)] {
             designer::PopupMenuForm& menu = designer::MenuForm();
             menu.MSFCtl = static_cast<mainwin::StatWindow*>(stat.data())->MSF;
             menu.mOutMSF->trigger();
         });
     }},
};

class EachInnerWindow : public DialogFocusOnScreen, public testing::WithParamInterface<Pair> {};

TEST_P(EachInnerWindow, IsItsDialogsAndGivesTheFocusBack) {
    RUN_IN_WINDOW_SESSION();
    const Pair& pair = GetParam();
    Start();
    mf->NewEditionTimer->stop();
    WaitUntilManaged(mf);
    // The clerk has typed a name into the bill and stays in its box.
    Activate(XWindow(mf), QStringLiteral("the main window"), [] { return false; });
    Bill()->setFocus(Qt::MouseFocusReason);
    Bill()->SetText(kTyped);
    QPointer<QWidget> opener = pair.open(*mf);
    ASSERT_TRUE(opener);
    ASSERT_TRUE(WaitUntilManaged(opener));
    ASSERT_TRUE(Activate(XWindow(opener), QString::fromUtf8(pair.name), [&] { return !opener; }));
    const quint64 openerId = XWindow(opener);
    // Each inner window is judged and confirmed from the event loop:
    // it waits in a loop of its own, as the dialog that opened it does.
    QList<quint64> inners;
    bool done = false;
    std::function<void()> meetNext = [&] {
        WhenReady([] { return ShownInner() != nullptr; }, [&] {
            QPointer<QWidget> inner = ShownInner();
            const auto gone = [&] { return !inner || !inner->isVisible(); };
            if (WaitUntilManaged(inner) &&
                WaitFor([&] { return ActiveWindow() == XWindow(inner); }, QStringLiteral("the inner window's focus"), gone)) {
                inners << XWindow(inner);
                EXPECT_EQ(TransientFor(XWindow(inner)), openerId) << "inner window " << inners.size();
                if (inner->isEnabled()) {
                    pair.confirm(inner);
                } else {
                    ADD_FAILURE() << "inner window " << inners.size() << " takes no input";
                    inner->close();
                }
            }
            if (inners.size() < pair.inner)
                meetNext();
            else
                done = true;
        });
    };
    meetNext();
    pair.start(opener);
    ASSERT_TRUE(WaitFor([&] { return done; }, QStringLiteral("the inner windows")));
    // The focus lands once the last inner window has gone: on the dialog.
    ASSERT_TRUE(WaitFor([] { return ShownInner() == nullptr && ShownWindowOf(ActiveWindow()) != nullptr; },
                        QStringLiteral("the focus to land on a shown window after the inner windows")));
    EXPECT_EQ(ActiveWindow(), openerId) << "the focus went to “" << WindowTitle(ActiveWindow()).toStdString() << "”";
    // The clerk's Enter, meant for the dialog.
    KeyWitness witness;
    PressKeys({QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] { return witness.released; }, QStringLiteral("the Enter to be handled")));
    EXPECT_TRUE(witness.receiver && witness.receiver->window() == opener.data())
        << "Enter went to “" << (witness.receiver ? witness.receiver->window()->windowTitle().toStdString() : "") << "”";
    EXPECT_EQ(Bill()->Text(), kTyped);
    if (opener)
        opener->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Bill()->SetText(kTyped);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EachInnerWindow, testing::ValuesIn(kPairs), testsupport::RowName());

}  // namespace
