#include "store/progress.h"
#include "store/progress_wait.h"

#include "platform/windows/window_system.h"

#include "platform/runtime/vb_runtime.h"
#include "platform/windows/window_helpers.h"
#include "platform/windows/window_owner.h"
#include "store/db_operate.h"
#include "store/indicator_window.h"
#include "store/progress_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace store {

struct ProgressWait::Entry {
    QString caption;
    int total = 0;
    // The window its wait began under: the window comes back on it.
    QPointer<QWidget> owner;
    bool cancelled = false;
};

namespace {

// A step lets the window repaint, but a loop of many thousand quick steps
// must not spend its time repainting. The progress window alone is
// repainted at most this often, which keeps the bar moving smoothly...
constexpr qint64 kRepaintIntervalMs = 50;
// ...and all pending events run at most this often: the user's clicks and
// the close button are handled, and the main window repaints what the
// operation changed there. That repaint is the costly part (a batch print
// changes every box of the bill on each record), and four times a second
// still answers the user at once.
constexpr qint64 kEventsIntervalMs = 250;

// `Indicater`'s module state; it outlives the window, so position and total
// stay until the next ShowProgress.
struct Progress {
    QString caption;
    qint32 total = 0;
    qint32 pos = 0;
    QElapsedTimer started;
    QElapsedTimer lastPump;
    QElapsedTimer lastRepaint;
    bool shown = false;
    QPointer<IndicatorWindow> window;
    // What the window's percent and times show, from which fraction (in
    // thousandths) and whole second; a fraction below zero: nothing yet.
    double shownFraction = -1;
    qint64 shownSeconds = -1;
    bool timed = false;
    // The step count moves at every step; set on every one of thousands of
    // quick steps, its label was most of a step's cost. It is set with the
    // percent, and else only before the window paints, so what is painted
    // is always the exact count.
    bool countBehind = false;
    // The waits under way, oldest first, and the one the window shows now
    // (none while other work has it).
    std::vector<ProgressWait::Entry*> waits;
    ProgressWait::Entry* showing = nullptr;
};

Progress& State() {
    static Progress state;
    return state;
}

ProgressWatcher& Watcher() {
    static ProgressWatcher watcher;
    return watcher;
}


void CatchUpCount() {
    Progress& state = State();
    if (state.countBehind && state.window)
        state.window->SetCount(CountText(state.pos, state.total));
    state.countBehind = false;
}

// Inside an open transaction only the progress window is drawn: a click
// handled there could write into that transaction, or replace the file
// under it, and its writes would share the transaction's fate.
void PumpEvents() {
    Progress& state = State();
    CatchUpCount();
    if (TransactionOpen()) {
        if (state.window && state.window->isVisible())
            state.window->repaint();
    } else {
        platform::DoEvents();
    }
    state.lastPump.start();
    state.lastRepaint.start();
}

bool Due(const QElapsedTimer& since, qint64 intervalMs) {
    return !since.isValid() || since.elapsed() >= intervalMs;
}

// The last step of the operation is always shown, with everything else.
void PumpEventsNowAndThen(bool last) {
    Progress& state = State();
    if (last || Due(state.lastPump, kEventsIntervalMs)) {
        PumpEvents();
    } else if (Due(state.lastRepaint, kRepaintIntervalMs)) {
        CatchUpCount();
        if (state.window && state.window->isVisible())
            state.window->repaint();
        state.lastRepaint.start();
    }
}

// The user closed the window by its title bar: the operation goes on
// without it, and loops that watch ProgressShown stop.
void ForgetClosedWindow() {
    Progress& state = State();
    if (state.showing)
        state.showing->cancelled = true;
    state.showing = nullptr;
    state.shown = false;
    if (state.window) {
        state.window->deleteLater();
        state.window.clear();
    }
}

IndicatorWindow* LoadedWindow(QWidget* owner) {
    Progress& state = State();
    if (!state.window && platform::HasWidgets()) {
        state.window = new IndicatorWindow(ForgetClosedWindow);
        // Owned, so a click on the window whose work it shows cannot
        // hide it; a modal window in front would block one of the main
        // window's, title bar and all.
        platform::OwnWindow(state.window, owner ? owner : platform::WorkOwner());
        state.shown = true;
        state.shownFraction = -1;
    }
    return state.window;
}

// `DrawProgressBar`.
void DrawProgressBar(qint32 position) {
    Progress& state = State();
    state.pos = position;
    if (state.window && state.total != 0)
        state.window->Bar()->Draw(BarFraction(position, state.total));
}

// The percent and the times change only with the fraction, counted in
// thousandths, or the elapsed whole seconds: most steps of a long loop
// change neither, and skip building them again.
void ShowTexts(qint32 pos, const QString& mode) {
    Progress& state = State();
    if (!state.window)
        return;
    const double fraction = ProgressFraction(pos, state.total);
    const qint64 seconds = state.started.elapsed() / 1000;
    const bool newFraction = fraction != state.shownFraction;
    if (newFraction)
        state.window->SetPercent(PercentText(fraction));
    if (mode.compare(QLatin1String("pages"), Qt::CaseInsensitive) == 0) {
        if (newFraction || seconds != state.shownSeconds) {
            const std::optional<QString> times = TimesText(seconds, fraction);
            state.timed = times.has_value();
            if (times)
                state.window->SetTimes(*times);
            state.shownSeconds = seconds;
        }
        state.countBehind = state.timed && !newFraction;
        if (state.timed && newFraction)
            state.window->SetCount(CountText(pos, state.total));
    } else {
        CatchUpCount();  // the count of the last counted step stays shown
        if (!mode.isEmpty()) {
            state.caption = mode;
            state.window->SetCaption(mode);
        }
    }
    state.shownFraction = fraction;
}

// Shows the window for forWait, or for other work when it is null.
void ShowWindow(const QString& caption, int total, int start, QWidget* owner, ProgressWait::Entry* forWait) {
    Progress& state = State();
    state.showing = nullptr;
    CatchUpCount();  // the count of the operation taken over, as it ended
    state.caption = caption;
    state.total = total;
    state.shownFraction = -1;
    IndicatorWindow* window = LoadedWindow(owner);
    if (window != nullptr) {
        window->SetCaption(caption);
        window->Bar()->Clear();
    }
    DrawProgressBar(start < 0 ? state.pos : start);
    if (window != nullptr)
        window->show();
    state.started.start();
    // Before events run, so that a close by the user in them is the wait's.
    if (window != nullptr)
        state.showing = forWait;
    PumpEvents();
}

// The newest wait the user has not cancelled gets the window back.
void ReturnToWait() {
    Progress& state = State();
    const auto live = std::find_if(state.waits.rbegin(), state.waits.rend(),
                                   [](const ProgressWait::Entry* entry) { return !entry->cancelled; });
    if (live == state.waits.rend())
        return;
    ProgressWait::Entry* entry = *live;
    ShowWindow(entry->caption, entry->total, 0, entry->owner, entry);
}

}  // namespace

