// Closing the main window by its title bar ends the program, whatever
// window of it is open at the time. The program itself runs, on a display
// of its own with a window manager, and is seen to end.
#include "exchange/catalogue_server_fixture.h"
#include "mainwin/exchange/fmt_down.h"
#include "mainwin/exchange/fmt_list.h"
#include "mainwin/history/stat_window.h"
#include "open_format_fixture.h"
#include "platform/program/app_identity.h"
#include "program_run.h"
#include "support/window_session.h"
#include "support/x_judges.h"

#include <QMenu>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace testsupport;

// A press of the mouse's button (1 left, 3 right) at point of an X window
// of the program, in the window's own pixels.
void ClickAt(quint64 window, QPoint point, int button = 1) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                       QString::number(point.x()), QString::number(point.y()), QStringLiteral("click"),
                       QString::number(button)});
}

// Where the program puts what the clerk clicks, in its main window's own
// pixels: measured on a main window this test makes by the same code on
// the same screen with the same format, deleted before the program runs.
struct Places {
    QPoint historyTab;
    QPoint statButton;  // "统计", on the history tab
    QPoint firstBox;
    QPoint setCtlItem;  // "设置内容框" in the box menu, from the menu's corner
};

Places MeasurePlaces() {
    constexpr int kHistoryTab = 2;
    constexpr int kStatButton = 26;
    Places places;
    auto* mf = new mainwin::MF();
    mf->Form_Load();
    mf->SST->setCurrentIndex(kHistoryTab);
    const QTabBar* tabs = mf->SST->tabBar();
    places.historyTab = tabs->mapTo(mf, tabs->tabRect(kHistoryTab).center());
    const QWidget* stat = mf->COM.at(kStatButton);
    places.statButton = stat->mapTo(mf, stat->rect().center());
    const QWidget* box = mf->TT.at(1);
    places.firstBox = box->mapTo(mf, box->rect().center());
    // The menu opens with its corner at the pointer.
    mf->SetupBoxMenu(0, false);
    QMenu* menu = designer::MenuForm().m_CtlSet;
    menu->ensurePolished();
    menu->adjustSize();
    places.setCtlItem = menu->actionGeometry(designer::MenuForm().mCtlSet).center();
    delete mf;
    designer::UnloadMenuForm();
    return places;
}

// The keys that open the format menu and choose its item at place, the
// separators not counted.
QStringList FormatMenuItem(int place) {
    QStringList keys{QStringLiteral("alt+f")};
    for (int i = 0; i < place; ++i)
        keys << QStringLiteral("Down");
    return keys << QStringLiteral("Return");
}

// From the first start: the format list closed, the main window opens a
// window of its own by the keys of its menus.
void OpenByMenu(Program& program, const QStringList& keys) {
    const quint64 list = program.Window(exchange::kFmtListCaption);
    ASSERT_NE(list, 0u);
    program.CloseByWindowManager(list, exchange::kFmtListCaption);
    WaitFor([&] { return !program.Shows(exchange::kFmtListCaption); }, QStringLiteral("the format list to close"));
    const quint64 main = program.Window(platform::kMainCaption);
    ASSERT_NE(main, 0u);
    if (program.Activate(main, platform::kMainCaption))
        PressKeys(keys);
}

constexpr int kLooksPerTry = 20;

// Clicks made while the program still reads its format are lost: the
// clerk's clicks are made again until the window of that title shows.
// Each try looks a number of times before it clicks again.
void ClickUntilShown(Program& program, const QString& title, const std::function<void(quint64 main)>& clicks) {
    const quint64 main = program.Window(platform::kMainCaption);
    ASSERT_NE(main, 0u);
    while (program.Activate(main, platform::kMainCaption)) {
        clicks(main);
        for (int look = 0; look < kLooksPerTry; ++look)
            if (program.Shows(title))
                return;
    }
}

struct Case {
    const char* what;
    QString window;                        // open when the main window closes
    std::function<void(Program&)> openIt;  // from the program's start
};

// A start of the program, the case's window opened, the main window
// closed: the program ends.
void CloseTheMainWindowWith(const Case& c) {
    SCOPED_TRACE(c.what);
    Program program;
    c.openIt(program);
    ASSERT_NE(program.Window(c.window), 0u);
    const quint64 main = program.Window(platform::kMainCaption);
    ASSERT_NE(main, 0u);
    program.CloseByWindowManager(main, platform::kMainCaption);
    program.WaitUntilEnded();
}

TEST(MainWindowClose, TheProgramEndsWhateverWindowOfItIsOpen) {
    RUN_IN_WINDOW_SESSION();
    // The catalogue waits for a server that never sends its list.
    const catalogue::CatalogueServer server({QStringLiteral("--hang"), QStringLiteral("/MXV/fmt.asp")});
    const Case cases[] = {
        {"the first start's format list", exchange::kFmtListCaption, [](Program&) {}},
        {"the format list from the menu", exchange::kFmtListCaption,
         [](Program& program) { OpenByMenu(program, FormatMenuItem(4)); }},
        {"the catalogue waiting for the server", exchange::kFmtDownCaption,
         [&server](Program& program) {
             OpenByMenu(program, FormatMenuItem(7));
             WaitFor([&] { return server.Requests(QStringLiteral("/MXV/fmt.asp")) > 0; },
                     QStringLiteral("the catalogue to ask the server"), [&] { return program.Ended(); });
         }},
    };
    for (const Case& c : cases)
        CloseTheMainWindowWith(c);
    // A format of the clerk's own, open at every start from here on.
    const QString bill = QStringLiteral("关闭测试单");
    ASSERT_TRUE(store::EnsureDatabase());
    openfmt::WriteFormat(bill, openfmt::TextBoxes(2));
    store::WriteProgramState(bill, QString());
    const Places places = MeasurePlaces();
    const Case ownCases[] = {
        {"the statistics window", mainwin::StatWindow::kCaption,
         [&places](Program& program) {
             ClickUntilShown(program, mainwin::StatWindow::kCaption, [&places](quint64 main) {
                 ClickAt(main, places.historyTab);
                 ClickAt(main, places.statButton);
             });
         }},
        {"a property dialog", QStringLiteral("添加/修改控件"),
         [&places](Program& program) {
             ClickUntilShown(program, QStringLiteral("添加/修改控件"), [&places](quint64 main) {
                 ClickAt(main, places.firstBox, 3);
                 ClickAt(main, places.firstBox + places.setCtlItem);
             });
         }},
    };
    for (const Case& c : ownCases)
        CloseTheMainWindowWith(c);
    // The next start is not taken for a copy still running: it shows its
    // main window (and is killed with its Program).
    Program next;
    EXPECT_NE(next.Window(platform::kMainCaption), 0u);
}

}  // namespace
