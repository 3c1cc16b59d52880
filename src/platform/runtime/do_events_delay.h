#pragma once

namespace platform {

// `DoEventsDelay`: a short wait that keeps the windows alive: n + 1
// passes, each letting pending events run twice; n below 0 does nothing.
void DoEventsDelay(int n);

}  // namespace platform
