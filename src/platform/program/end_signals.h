#pragma once
// SIGTERM (a shutdown or a logout), SIGHUP (the terminal or session gone)
// and SIGINT (Ctrl+C where it was started) end the program as closing its
// main window does, instead of killing it with the session's work still in
// the journal beside DATA.mdb.

#include <functional>

namespace platform {

// From now on each of those signals runs end once, from the event loop of
// the program's thread (the handler itself only writes a byte into a pipe
// that the loop watches). A second signal while end runs is dropped.
// Called once, with the application object present.
void EndOnSignals(std::function<void()> end);

}  // namespace platform
