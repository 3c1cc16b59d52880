#pragma once
// The progress window as the progress module (progress.h) sees it: what it
// tells the window, and who makes one. The window itself is the main
// window library's (`Indicator`, mainwin/store/indicator_window.h), which
// installs its maker as the program starts; with none installed (a room
// run alone) no window opens and the work runs as under a window nobody
// closes: ProgressShown is true from ShowProgress to CloseProgress.
#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace store {

class ProgressWindow {
public:
    // The window goes (deleted later: the close may come from inside its
    // own event or under a message box that sits on it).
    virtual ~ProgressWindow() = default;

    // False once the window is gone by other means (its owner went).
    virtual bool Alive() const = 0;
    virtual void SetCaption(const QString& text) = 0;
    virtual void SetPercent(const QString& text) = 0;
    virtual void SetCount(const QString& text) = 0;
    virtual void SetTimes(const QString& text) = 0;
    // `Pic`: the bar is cleared, or grows to fraction (0..1) of its width.
    virtual void ClearBar() = 0;
    virtual void DrawBar(double fraction) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetVisible(bool visible) = 0;
    // Paints it at once when it is visible.
    virtual void RepaintIfVisible() = 0;
    // Whether owner is the window it belongs to.
    virtual bool OwnedBy(const QObject* owner) const = 0;
    // Closes it as its title bar does (the user's close).
    virtual void CloseAsUser() = 0;
};

class ProgressWindows {
public:
    virtual ~ProgressWindows() = default;
    // A new window belonging to owner (the window of the work in front
    // when null); closedByUser runs when the user closes it. Null when no
    // window can be shown.
    virtual std::unique_ptr<ProgressWindow> Open(QObject* owner, std::function<void()> closedByUser) = 0;
    // The window a wait begun now belongs to (`WorkOwner`).
    virtual QObject* WorkOwner() const = 0;
};

// Installs who makes the progress windows (the caller keeps it alive);
// null installs nobody.
void SetProgressWindows(ProgressWindows* windows);

}  // namespace store
