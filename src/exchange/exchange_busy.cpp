/*
 * Keeps one flag that the first holder sets and only its destructor clears.
 */
#include "exchange/exchange_busy.h"

#include "platform/tell/message_box.h"

namespace exchange {
namespace {
bool running = false;
}

ExchangeBusy::ExchangeBusy() {
    if (running) {
        platform::MsgBox(kExchangeBusy);
        return;
    }
    running = acquired_ = true;
}

ExchangeBusy::~ExchangeBusy() {
    // A refused holder must leave the other's slot taken.
    if (acquired_)
        running = false;
}

bool ExchangeRunning() { return running; }

}  // namespace exchange
