/*
 * Keeps one process-wide reader and calls it anew for each query, filtering the returned list;
 * nothing is cached.
 */
#include "automation/held_bills.h"

#include <algorithm>

namespace automation {
namespace {

HeldBillsReader& Reader() {
    static HeldBillsReader reader;
    return reader;
}

}  // namespace

void SetHeldBillsReader(HeldBillsReader reader) { Reader() = std::move(reader); }

std::vector<HeldBill> HeldBills(const QString& format) {
    // Calling an empty std::function would throw, so without a reader the list is empty.
    return Reader() ? Reader()(format) : std::vector<HeldBill>{};
}

std::optional<HeldBill> FindHeldBill(const QString& format, qint64 number) {
    // The list is this loop's own temporary, so the match can be moved out instead of copied.
    for (HeldBill& bill : HeldBills(format))
        if (bill.number == number) return std::move(bill);
    return std::nullopt;
}

qint64 HighestHeldNumber(const QString& format) {
    qint64 highest = 0;
    for (const HeldBill& bill : HeldBills(format))
        highest = std::max(highest, bill.number);
    return highest;
}

std::vector<std::pair<qint64, QString>> HeldBoxContents(const QString& format, qint64 cid) {
    std::vector<std::pair<qint64, QString>> contents;
    for (const HeldBill& bill : HeldBills(format))
        for (const BillRow& row : bill.rows)
            if (row.cid == cid && !row.con.isEmpty()) contents.emplace_back(bill.number, row.con);
    // std::sort is not stable: rows sharing a bill number may come out in either order.
    std::sort(contents.begin(), contents.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return contents;
}

}  // namespace automation
