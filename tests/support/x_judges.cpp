/*
 * Runs xprop, xdotool and wmctrl as separate processes and reads what they print, so a test sees
 * the windows as the X server and the window manager hold them and not as Qt believes them to be.
 * StackingOrder is the base for finding windows by title, for comparing two of them and for
 * telling whether one is managed. ActiveWindow is what gets polled after a click or an activation,
 * because the tool may return before the focus has moved. The waiting goes through WaitFor, which
 * runs Qt's events between two polls so that the program's own windows can go on reacting.
 */
#include "support/x_judges.h"

#include "support/wait_bound.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace testsupport {
namespace {

// The tool's standard output; a tool that cannot run fails the test.
QString Run(const QString& program, const QStringList& args) {
    // A failed start or end gives an empty string, which the callers parse like a missing
    // property: no ids, no title, 0.
    QProcess tool;
    tool.start(program, args);
    const QString what = program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
    if (!WaitStarted(tool, what) || !WaitEnded(tool, what))
        return QString();
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// The window ids after "window id #" in xprop's answer.
QList<quint64> WindowIds(const QString& xpropLine) {
    QList<quint64> ids;
    // Reading starts at the mark, so a hex number ahead of it is never taken for a window. A
    // property that is not set has no mark and gives an empty list.
    const qsizetype mark = xpropLine.indexOf(QLatin1String("window id #"));
    if (mark < 0)
        return ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    auto it = hex.globalMatch(xpropLine.mid(mark));
    while (it.hasNext())
        ids << it.next().captured().toULongLong(nullptr, 16);
    return ids;
}

// The tools take a window as a hex number with its prefix: 255 becomes 0xff.
QString Hex(quint64 window) { return QStringLiteral("0x") + QString::number(window, 16); }

}  // namespace

QWidget* ShownWindowTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title)
            return w;
    return nullptr;
}

// window() climbs to the top-level widget first. winId() on a child would give the child a native
// window of its own, which the window manager does not know.
quint64 XWindow(const QWidget* window) { return quint64(window->window()->winId()); }

QString WindowTitle(quint64 window) {
    // -notype: «_NET_WM_NAME = "title"»; a property that is missing has no
    // quotes, a window that is gone gives no output.
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
        const QString line =
            Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(window), QStringLiteral("-notype"),
                                          QString::fromLatin1(property)})
                .trimmed();
        const qsizetype first = line.indexOf(QLatin1Char('"'));
        // The last condition makes sure that the closing quote is not the opening one again. For
        // WM_NAME = "ab" the first quote is at 10 and the size is 14, so 14 - 10 - 2 = 2
        // characters are taken from 11. Only the outer quotes are cut.
        if (first >= 0 && line.endsWith(QLatin1Char('"')) && line.size() > first + 1)
            return line.mid(first + 1, line.size() - first - 2);
    }
    return QString();
}

QList<quint64> ManagedWindowsTitled(const QString& title) {
    QList<quint64> found;
    // Keeps the stacking order, bottom to top. A window that goes before it is asked yields an
    // empty title and so drops out, unless an empty title is the one looked for.
    for (const quint64 window : StackingOrder())
        if (WindowTitle(window) == title)
            found << window;
    return found;
}

quint64 TransientFor(quint64 window) {
    const QList<quint64> ids = WindowIds(Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(window),
                                                                        QStringLiteral("WM_TRANSIENT_FOR")}));
    return ids.isEmpty() ? 0 : ids.first();
}

QList<quint64> StackingOrder() {
    return WindowIds(Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
}

bool StackedAbove(quint64 above, quint64 below) {
    const QList<quint64> order = StackingOrder();
    const qsizetype a = order.indexOf(above);
    const qsizetype b = order.indexOf(below);
    // indexOf gives -1 for a window that is not managed. Without the two range checks, a at 2 and
    // b at -1 would count as stacked above.
    return a >= 0 && b >= 0 && a > b;
}

quint64 ActiveWindow() {
    const QList<quint64> ids =
        WindowIds(Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}));
    return ids.isEmpty() ? 0 : ids.first();
}

bool WaitFor(const std::function<bool()>& done, const QString& what, const std::function<bool()>& hopeless) {
    const QDeadlineTimer bound(kWaitBoundMs);
    // done() is asked before hopeless() and before the clock, so a condition that already holds
    // wins even if the window has closed or the time is up.
    while (!done()) {
        if (hopeless && hopeless()) {
            ADD_FAILURE() << "gave up waiting for " << what.toStdString() << ": it can no longer come";
            return false;
        }
        if (bound.hasExpired()) {
            ADD_FAILURE() << "waited " << kWaitBoundMs / 1000 << " s for " << what.toStdString() << " in vain";
            return false;
        }
        // Runs the event loop for the pause; a plain sleep would keep the program from painting,
        // taking the focus or closing.
        QTest::qWait(10);
    }
    return true;
}

void WhenReady(std::function<bool()> ready, std::function<void()> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, ready = std::move(ready), act = std::move(act)] {
        if (!ready())
            return;
        // Stopped before act runs: act may open an event loop of its own, in which the timer would
        // otherwise fire and start act again. The deferred deletion waits until control is back in
        // the loop that fired the timer, so the closure holding act outlives the call.
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start();
}

