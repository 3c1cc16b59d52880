// The test programs that link the main window's library install the
// windows the rules show, as the program does when it starts: the progress
// window and the format chooser (store/progress_window.h,
// store/ask_sel_format.h).
#include "mainwin/store/progress_windows.h"
#include "mainwin/store/sel_format.h"

#include <gtest/gtest.h>

namespace {

class MainWindowInstalls : public testing::Environment {
public:
    void SetUp() override {
        store::InstallIndicatorWindow();
        store::InstallSelFormat();
    }
};

const testing::Environment* const kInstalls = testing::AddGlobalTestEnvironment(new MainWindowInstalls);

}  // namespace
