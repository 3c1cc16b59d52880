/*
 * Each search walks a list that HeldBills fetches afresh, so two calls in a row may see different
 * bills.
 */
#include "automation/held_bill_search.h"

#include "automation/held_bills.h"

namespace automation {

HeldMatch NewestHeldMatch(const QString& format, const QString& text, const std::function<bool(qint64)>& inBox) {
    HeldMatch match;
    for (const HeldBill& bill : HeldBills(format)) {
        // match.bill starts at 0, so a bill numbered 0 never matches; once 7 has matched, a later
        // 5 is skipped before inBox is asked.
        if (bill.number <= match.bill) continue;
        for (const BillRow& row : bill.rows)
            if (row.con == text && inBox(row.cid)) {
                match = {bill.number, row.cid};
                break;
            }
    }
    return match;
}

bool IsHeldBill(const QString& format, qint64 number) { return FindHeldBill(format, number).has_value(); }

std::vector<std::pair<qint64, QString>> HeldBillContents(const QString& format, qint64 number) {
    std::vector<std::pair<qint64, QString>> contents;
    if (const std::optional<HeldBill> bill = FindHeldBill(format, number))
        for (const BillRow& row : bill->rows) contents.emplace_back(row.cid, row.con);
    return contents;
}

}  // namespace automation