void ShowProgress(const QString& caption, int total, int start) {
    ShowWindow(caption, total, start, nullptr, nullptr);
}

void StepProgress(int step, const QString& text) {
    Progress& state = State();
    // The window shows a wait again: the steps of work that closed it
    // earlier are not the wait's.
    if (state.showing)
        return;
    if (state.total < 1)
        state.total = 1;
    const qint64 next = qint64(state.pos) + step;
    if (next != qint32(next))  // beyond a 32-bit count: the step is lost, the operation goes on
        return;
    ShowTexts(qint32(next), text);
    DrawProgressBar(qint32(next));
    if (Watcher())
        Watcher()(state.pos, state.total);
    PumpEventsNowAndThen(next == state.total);
}

void KeepProgressAnswering() {
    if (!State().showing)
        PumpEventsNowAndThen(false);
}

void CloseProgress() {
    PumpEvents();
    Progress& state = State();
    state.shown = false;
    // Deleted later: the close may come from inside the window's own event
    // or under a message box that sits on it.
    if (state.window) {
        state.window->hide();
        state.window->deleteLater();
    }
    state.window.clear();
    state.showing = nullptr;
    ReturnToWait();
}

ProgressWait::ProgressWait(const QString& caption, int total)
    : entry_(new Entry{caption, total, platform::WorkOwner(), false}) {
    Progress& state = State();
    state.waits.push_back(entry_);
    ShowWindow(caption, total, 0, entry_->owner, entry_);
}

ProgressWait::~ProgressWait() {
    Progress& state = State();
    state.waits.erase(std::remove(state.waits.begin(), state.waits.end(), entry_), state.waits.end());
    if (state.showing == entry_)
        state.showing = nullptr;
    CloseProgress();
    delete entry_;
}

bool ProgressWait::Cancelled() const { return entry_->cancelled; }

bool ProgressShown() { return State().shown; }

bool CancelProgressOf(const QWidget* owner) {
    if (owner == nullptr)
        return false;
    Progress& state = State();
    // Its waits end even while other work has the window.
    bool cancelled = false;
    for (ProgressWait::Entry* entry : state.waits) {
        if (entry->owner == owner && !entry->cancelled) {
            entry->cancelled = true;
            cancelled = true;
        }
    }
    IndicatorWindow* window = state.window;
    if (window != nullptr && window->parentWidget() == owner) {
        window->close();
        cancelled = true;
    }
    return cancelled;
}

void SetProgressWatcher(ProgressWatcher watcher) { Watcher() = std::move(watcher); }

void SetProgressVisible(bool visible) {
    if (State().window)
        State().window->setVisible(visible);
}

}  // namespace store
