#include "store/progress.h"
#include "store/progress_wait.h"

#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"
#include "store/progress_text.h"
#include "store/progress_window.h"

#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace store {

struct ProgressWait::Entry {
    QString caption;
    int total = 0;
    // The window its wait began under: the window comes back on it.
    QPointer<QObject> owner;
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
    std::unique_ptr<ProgressWindow> window;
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

ProgressWindows*& Windows() {
    static ProgressWindows* windows = nullptr;
    return windows;
}

// The window open now; null when none is, also once it went by other means.
ProgressWindow* Window() {
    const Progress& state = State();
    return state.window && state.window->Alive() ? state.window.get() : nullptr;
}

void CatchUpCount() {
    Progress& state = State();
    if (state.countBehind && Window())
        Window()->SetCount(CountText(state.pos, state.total));
    state.countBehind = false;
}

// Inside an open transaction only the progress window is drawn: a click
// handled there could write into that transaction, or replace the file
// under it, and its writes would share the transaction's fate.
void PumpEvents() {
    Progress& state = State();
    CatchUpCount();
    if (TransactionOpen()) {
        if (Window())
            Window()->RepaintIfVisible();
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
        if (Window())
            Window()->RepaintIfVisible();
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
    state.window.reset();
}

// With nobody installed to make windows (a room run alone) the work runs
// as under a window nobody closes.
ProgressWindow* LoadedWindow(QObject* owner) {
    Progress& state = State();
    if (Windows() == nullptr) {
        state.shown = true;
    } else if (!Window()) {
        state.window = Windows()->Open(owner, ForgetClosedWindow);
        if (state.window) {
            state.shown = true;
            state.shownFraction = -1;
        }
    }
    return Window();
}

// `DrawProgressBar`.
void DrawProgressBar(qint32 position) {
    Progress& state = State();
    state.pos = position;
    if (Window() && state.total != 0)
        Window()->DrawBar(BarFraction(position, state.total));
}

// The percent and the times change only with the fraction, counted in
// thousandths, or the elapsed whole seconds: most steps of a long loop
// change neither, and skip building them again.
void ShowTexts(qint32 pos, const QString& mode) {
    Progress& state = State();
    ProgressWindow* window = Window();
    if (!window)
        return;
    const double fraction = ProgressFraction(pos, state.total);
    const qint64 seconds = state.started.elapsed() / 1000;
    const bool newFraction = fraction != state.shownFraction;
    if (newFraction)
        window->SetPercent(PercentText(fraction));
    if (mode.compare(QLatin1String("pages"), Qt::CaseInsensitive) == 0) {
        if (newFraction || seconds != state.shownSeconds) {
            const std::optional<QString> times = TimesText(seconds, fraction);
            state.timed = times.has_value();
            if (times)
                window->SetTimes(*times);
            state.shownSeconds = seconds;
        }
        state.countBehind = state.timed && !newFraction;
        if (state.timed && newFraction)
            window->SetCount(CountText(pos, state.total));
    } else {
        CatchUpCount();  // the count of the last counted step stays shown
        if (!mode.isEmpty()) {
            state.caption = mode;
            window->SetCaption(mode);
        }
    }
    state.shownFraction = fraction;
}

// Shows the window for forWait, or for other work when it is null.
void ShowWindow(const QString& caption, int total, int start, QObject* owner, ProgressWait::Entry* forWait) {
    Progress& state = State();
    state.showing = nullptr;
    CatchUpCount();  // the count of the operation taken over, as it ended
    state.caption = caption;
    state.total = total;
    state.shownFraction = -1;
    ProgressWindow* window = LoadedWindow(owner);
    if (window != nullptr) {
        window->SetCaption(caption);
        window->ClearBar();
    }
    DrawProgressBar(start < 0 ? state.pos : start);
    if (window != nullptr)
        window->Show();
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
    if (Window())
        Window()->Hide();
    state.window.reset();
    state.showing = nullptr;
    ReturnToWait();
}

ProgressWait::ProgressWait(const QString& caption, int total)
    : entry_(new Entry{caption, total, Windows() ? Windows()->WorkOwner() : nullptr, false}) {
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

bool CancelProgressOf(const QObject* owner) {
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
    ProgressWindow* window = Window();
    if (window != nullptr && window->OwnedBy(owner)) {
        window->CloseAsUser();  // which drops it (ForgetClosedWindow)
        cancelled = true;
    }
    return cancelled;
}

void SetProgressWatcher(ProgressWatcher watcher) { Watcher() = std::move(watcher); }

void SetProgressVisible(bool visible) {
    if (Window())
        Window()->SetVisible(visible);
}

void SetProgressWindows(ProgressWindows* windows) { Windows() = windows; }

}  // namespace store
