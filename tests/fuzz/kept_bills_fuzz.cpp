// The bills kept at close are read back from DATA.mdb, a file outside the
// program's hands: any text gives bills whose numbers are bill numbers and
// whose rows name boxes, or none, and what is read is written back and
// read again unchanged.
#include "history/kept_bills_text.h"

#include "store/format_value_limits.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool Sound(const automation::HeldBill& bill) {
    if (bill.number < 1 || bill.number > 2147483647 || bill.format.isEmpty()) return false;
    for (const automation::BillRow& row : bill.rows)
        if (row.cid < 1 || row.cid > store::kMaxLinkId) return false;
    return true;
}

bool Same(const std::vector<automation::HeldBill>& a, const std::vector<automation::HeldBill>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].format != b[i].format || a[i].number != b[i].number || a[i].rows.size() != b[i].rows.size())
            return false;
        for (std::size_t r = 0; r < a[i].rows.size(); ++r)
            if (a[i].rows[r].cid != b[i].rows[r].cid || a[i].rows[r].con != b[i].rows[r].con) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::vector<automation::HeldBill> bills = history::ReadKeptBills(text);
    for (const automation::HeldBill& bill : bills)
        if (!Sound(bill)) std::abort();
    if (!Same(history::ReadKeptBills(history::KeptBillsText(bills)), bills)) std::abort();
    return 0;
}
