// The progress window `Indicator`: what a step shows, the window's life,
// and the user closing it to stop a loop.
#include "platform/windows/open_forms.h"
#include "platform/windows/window_owner.h"
#include "mainwin/store/indicator_window.h"
#include "store/progress.h"
#include "store/progress_wait.h"
#include "store/progress_text.h"

#include <QApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The open progress window; one whose deletion is already posted is gone.
store::IndicatorWindow* Indicator() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* indicator = dynamic_cast<store::IndicatorWindow*>(w); indicator && platform::IsFormLoaded(w))
            return indicator;
    return nullptr;
}

QString Shown(const char* label) {
    store::IndicatorWindow* window = Indicator();
    return window ? window->findChild<QLabel*>(label)->text() : "<no window>";
}

double BarDrawn() { return Indicator()->Bar()->DrawnFraction(); }

TEST(Progress, LoopOfThreeStepsAndClosingStopsIt) {
    store::ShowProgress("正在保存格式...", 3, 0);
    ASSERT_TRUE(store::ProgressShown());
    ASSERT_NE(Indicator(), nullptr);
    EXPECT_TRUE(Indicator()->isVisible());
    EXPECT_EQ(Indicator()->windowTitle(), "进度指示器");
    EXPECT_EQ(Shown("LBL"), "正在保存格式...");
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        store::StepProgress(1, "pages");
        seen << Shown("Percent");
    }
    EXPECT_EQ(seen, (QStringList{"33.3%", "66.6%", "100%"}));
    EXPECT_EQ(Shown("L1"), "(3/3)");
    EXPECT_EQ(Shown("L2"), "0:0/0:0/0:0");
    EXPECT_DOUBLE_EQ(BarDrawn(), 1.0);
    store::CloseProgress();
    EXPECT_FALSE(store::ProgressShown());
    EXPECT_EQ(Indicator(), nullptr);

    // The user closes the window after the first of three steps.
    store::ShowProgress("正在打印...", 3, 0);
    int done = 0;
    for (int i = 0; i < 3 && store::ProgressShown(); ++i) {
        store::StepProgress(1, "pages");
        ++done;
        if (i == 0)
            Indicator()->close();  // what the title bar's close button does
    }
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(store::ProgressShown());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Indicator(), nullptr);
    // Later steps do not bring it back; closing it again is harmless.
    store::StepProgress(1, "pages");
    EXPECT_EQ(Indicator(), nullptr);
    store::CloseProgress();
    store::CloseProgress();
    EXPECT_FALSE(store::ProgressShown());
}

TEST(Progress, TotalZeroCountsAsOne) {
    store::ShowProgress("x", 0, 0);
    EXPECT_DOUBLE_EQ(BarDrawn(), 0.0);
    store::StepProgress(1, "pages");
    EXPECT_EQ(Shown("Percent"), "100%");
    EXPECT_EQ(Shown("L1"), "(1/1)");
    EXPECT_DOUBLE_EQ(BarDrawn(), 1.0);
    store::CloseProgress();
}

TEST(Progress, StepsPastTheTotalKeepTheBarFull) {
    store::ShowProgress("x", 2, 0);
    for (int i = 0; i < 3; ++i)
        store::StepProgress(1, "pages");
    EXPECT_EQ(Shown("Percent"), "150%");
    EXPECT_EQ(Shown("L1"), "(3/2)");
    EXPECT_DOUBLE_EQ(BarDrawn(), 1.0);
    store::CloseProgress();
}

TEST(Progress, TimesShowFromATenthOfAPercent) {
    store::ShowProgress("x", 2000, 0);
    store::StepProgress(1, "pages");
    EXPECT_EQ(Shown("Percent"), "0%");
    EXPECT_EQ(Shown("L1"), "");
    EXPECT_EQ(Shown("L2"), "");
    store::StepProgress(1, "PAGES");
    EXPECT_EQ(Shown("Percent"), "0.1%");
    EXPECT_EQ(Shown("L1"), "(2/2000)");
    EXPECT_EQ(Shown("L2"), "0:0/0:0/0:0");
    store::CloseProgress();
}

TEST(Progress, OtherTextBecomesTheCaption) {
    store::ShowProgress("正在读取EXCEL数据……", 4, 0);
    store::StepProgress(1, "正在导出数据至CSV格式文件……");
    EXPECT_EQ(Shown("LBL"), "正在导出数据至CSV格式文件……");
    EXPECT_EQ(Shown("Percent"), "25%");
    EXPECT_EQ(Shown("L1"), "");  // only "pages" asks for the count and times
    store::StepProgress(1, "");
    EXPECT_EQ(Shown("LBL"), "正在导出数据至CSV格式文件……");
    EXPECT_EQ(Shown("Percent"), "50%");
    store::CloseProgress();
}

TEST(Progress, RestartWhileOpenAndNegativeStartKeepsThePosition) {
    store::ShowProgress("外层", 10, 0);
    store::StepProgress(1, "pages");
    store::StepProgress(1, "pages");
    store::IndicatorWindow* first = Indicator();
    store::ShowProgress("内层", 4, -1);  // keeps position 2, new total
    EXPECT_EQ(Indicator(), first) << "one window, taken over";
    EXPECT_EQ(Shown("LBL"), "内层");
    EXPECT_DOUBLE_EQ(BarDrawn(), 0.5);
    store::StepProgress(1, "pages");
    EXPECT_EQ(Shown("Percent"), "75%");
    EXPECT_EQ(Shown("L1"), "(3/4)");
    store::ShowProgress("再来", 8, 2);
    EXPECT_DOUBLE_EQ(BarDrawn(), 0.25) << "a restart clears the bar";
    store::StepProgress(1, "pages");
    EXPECT_EQ(Shown("L1"), "(3/8)");
    store::CloseProgress();  // the inner close ends it for both
    EXPECT_FALSE(store::ProgressShown());
}

