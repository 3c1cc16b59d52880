// The progress module run without the main window's library: with nobody
// installed to make windows the work runs as under a window nobody closes;
// with a window made for it (store/progress_window.h), what the module
// tells the window and what the user's close of it does.
#include "store/progress.h"
#include "store/progress_wait.h"
#include "store/progress_window.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

// A window that keeps what it was told.
struct Told {
    QString caption, percent;
    double bar = 0;
    bool shown = false;
    bool alive = true;
    const QObject* owner = nullptr;
    std::function<void()> closedByUser;
};

// It writes into a Told that it doesn't own, so a test can still read what happened after the
// progress module has destroyed the window. The destructor is what turns alive false.
class RecordedWindow : public store::ProgressWindow {
public:
    explicit RecordedWindow(Told& told) : told_(told) {}
    ~RecordedWindow() override { told_.alive = false; }
    bool Alive() const override { return told_.alive; }
    void SetCaption(const QString& text) override { told_.caption = text; }
    void SetPercent(const QString& text) override { told_.percent = text; }
    void SetCount(const QString&) override {}
    void SetTimes(const QString&) override {}
    void ClearBar() override { told_.bar = 0; }
    void DrawBar(double fraction) override { told_.bar = fraction; }
    void Show() override { told_.shown = true; }
    void Hide() override { told_.shown = false; }
    void SetVisible(bool visible) override { told_.shown = visible; }
    void RepaintIfVisible() override {}
    bool OwnedBy(const QObject* owner) const override { return owner == told_.owner; }
    // The callback is kept in Told rather than in the window, so it stays valid even when calling
    // it destroys this window.
    void CloseAsUser() override { told_.closedByUser(); }

private:
    Told& told_;
};

// Installs itself as the maker of windows on construction and takes itself out again on
// destruction, so each test leaves none behind for the next. Declare it before a ProgressWait,
// which is then destroyed first, while the windows it may use still exist.
class RecordedWindows : public store::ProgressWindows {
public:
    explicit RecordedWindows(QObject* workOwner) : workOwner_(workOwner) { store::SetProgressWindows(this); }
    ~RecordedWindows() override { store::SetProgressWindows(nullptr); }
    std::unique_ptr<store::ProgressWindow> Open(QObject* owner, std::function<void()> closedByUser) override {
        // Every window shares this one record, so it describes only the latest window, while
        // opened keeps counting across them.
        told = Told{};
        // A window opened without an owner is put down to the work owner, and OwnedBy later
        // compares against that.
        told.owner = owner ? owner : workOwner_;
        told.closedByUser = std::move(closedByUser);
        ++opened;
        return std::make_unique<RecordedWindow>(told);
    }
    QObject* WorkOwner() const override { return workOwner_; }

    Told told;
    int opened = 0;

private:
    QObject* workOwner_;
};

TEST(ProgressAlone, WithNoWindowTheWorkRunsToItsEnd) {
    store::ShowProgress(QStringLiteral("正在保存格式..."), 3, 0);
    for (int step = 0; step < 3; ++step) {
        EXPECT_TRUE(store::ProgressShown()) << step;
        store::StepProgress(1, QString());
    }
    store::CloseProgress();
    EXPECT_FALSE(store::ProgressShown());
}

TEST(ProgressAlone, TheWindowIsToldTheCaptionPercentAndBar) {
    RecordedWindows windows(nullptr);
    store::ShowProgress(QStringLiteral("正在加载..."), 4, 0);
    EXPECT_EQ(windows.told.caption, "正在加载...");
    EXPECT_TRUE(windows.told.shown);
    // One step of four: the text gets 25% and the bar gets the fraction 0.25.
    store::StepProgress(1, QString());
    EXPECT_EQ(windows.told.percent, "25%");
    EXPECT_DOUBLE_EQ(windows.told.bar, 0.25);
    store::StepProgress(1, QStringLiteral("另一个标题"));
    EXPECT_EQ(windows.told.caption, "另一个标题");
    store::CloseProgress();
    // Hide would only clear shown; alive turns false in the destructor, so this proves the window
    // was destroyed.
    EXPECT_FALSE(windows.told.alive);
    EXPECT_FALSE(store::ProgressShown());
}

TEST(ProgressAlone, TheUsersCloseStopsTheLoopAndCancelsItsWait) {
    QObject owner;
    RecordedWindows windows(&owner);
    {
        store::ProgressWait wait(QStringLiteral("正在下载..."), 10);
        EXPECT_TRUE(store::ProgressShown());
        // Calls what Open was given, as a click on the window's close button would. The checks
        // below run while the wait still exists, and the count after the block also covers the
        // wait's destruction.
        windows.told.closedByUser();
        EXPECT_FALSE(store::ProgressShown());
        EXPECT_FALSE(windows.told.alive);
        EXPECT_TRUE(wait.Cancelled());
    }
    EXPECT_EQ(windows.opened, 1) << "a cancelled wait does not get its window back";
}

TEST(ProgressAlone, CancelProgressOfClosesOnlyTheWindowOfThatOwner) {
    QObject owner, other;
    RecordedWindows windows(&owner);
    store::ProgressWait wait(QStringLiteral("正在下载..."), 10);
    // An owner that doesn't match gives false and leaves the wait running, so the true below can
    // only come from matching the right owner.
    EXPECT_FALSE(store::CancelProgressOf(&other));
    EXPECT_FALSE(wait.Cancelled());
    EXPECT_TRUE(store::CancelProgressOf(&owner));
    EXPECT_TRUE(wait.Cancelled());
    EXPECT_FALSE(store::ProgressShown());
}

}  // namespace
