// Who owns the windows the libraries show: the main window by default, a
// modal window in front for the work it runs, the active window for a box;
// nothing once the main window has gone.
#include "platform/windows/window_owner.h"

#include "platform/windows/window_helpers.h"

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

// While a window's work runs (WorkFor), its progress and its boxes sit on
// it, or on a modal window in front of it; not once it is hidden (closed
// during its wait), and an inner scope gives the outer one back.
TEST(WindowOwner, TheWindowWhoseWorkRunsWhileItIsShown) {
    auto* main = new QWidget;
    platform::SetMainWindow(main);
    main->show();
    auto* catalogue = new QWidget(main, Qt::Dialog);
    auto* list = new QWidget(main, Qt::Dialog);
    catalogue->show();
    list->show();
    {
        const platform::WorkFor work(catalogue);
        EXPECT_EQ(platform::WorkOwner(), catalogue);
        EXPECT_EQ(platform::BoxOwner(), catalogue);
        {
            const platform::WorkFor inner(list);
            EXPECT_EQ(platform::WorkOwner(), list);
        }
        EXPECT_EQ(platform::WorkOwner(), catalogue);

        auto* modal = new QWidget(catalogue, Qt::Dialog);
        modal->setWindowModality(Qt::ApplicationModal);
        modal->show();
        QApplication::processEvents();
        EXPECT_EQ(platform::WorkOwner(), modal);
        EXPECT_EQ(platform::BoxOwner(), modal);
        delete modal;

        catalogue->hide();
        EXPECT_EQ(platform::WorkOwner(), main);
        EXPECT_NE(platform::BoxOwner(), catalogue);
    }
    catalogue->show();
    EXPECT_EQ(platform::WorkOwner(), main) << "the scope has ended";
    delete main;
}

// The window system names an owner only for a dialog: a plain window made
// another's becomes one with the buttons it had, no more; a dialog keeps
// its own. (Every plain window used to be given minimise and maximise.)
TEST(WindowOwner, AnOwnedWindowBecomesADialogWithTheButtonsItHad) {
    QWidget main;
    const struct {
        const char* what;
        Qt::WindowFlags flags;
        bool minMax;
    } cases[] = {
        {"plain window, Qt's own buttons", Qt::Window, true},
        {"plain window with title and close only", Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, false},
        {"dialog with title and close", Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, false},
        {"dialog with minimise and maximise",
         Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* window = new QWidget(nullptr, c.flags);
        platform::OwnWindow(window, &main);
        EXPECT_EQ(window->parentWidget(), &main);
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), c.minMax);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), c.minMax);
    }
}

}  // namespace
