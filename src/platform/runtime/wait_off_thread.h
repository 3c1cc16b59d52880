#pragma once
// A wait on another process must not hold the user-interface thread: the
// work runs on a thread of its own while the calling thread runs its
// events, so the progress window stays drawn and its close is seen.
#include <atomic>
#include <functional>

namespace platform {

// Runs work and returns once it has ended. With cancelled given (and an
// application whose thread this is), work runs on a thread of its own while
// this one runs its events and asks cancelled a few times a second; once it
// says yes, stop is set, and work is to end soon. Without, work runs here.
// True when cancelled said yes.
bool WaitOffThread(const std::function<void(const std::atomic<bool>& stop)>& work,
                   const std::function<bool()>& cancelled = {});

}  // namespace platform
