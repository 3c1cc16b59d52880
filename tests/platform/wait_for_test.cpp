// The tests' wait for the window system ends with a message, not the test
// runner's kill, when what it waits for can no longer come.
#include "support/x_judges.h"

#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

QWidget* g_closed = nullptr;

TEST(WaitForTest, AWaitThatCanNoLongerEndFailsSayingWhatItWaitedFor) {
    EXPECT_NONFATAL_FAILURE(testsupport::WaitFor([] { return false; }, QStringLiteral("the moon"), [] { return true; }),
                            "gave up waiting for the moon: it can no longer come");
    QWidget closed;
    closed.setWindowTitle(QStringLiteral("收据"));
    g_closed = &closed;  // never shown
    EXPECT_NONFATAL_FAILURE(testsupport::WaitUntilManaged(g_closed), "the window manager to manage “收据”");
    g_closed = nullptr;
    EXPECT_TRUE(testsupport::WaitFor([] { return true; }, QStringLiteral("nothing")));
}

}  // namespace
