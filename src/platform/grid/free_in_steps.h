#pragma once
// The texts of a long list freed a step at a time between the window's
// events: dropping a history list of a million bills frees twenty million
// texts, seconds of the window's time at once. (Freed on another thread,
// they held the heap's lock against the window's own allocations.)
#include <QString>
#include <QVector>

namespace platform {

// Lets go of texts: at once without an application, else some hundred
// thousand at each turn of the event loop, and the freed memory goes back
// to the system after the last.
void FreeInSteps(QVector<QString>&& texts);

// Frees at once whatever still waits (benchmarks and tests read the memory
// held after it).
void WaitUntilFreed();

}  // namespace platform
