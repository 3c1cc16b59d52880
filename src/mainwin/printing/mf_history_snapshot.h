#pragma once
// The bill the input boxes of the canvas hold now, read once: what a print
// job draws and what `SaveHistory` files afterwards, so that both see the
// same values.
#include "history/save_history.h"

namespace mainwin {

// `BillSnapshot`: every text, check and picture box of the open format (as
// its document holds them) that holds something, kind by kind in
// `BoxIndex` order, with its `GetCtlID` and its content as the history
// keeps it (`GetCtlValue`: text unchanged, "1" ticked or "2"
// greyed, the picture's `LinkItem`). Lines and labels hold no content. A
// box whose row gives no identity makes the snapshot throw: filing the
// bill without it would store it in part.
history::BillRows BillSnapshot();

}  // namespace mainwin
