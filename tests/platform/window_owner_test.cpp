// Who owns the windows the libraries show: the main window by default, a
// modal window in front for the work it runs, the active window for a box;
// nothing once the main window has gone.
#include "platform/window_owner.h"

#include "platform/window_helpers.h"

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
// another's becomes one with the buttons it had; a dialog keeps its own.
TEST(WindowOwner, AnOwnedPlainWindowBecomesADialogWithItsButtons) {
    QWidget main;
    auto* plain = new QWidget;
    auto* dialog = new QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    platform::OwnWindow(plain, &main);
    platform::OwnWindow(dialog, &main);
    for (QWidget* w : {plain, dialog}) {
        EXPECT_EQ(w->parentWidget(), &main);
        EXPECT_EQ(w->windowType(), Qt::Dialog);
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }
    EXPECT_TRUE(plain->windowFlags().testFlags(Qt::WindowMinMaxButtonsHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

}  // namespace
