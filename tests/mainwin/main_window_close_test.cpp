// Closing the main window by its title bar ends the program, whatever
// window of it is open at the time. The program itself runs, on a display
// of its own with a window manager, and is seen to end.
#include "exchange/catalogue_server_fixture.h"
#include "exchange/fmt_down.h"
#include "exchange/fmt_list.h"
#include "platform/app_identity.h"
#include "support/window_session.h"
#include "support/x_judges.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace testsupport;

// One run of the program, as the clerk starts it.
class Program {
public:
    Program() {
        process_.start(QStringLiteral(VELMORA_BINARY), {});
        EXPECT_TRUE(process_.waitForStarted(-1)) << process_.errorString().toStdString();
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(-1);
        }
    }

    bool Ended() const { return process_.state() == QProcess::NotRunning; }

    // Its window of that title once the window manager shows it; 0 when
    // the program ended first.
    quint64 Window(const QString& title) {
        QList<quint64> windows;
        WaitFor([&] { return !(windows = ManagedWindowsOf(process_.processId(), title)).isEmpty(); },
                QStringLiteral("the window “%1”").arg(title), [this] { return Ended(); });
        return windows.isEmpty() ? 0 : windows.last();
    }

    bool Shows(const QString& title) { return !ManagedWindowsOf(process_.processId(), title).isEmpty(); }

    bool Activate(quint64 window, const QString& title) {
        return testsupport::Activate(window, QStringLiteral("“%1”").arg(title), [this] { return Ended(); });
    }

    void CloseByWindowManager(quint64 window, const QString& title) {
        testsupport::CloseByWindowManager(window, QStringLiteral("“%1”").arg(title), [this] { return Ended(); });
    }

    // Waits until the program has ended. A program that stays on is the
    // fault itself: after a wait far beyond any ending it is killed and the
    // test fails, so that the cases after it still run.
    void WaitUntilEnded() {
        if (!process_.waitForFinished(kEndingWaitMs)) {
            process_.kill();
            process_.waitForFinished(-1);
            ADD_FAILURE() << "the program still ran after its main window closed";
            return;
        }
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process_.exitCode(), 0);
    }

private:
    static constexpr int kEndingWaitMs = 60'000;
    QProcess process_;
};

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

TEST(MainWindowClose, TheProgramEndsWhateverWindowOfItIsOpen) {
    RUN_IN_WINDOW_SESSION();
    // The catalogue waits for a server that never sends its list.
    const catalogue::CatalogueServer server({QStringLiteral("--hang"), QStringLiteral("/MXV/fmt.asp")});
    struct Case {
        const char* what;
        QString window;                           // open when the main window closes
        std::function<void(Program&)> openIt;     // from a first start
    };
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program program;
        c.openIt(program);
        ASSERT_NE(program.Window(c.window), 0u);
        const quint64 main = program.Window(platform::kMainCaption);
        ASSERT_NE(main, 0u);
        program.CloseByWindowManager(main, platform::kMainCaption);
        program.WaitUntilEnded();
    }
    // The next start is not taken for a copy still running.
    Program next;
    const quint64 main = next.Window(platform::kMainCaption);
    ASSERT_NE(main, 0u);
    next.CloseByWindowManager(main, platform::kMainCaption);
    next.WaitUntilEnded();
}

}  // namespace
