// Finding windows by caption and waiting for a modeless dialog to go.
#include "platform/runtime/do_events_delay.h"
#include "platform/windows/open_forms.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QWidget* Dialog(const QString& caption) {
    auto* dialog = new QWidget(nullptr, Qt::Dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(caption);
    dialog->show();
    return dialog;
}

TEST(OpenForms, CaptionMatchesExactly) {
    QWidget* dialog = Dialog("请选择格式名称");
    EXPECT_TRUE(platform::IsFormOpen("请选择格式名称"));
    EXPECT_FALSE(platform::IsFormOpen("请选择格式"));
    EXPECT_FALSE(platform::IsFormOpen("请选择格式名称 "));
    dialog->hide();  // hidden is still loaded
    EXPECT_TRUE(platform::IsFormOpen("请选择格式名称"));
    delete dialog;
    EXPECT_FALSE(platform::IsFormOpen("请选择格式名称"));

    QWidget plain;  // never shown, not closing by itself: loaded
    plain.setWindowTitle("Abc");
    EXPECT_TRUE(platform::IsFormOpen("Abc"));
    EXPECT_FALSE(platform::IsFormOpen("abc"));
}

TEST(OpenForms, ClosedDialogIsGoneAtOnce) {
    QWidget* dialog = Dialog("导入数据映射");
    dialog->close();  // deleted later; unloaded now
    EXPECT_FALSE(platform::IsFormOpen("导入数据映射"));
}

TEST(OpenForms, WaitReturnsAtOnceWithoutSuchWindow) {
    QWidget* other = Dialog("别的窗口");
    // Nothing would ever close the window waited for: only returning at
    // once lets the test go on.
    platform::WaitWhileFormOpen("请选择格式名称");
    EXPECT_TRUE(platform::IsFormOpen("别的窗口"));
    delete other;
}

TEST(OpenForms, WaitEndsWhenTheWindowGoes) {
    struct Case {
        const char* how;
        std::function<void(QWidget*)> end;
    };
    const Case cases[] = {
        {"closed", [](QWidget* w) { w->close(); }},
        {"destroyed", [](QWidget* w) { delete w; }},
        {"renamed", [](QWidget* w) { w->setWindowTitle("另一个"); }},
        {"deleted later", [](QWidget* w) { w->deleteLater(); }},
    };
    for (const Case& c : cases) {
        QPointer<QWidget> dialog = Dialog("页面设置");
        bool endedFirst = false;
        QTimer::singleShot(20, dialog, [&] {
            endedFirst = true;
            c.end(dialog);
        });
        platform::WaitWhileFormOpen("页面设置");
        EXPECT_TRUE(endedFirst) << c.how;
        EXPECT_FALSE(platform::IsFormOpen("页面设置")) << c.how;
        delete dialog.data();
    }
}

TEST(OpenForms, WaitKeepsOtherWindowsWorking) {
    QWidget* dialog = Dialog("请选择字体名称");
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 5) {
            timer.stop();  // an overdue tick may not slip in before the wait ends
            dialog->close();
        }
    });
    timer.start(5);
    platform::WaitWhileFormOpen("请选择字体名称");
    EXPECT_EQ(ticks, 5);
}

TEST(OpenForms, DoEventsDelayRunsPendingEvents) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    platform::DoEventsDelay(-1);
    EXPECT_FALSE(ran);
    platform::DoEventsDelay(0);
    EXPECT_TRUE(ran);
}

}  // namespace
