#pragma once
// A test whose fault lives in the window system (owners, stacking, focus)
// runs as a user meets it: on an X server of its own (Xvfb) with a window
// manager (openbox). The test process starts both, runs the same test
// again in a child process on that display with Qt's xcb platform, takes
// the child's outcome as the test's, and stops both after. Without Xvfb or
// openbox the test is skipped with the reason.
//
//   TEST_F(Suite, Name) {
//       RUN_IN_WINDOW_SESSION();
//       ... the window code, run in the child only ...
//   }
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

namespace testsupport {

// The desk the child runs on: the X screen's size in device pixels and
// what the desktop sets in the environment (a scale: QT_SCALE_FACTOR).
struct WindowSessionDesk {
    QSize screen{1280, 1024};
    QList<QPair<QString, QString>> environment;
};

// True in the child that runs on the display of a window session.
bool InWindowSession();

// In the test process: the current test run again in a child on a fresh
// display with openbox; its failures (with its output) become this
// test's, its skip this test's skip.
void RunCurrentTestInWindowSession(const WindowSessionDesk& desk = {});

}  // namespace testsupport

#define RUN_IN_WINDOW_SESSION()                               \
    do {                                                      \
        if (!::testsupport::InWindowSession()) {              \
            ::testsupport::RunCurrentTestInWindowSession();   \
            return;                                           \
        }                                                     \
    } while (false)
