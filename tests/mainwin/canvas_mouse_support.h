#pragma once
// The mouse as the window system delivers it: presses, moves and releases
// sent to the main window's QWindow, so Qt finds the widget under the
// pointer, grabs it on a press and reports the held buttons on a move.
// Points are twips of the canvas `PG` (15 to a pixel).
#include "open_format_fixture.h"

#include "designer/selected_look.h"

#include <QTest>
#include <QWindow>

#include <cmath>

namespace canvasmouse {

class CanvasMouseTest : public openfmt::OpenFormatTest {
protected:
    // The window point of a canvas point in twips.
    QPoint At(double xTwips, double yTwips) const {
        const QPoint pixels(int(std::lround(xTwips / 15)), int(std::lround(yTwips / 15)));
        return mf->PG->mapTo(mf.data(), pixels);
    }
    QWindow* Window() const { return mf->windowHandle(); }
    // The window in front, so the widgets take the focus.
    void Activate() {
        // Made active at once: while a hidden window of its own (the progress
        // window offscreen) still has the focus, the window counts as active
        // already and the wait would not wait for an activation on its way.
        QApplication::setActiveWindow(mf);
        ASSERT_TRUE(QTest::qWaitForWindowActive(mf.data()));
    }
    void Press(double x, double y, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(Window(), button, keys, At(x, y));
        held |= button;
        QCoreApplication::processEvents();
    }
    // A move with the buttons held since the press and the keys held now
    // (QTest's own window moves carry no keys), through QTest's entry.
    void Move(double x, double y, Qt::KeyboardModifiers keys = {}) {
        const QPoint at = At(x, y);
        static int timestamp = 50'000'000;
        qt_handleMouseEvent(Window(), at, Window()->mapToGlobal(at), held, Qt::NoButton, QEvent::MouseMove, keys,
                            ++timestamp);
        QCoreApplication::processEvents();
    }
    void Release(double x, double y, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(Window(), button, keys, At(x, y));
        held &= ~button;
        QCoreApplication::processEvents();
    }
    Qt::MouseButtons held;
    // A press and its release with no move between.
    void Click(double x, double y, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton) {
        Press(x, y, keys, button);
        Release(x, y, keys, button);
    }

    static bool Selected(const QObject* box) { return designer::IsCtlSelected(box); }
    static double Prop(const QObject* box, const char* name) { return box->property(name).toDouble(); }
    // Whether the window shows bare page at canvas point (x, y).
    bool Bare(double x, double y) const { return mf->childAt(At(x, y)) == mf->Boxes.Layer(); }
};

}  // namespace canvasmouse
