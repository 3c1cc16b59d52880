#pragma once
// What the X server and the window manager hold about the program's
// windows, read by tools of their own (xprop), and the user's mouse and
// keys given through the server (xdotool). For tests in a window session
// (window_session.h); the windows are Qt's top-level X windows.
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace testsupport {

// The program's shown top-level window of that title, or null.
QWidget* ShownWindowTitled(const QString& title);

// The X window of a shown top-level widget.
quint64 XWindow(const QWidget* window);

// The title of an X window (_NET_WM_NAME, else WM_NAME); "" when it has
// none or is gone.
QString WindowTitle(quint64 window);

// The windows the window manager manages (mapped and taken in) whose
// title is exactly title. A window that goes while it is asked is passed
// over; xdotool's search instead ends on it with BadWindow and finds
// nothing at all.
QList<quint64> ManagedWindowsTitled(const QString& title);

// WM_TRANSIENT_FOR of window: the window it says it belongs to; 0 when
// it names none.
quint64 TransientFor(quint64 window);

// The window manager's _NET_CLIENT_LIST_STACKING: its windows, bottom to
// top.
QList<quint64> StackingOrder();

// True when both windows are managed and above lies higher than below.
bool StackedAbove(quint64 above, quint64 below);

// The window manager's _NET_ACTIVE_WINDOW; 0 when none.
quint64 ActiveWindow();

// Runs the events until done() says so; true then. It gives up, failing
// the test with what it waited for, once hopeless() says that can no
// longer come (the window it waits on has closed), or after the bound of
// wait_bound.h.
bool WaitFor(const std::function<bool()>& done, const QString& what, const std::function<bool()>& hopeless = {});

// Runs act once ready() holds, asked from the event loop every few
// milliseconds: a test's checks run inside the program's own waits (a
// download, a list waited for), once what they check has begun. ready()
// must not wait itself, and must name a state that lasts until act ends
// it (a download the catalogue server holds until released, a message
// box waiting for its key), never a moment the asking may miss: a
// progress window whose download is answered at once lives less than
// the interval.
void WhenReady(std::function<bool()> ready, std::function<void()> act);

// Waits until the window is shown, exposed and managed by the window
// manager; fails the test if it closes (or is gone) first.
bool WaitUntilManaged(const QWidget* window);

// A left click at point of window (its own pixels), made by the X server
// as the mouse makes it; then waits until the window manager has made the
// window the active one, so that its raise on the click is done (or
// fails the test if the window closes first).
void ClickAndWaitActive(const QWidget* window, QPoint point);

// The mouse wheel turned notches steps down (towards the user) with the
// pointer at point of window (in Qt's pixels, scaled to the screen's),
// made by the X server as the mouse makes it.
void WheelDownAt(const QWidget* window, QPoint point, int notches);

// Activates window through the window manager, waits until it is the
// active one, then presses key (xdotool's names: "Return", "alt+F4"). It
// gives up, failing the test, once hopeless() says the window cannot come.
void KeyToWindow(quint64 window, const QString& key, const std::function<bool()>& hopeless);

// Activates window through the window manager and waits for it; then the
// window manager's close of it, as the user closes a window.
void CloseByWindowManager(const QWidget* window);

// For a program run in a process of its own: the windows of process pid
// with this title that the window manager manages, bottom to top.
QList<quint64> ManagedWindowsOf(qint64 pid, const QString& title);

// For an X window of another process, named what: activated through the
// window manager and waited for (false, the test failed, once hopeless()
// says it can no longer come); then, to close it, the window manager's
// close of that very window (wmctrl), as its title bar's button gives it.
bool Activate(quint64 window, const QString& what, const std::function<bool()>& hopeless);
void CloseByWindowManager(quint64 window, const QString& what, const std::function<bool()>& hopeless);

// Keys pressed and released on the active window, as xdotool names them
// ("alt+f", "Down", "Return").
void PressKeys(const QStringList& keys);

// Text typed on the active window, a key for each character.
void TypeText(const QString& text);

}  // namespace testsupport
