#include "mainwin/mf.h"
#include "mainwin/startup.h"
#include "platform/app_identity.h"
#include "platform/end_program.h"
#include "platform/font_families.h"
#include "platform/heap_tuning.h"
#include "platform/single_instance.h"
#include "store/close_database.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>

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

}  // namespace

int main(int argc, char** argv) {
    platform::KeepFreedMemory();
    QApplication app(argc, argv);
    platform::InitApplicationIdentity();
    mainwin::InstallQtTranslations();
    platform::InstallFontSubstitutions();
    mainwin::StartResult start = mainwin::Main(&mainwin::ShowMainWindow);
    if (!start.keepRunning) {
        // A start that ended with a message may have written (the schema
        // brought up to date) before it stopped.
        store::CloseDatabase();
        return start.exitCode;
    }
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
    store::CloseDatabase();
    return exitCode;
}