TEST(Progress, HiddenWindowStaysOpen) {
    store::ShowProgress("x", 3, 0);
    store::SetProgressVisible(false);
    ASSERT_NE(Indicator(), nullptr);
    EXPECT_FALSE(Indicator()->isVisible());
    EXPECT_TRUE(store::ProgressShown());
    EXPECT_TRUE(platform::IsFormOpen("进度指示器"));
    store::StepProgress(1, "pages");
    EXPECT_EQ(Shown("Percent"), "33.3%");
    store::SetProgressVisible(true);
    EXPECT_TRUE(Indicator()->isVisible());
    store::CloseProgress();
    EXPECT_FALSE(platform::IsFormOpen("进度指示器"));
}

// Quick steps run pending events only now and then; the step that reaches
// the total runs them whenever it comes, so the end is always shown and
// what the operation left to do on screen is done.
TEST(Progress, TheLastStepRunsPendingEvents) {
    for (const int total : {1, 3}) {
        SCOPED_TRACE(total);
        store::ShowProgress("x", total, 0);
        for (int i = 1; i < total; ++i)
            store::StepProgress(1, "pages");
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        store::StepProgress(1, "pages");
        EXPECT_TRUE(ran);
        EXPECT_EQ(Shown("Percent"), "100%");
        store::CloseProgress();
    }
}

// Counts the paint events of every widget while it lives.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST(Progress, ManyQuickStepsDoNotRepaintEachStep) {
    constexpr int kSteps = 30000;
    PaintCounter counter;
    store::ShowProgress("正在加载历史记录……", kSteps, 0);
    for (int i = 0; i < kSteps; ++i)
        store::StepProgress(1, "pages");
    EXPECT_EQ(Shown("Percent"), "100%");
    EXPECT_EQ(Shown("L1"), "(30000/30000)");
    store::CloseProgress();
    // Repaints come now and then, however long the steps take: a window
    // repainted at every step would paint tens of thousands of times.
    EXPECT_LT(counter.paints, kSteps / 10);
}

// The count is not set at every quick step, but whenever the window is
// painted it shows the exact step: a step that pauses lets the next one
// paint, and each paint of the count line is checked against the position.
class CountPaints : public QObject {
public:
    explicit CountPaints(QLabel* count) : count_(count) { count->installEventFilter(this); }
    int pos = 0;
    int paints = 0;
    QStringList wrong;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            // Below a thousandth the line is still empty.
            const QString exact = pos < 100 ? QString() : store::CountText(pos, 100000);
            if (count_->text() != exact)
                wrong << QString("%1 at %2").arg(count_->text()).arg(pos);
        }
        return false;
    }

private:
    QLabel* count_;
};

TEST(Progress, EveryPaintShowsTheExactCount) {
    store::ShowProgress("x", 100000, 0);
    CountPaints paints(Indicator()->findChild<QLabel*>("L1"));
    store::SetProgressWatcher([&paints](int pos, int) { paints.pos = pos; });
    for (int i = 1; i <= 1050; ++i) {
        store::StepProgress(1, "pages");
        if (i % 100 == 50)  // halfway between two thousandths: the percent stays
            QThread::msleep(60);
    }
    EXPECT_GE(paints.paints, 5);
    EXPECT_EQ(paints.wrong, QStringList());
    store::StepProgress(1, "正在导出……");  // another text keeps the last count
    EXPECT_EQ(Shown("L1"), "(1050/100000)");
    store::SetProgressWatcher({});
    store::CloseProgress();
}

// A wait keeps its window through other work: a show and close of the
// window by the program is no cancel, nor the user's close of the other
// work's window; the wait's window comes back once the other work closes
// it, and the user's close of that one cancels. So does the close of the
// window the wait was begun under, whatever the progress window shows.
TEST(ProgressWait, OnlyTheUsersCloseOfItsOwnWindowCancels) {
    {
        const store::ProgressWait wait("正在下载...", 10);
        EXPECT_EQ(Shown("LBL"), "正在下载...");
        store::ShowProgress("正在初始化格式...", 4, 0);
        EXPECT_EQ(Shown("LBL"), "正在初始化格式...");
        store::StepProgress(1, "pages");
        store::CloseProgress();
        EXPECT_FALSE(wait.Cancelled());
        EXPECT_EQ(Shown("LBL"), "正在下载...");
        // Steps of the work that closed it move nothing of the wait's.
        store::StepProgress(1, "pages");
        EXPECT_EQ(Shown("Percent"), "0%");
        store::ShowProgress("正在保存格式...", 2, 0);
        Indicator()->close();  // the user stops the other work
        EXPECT_FALSE(wait.Cancelled());
        store::CloseProgress();
        EXPECT_EQ(Shown("LBL"), "正在下载...");
        Indicator()->close();
        EXPECT_TRUE(wait.Cancelled());
        store::ShowProgress("正在保存格式...", 2, 0);
        store::CloseProgress();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Indicator(), nullptr) << "a cancelled wait's window stays closed";
    }
    QWidget owner;
    owner.show();
    {
        const platform::WorkFor work(&owner);
        const store::ProgressWait wait("正在更新格式模板列表...", 10);
        store::ShowProgress("正在初始化格式...", 4, 0);
        EXPECT_TRUE(store::CancelProgressOf(&owner));
        EXPECT_TRUE(wait.Cancelled());
        store::CloseProgress();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Indicator(), nullptr);
    EXPECT_FALSE(store::ProgressShown());
}

}  // namespace
