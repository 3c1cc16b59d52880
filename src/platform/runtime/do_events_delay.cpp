/*
 * Runs DoEvents in counted pairs: n = 2 makes six calls.
 */
#include "platform/runtime/do_events_delay.h"

#include "platform/runtime/vb_runtime.h"

namespace platform {

void DoEventsDelay(int n) {
    for (int pass = 0; pass <= n; ++pass) {
        DoEvents();
        DoEvents();
    }
}

}  // namespace platform
