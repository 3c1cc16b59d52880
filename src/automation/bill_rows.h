#pragma once
// A bill as the print history keeps it, and as it waits for its printer
// before it is filed: one row per input box.
#include <QString>
#include <QtGlobal>

#include <vector>

namespace automation {

// One box of a bill: the box's identity (`Fmt.ID`, negative for a box not
// saved yet) and its content, by kind: a text box's text unchanged (blanks
// and line breaks kept), a check box's value "1" ticked or "2" greyed, a
// picture box's `LinkItem`.
struct BillRow {
    qint64 cid = 0;
    QString con;
};
using BillRows = std::vector<BillRow>;

}  // namespace automation
