#pragma once
// Ending the program once its main window has unloaded. The main window
// may close while the program waits inside one of its own event loops (the
// format list at the first start, before the application's loop has even
// begun) or while the start-up pumps events between its steps; the program
// ends all the same, and no window it leaves open keeps it running.

namespace platform {

// The program's start-up, before the application's loop begins: held by
// main() around it. A main window closed while it is under way ends the
// program even from a pump of events outside every loop, and the start-up
// code that goes on under the close finds its windows still there.
class StartUpUnderWay {
public:
    StartUpUnderWay();
    ~StartUpUnderWay();
    StartUpUnderWay(const StartUpUnderWay&) = delete;
    StartUpUnderWay& operator=(const StartUpUnderWay&) = delete;
};

// Ends every event loop now running, waits nested in the application's
// loop included, and makes any loop entered later return at once. Called
// by the main window once its unload has run. True when code still runs
// under the close (a wait whose loop now ends, or the start-up): it goes on
// after this returns, as the loops unwind, and must find its windows
// still there.
bool EndProgram();

// True once EndProgram has ended the loops: the start-up then enters no
// event loop, and no message box shows.
bool ProgramEnded();

// From now on no message box shows and every question is answered No:
// the program is ending on a signal, with nobody to answer (a shutdown).
void EndWithoutQuestions();
bool EndingWithoutQuestions();

}  // namespace platform