namespace {

// The window has closed or gone: what waits on it will not come.
std::function<bool()> Closed(const QWidget* window) {
    // The QPointer turns null when the widget is destroyed, so the check can still be asked after
    // the window is gone.
    return [watched = QPointer<const QWidget>(window)] { return watched.isNull() || !watched->isVisible(); };
}

QString Named(const QWidget* window) {
    return window ? QStringLiteral("“%1”").arg(window->windowTitle()) : QStringLiteral("a window that is gone");
}

}  // namespace

bool WaitUntilManaged(const QWidget* window) {
    const QPointer<const QWidget> watched(window);
    return WaitFor(
        [watched] {
            // The cheap checks stand first and the xprop process last. XWindow is reached only
            // when a native window exists, so asking does not create one.
            return watched && watched->isVisible() && watched->windowHandle() != nullptr &&
                   watched->windowHandle()->isExposed() && StackingOrder().contains(XWindow(watched));
        },
        QStringLiteral("the window manager to manage ") + Named(window), Closed(window));
}

// openbox handles the press in one go: it focuses and raises the window,
// and names it active only when the focus has come, after the raise.
void ClickAndWaitActive(const QWidget* window, QPoint point) {
    // The id is taken once, before the click. The polling compares numbers only and does not touch
    // the widget, which may be destroyed while waiting.
    const quint64 id = XWindow(window);
    Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), Hex(id),
                                    QString::number(point.x()), QString::number(point.y()), QStringLiteral("click"),
                                    QStringLiteral("1")});
    WaitFor([id] { return ActiveWindow() == id; }, Named(window) + QStringLiteral(" to become active after a click"),
            Closed(window));
}

void WheelDownAt(const QWidget* window, QPoint point, int notches) {
    // xdotool counts in device pixels: at a ratio of 1.5 the point (10, 21) becomes (15, 31.5),
    // rounded to (15, 32).
    const QPoint at = (QPointF(point) * window->devicePixelRatio()).toPoint();
    // X reports a wheel step down as a click of button 5, so notches steps are that many clicks.
    // Nothing is waited for here; the caller has to wait for the effect.
    Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), Hex(XWindow(window)),
                                    QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                                    QStringLiteral("--repeat"), QString::number(notches), QStringLiteral("5")});
}

void KeyToWindow(quint64 window, const QString& key, const std::function<bool()>& hopeless) {
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), Hex(window)});
    // The key goes to whichever window has the focus, so none is pressed when the wait gives up.
    if (!WaitFor([window] { return ActiveWindow() == window; },
                 QStringLiteral("window %1 to become active").arg(Hex(window)), hopeless))
        return;
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
}

void CloseByWindowManager(const QWidget* window) {
    CloseByWindowManager(XWindow(window), Named(window), Closed(window));
}

bool Activate(quint64 window, const QString& what, const std::function<bool()>& hopeless) {
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), Hex(window)});
    return WaitFor([window] { return ActiveWindow() == window; }, what + QStringLiteral(" to become active"), hopeless);
}

// As the close button of the title bar does it: the window made active,
// then closed by the window manager. The close names the window: Alt+F4
// closes whichever window has the focus when the key arrives, and a window
// the window manager maps meanwhile (a progress window shown as the test
// acts) takes the focus first on a loaded machine.
void CloseByWindowManager(quint64 window, const QString& what, const std::function<bool()>& hopeless) {
    // No close is sent if the window never became active. -i makes wmctrl read its argument as a
    // window id and not as a title. The call does not wait for the window to go.
    if (Activate(window, what, hopeless))
        Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), Hex(window)});
}

QList<quint64> ManagedWindowsOf(qint64 pid, const QString& title) {
    // xprop writes a title as it is only in a UTF-8 locale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Both texts are compared with whole lines of the answer, so pid 12 does not match 123 and a
    // title does not match a longer one that contains it.
    const QString named = QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"%1\"").arg(title);
    const QString owned = QStringLiteral("_NET_WM_PID(CARDINAL) = %1").arg(pid);
    QList<quint64> found;
    for (const quint64 window : StackingOrder()) {
        QProcess xprop;
        xprop.setProcessEnvironment(env);
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(window), QStringLiteral("_NET_WM_PID"),
                                              QStringLiteral("_NET_WM_NAME")});
        // A tool that fails ends the search with the windows found so far.
        if (!WaitStarted(xprop, QStringLiteral("xprop")) || !WaitEnded(xprop, QStringLiteral("xprop")))
            return found;
        const QStringList lines = QString::fromUtf8(xprop.readAllStandardOutput()).split(QLatin1Char('\n'));
        if (lines.contains(named) && lines.contains(owned))
            found << window;
    }
    return found;
}

void PressKeys(const QStringList& keys) { Run(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys); }

void TypeText(const QString& text) { Run(QStringLiteral("xdotool"), {QStringLiteral("type"), text}); }

}  // namespace testsupport
