#pragma once
// Ending the program once its main window has unloaded. The main window
// may close while the program waits inside one of its own event loops (the
// format list at the first start, before the application's loop has even
// begun); the program ends all the same, and no window it leaves open
// keeps it running.

namespace platform {

// Ends every event loop now running, waits nested in the application's
// loop included, and makes any loop entered later return at once. Called
// by the main window once its unload has run. True when loops were running:
// the code of each wait then goes on after this returns, as the loops
// unwind, and must find its windows still there.
bool EndProgram();

// True once EndProgram has ended the loops: the start-up then enters no
// event loop, and no message box shows.
bool ProgramEnded();

}  // namespace platform
