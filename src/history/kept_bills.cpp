#include "history/kept_bills.h"

#include "automation/held_bills.h"
#include "history/kept_bills_text.h"
#include "store/db_operate.h"
#include "store/format_name.h"
#include "store/settings_table.h"

#include <algorithm>
#include <vector>

namespace history {
namespace {

qint64 HighestFiledNumber(const QString& fmt) {
    store::Recordset rs = store::OpenRs(QStringLiteral("SELECT MAX(ID) FROM 历史 WHERE Fmt=?"), {fmt});
    return rs.Eof() ? 0 : rs.Field(0).toLongLong();
}

bool SameBill(const automation::HeldBill& a, const automation::HeldBill& b) {
    return a.number == b.number && store::SameFormatName(a.format, b.format);
}

// A bill of a format gone (deleted, renamed) numbers nothing any more.
bool Passed(const automation::HeldBill& bill) {
    return bill.number <= HighestFiledNumber(bill.format) || !store::FormatHasRows(bill.format);
}

}  // namespace

const QString kKeptBillsKey = QStringLiteral("留在打印队列中的单据");

void KeepHeldBills() {
    std::vector<automation::HeldBill> kept = ReadKeptBills(store::GetParam(kKeptBillsKey));
    const std::size_t before = kept.size();
    for (const automation::HeldBill& bill : automation::HeldBills())
        if (std::none_of(kept.begin(), kept.end(), [&](const automation::HeldBill& k) { return SameBill(k, bill); }))
            kept.push_back(bill);
    if (kept.size() != before) store::SetParam(kKeptBillsKey, KeptBillsText(kept));
}

void HoldKeptBills() {
    const QString stored = store::GetParam(kKeptBillsKey);
    std::vector<automation::HeldBill> still = ReadKeptBills(stored);
    std::erase_if(still, Passed);
    for (const automation::HeldBill& bill : still)
        if (!automation::FindHeldBill(bill.format, bill.number)) automation::HoldBill(bill);
    // Those passed, and those refused, are forgotten.
    if (const QString text = KeptBillsText(still); text != stored) store::SetParam(kKeptBillsKey, text);
}

}  // namespace history
