// Shared main of the test executables: fresh folders first (Qt reads the
// XDG variables when asked for a path), then a headless QApplication so
// that widget tests and core tests run alike.
#include "platform/program/app_identity.h"
#include "platform/windows/box_windows.h"
#include "support/fresh_dirs.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (const char* tmp = std::getenv("TMPDIR"))
        ::setenv("VELMORA_TEST_TMP_BASE", tmp, 0);
    testsupport::MakeFreshDirs();
    // Workbooks are read by the helper of this build, which lives beside
    // the program, not beside the tests.
    ::setenv("VELMORA_XLS_READER", VELMORA_XLS_READER, 0);
    QApplication app(argc, argv);
    platform::InitApplicationIdentity();
    // The boxes' windows, as the program installs them: a box answered by
    // a test's handler still belongs to its owner window.
    platform::InstallBoxWindows();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
