#include "mainwin/mf.h"
#include "mainwin/startup.h"
#include "platform/memory/heap_tuning.h"
#include "platform/printing/font_families.h"
#include "platform/program/app_identity.h"
#include "platform/program/end_program.h"
#include "platform/program/end_signals.h"
#include "platform/program/single_instance.h"
#include "store/close_database.h"
#include "store/journal_fold.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Start-up timing for bench/open_bench, and nothing else: with
// VELMORA_EXIT_WHEN_SHOWN set to the moment the benchmark started this
// process (nanoseconds since the epoch), the first pass of the event loop
// after the main window showed with its format open prints the time since
// then and ends the program without unloading the window.
void ExitWhenShownForBenchmark() {
    bool ok = false;
    const qint64 startedNs = qgetenv("VELMORA_EXIT_WHEN_SHOWN").toLongLong(&ok);
    if (!ok || startedNs <= 0)
        return;
    QTimer::singleShot(0, [startedNs] {
        const qint64 nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
        const mainwin::MF* mf = mainwin::MainForm();
        const bool shown = mf != nullptr && mf->isVisible();
        const int boxes = shown ? mf->BoxParamGrid.Rows() - mf->BoxParamGrid.FixedRows() : 0;
        std::printf("shown %d boxes %d after %.1f ms\n", shown ? 1 : 0, boxes, (nowNs - startedNs) / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(shown ? 0 : 1);
    });
}

// An end by exit() that no close precedes: Qt's own when the X connection
// is lost (a logout that takes the display first) ends the program from
// inside the event loop. The session's work goes into DATA.mdb even so; after
// an ordinary end the store is closed already and this does nothing.
void CloseDatabaseAtExit() {
    store::WaitForJournalFold();
    store::CloseDatabase();
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeepFreedMemory();
    QApplication app(argc, argv);
    platform::InitApplicationIdentity();
    mainwin::InstallQtTranslations();
    platform::InstallFontSubstitutions();
    platform::EndOnSignals(&mainwin::EndAsClosed);
    mainwin::StartResult start;
    {
        const platform::StartUpUnderWay startUp;
        start = mainwin::Main(&mainwin::ShowMainWindow);
    }
    if (!start.keepRunning) {
        // A start that ended with a message may have written (the schema
        // brought up to date) before it stopped.
        store::CloseDatabase();
        return start.exitCode;
    }
    // After the store's first use: its connection then outlives this.
    std::atexit(&CloseDatabaseAtExit);
    store::FoldJournalAfterWrites();
    int exitCode = 0;
    // The main window was closed while the start-up still waited in it.
    if (!platform::ProgramEnded()) {
        ExitWhenShownForBenchmark();
        exitCode = app.exec();
    }
    // A main window closed inside a wait stayed for the code of that wait;
    // every wait has returned now, and it goes before the application.
    mainwin::DeleteMainWindow();
    // The session's work into DATA.mdb itself, while this copy still holds
    // the instance lock: the file the clerk backs up is then the whole
    // store, without its journal.
    store::WaitForJournalFold();
    store::CloseDatabase();
    return exitCode;
}
