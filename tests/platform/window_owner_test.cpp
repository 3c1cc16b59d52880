// Who owns the windows the libraries show: the main window by default, a
// modal window in front for the work it runs, the active window for a box;
// nothing once the main window has gone.
#include "platform/window_owner.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WindowOwner, MainWindowUnlessAModalOrActiveWindowIsInFront) {
    auto* main = new QWidget;
    platform::SetMainWindow(main);
    main->show();
    // Offscreen no window is active until one asks: the program is not the
    // active one, and a box still sits on the main window.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(platform::BoxOwner(), main);
    EXPECT_EQ(platform::WorkOwner(), main);

    auto* modal = new QWidget(main, Qt::Dialog);
    modal->setWindowModality(Qt::WindowModal);
    modal->show();
    modal->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(platform::WorkOwner(), modal) << "a read the modal window runs shows its progress over it";
    EXPECT_EQ(platform::BoxOwner(), modal);
    modal->close();
    QApplication::processEvents();
    EXPECT_EQ(platform::WorkOwner(), main);

    delete main;
    EXPECT_EQ(platform::MainWindow(), nullptr);
    EXPECT_EQ(platform::WorkOwner(), nullptr);
}

}  // namespace
