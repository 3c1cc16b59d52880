#include "automation/held_bills.h"

#include "store/format_name.h"

#include <algorithm>

namespace automation {
namespace {

// A handful at most: a clerk lets few jobs wait at once.
std::vector<HeldBill>& Held() {
    static std::vector<HeldBill> bills;
    return bills;
}

HeldBill* Find(const QString& format, qint64 number) {
    for (HeldBill& bill : Held())
        if (store::SameFormatName(bill.format, format) && bill.number == number) return &bill;
    return nullptr;
}

}  // namespace

const HeldBill* FindHeldBill(const QString& format, qint64 number) { return Find(format, number); }

// A number is held once: held again (its gap), it takes the new bill.
void HoldBill(HeldBill bill) {
    if (HeldBill* held = Find(bill.format, bill.number))
        *held = std::move(bill);
    else
        Held().push_back(std::move(bill));
}

void ReleaseHeldBill(const QString& format, qint64 number) {
    if (HeldBill* bill = Find(format, number)) {
        bill->rows.clear();
        bill->queue.clear();
        bill->job = 0;
    }
}

void ForgetHeldBill(const QString& format, qint64 number) {
    std::erase_if(Held(), [&](const HeldBill& bill) { return store::SameFormatName(bill.format, format) && bill.number == number; });
}

void DropHeldBillJob(const QString& format, qint64 number) {
    if (HeldBill* bill = Find(format, number)) bill->job = 0;
}

void RenameHeldBills(const QString& oldName, const QString& newName) {
    for (HeldBill& bill : Held())
        if (store::SameFormatName(bill.format, oldName)) bill.format = newName;
}

const std::vector<HeldBill>& HeldBills() { return Held(); }

void ReleaseAllHeldBills() { Held().clear(); }

qint64 HighestHeldNumber(const QString& format) {
    qint64 highest = 0;
    for (const HeldBill& bill : Held())
        if (store::SameFormatName(bill.format, format))
            highest = std::max(highest, bill.number);
    return highest;
}

std::vector<std::pair<qint64, QString>> HeldBoxContents(const QString& format, qint64 cid) {
    std::vector<std::pair<qint64, QString>> contents;
    for (const HeldBill& bill : Held()) {
        if (!store::SameFormatName(bill.format, format)) continue;
        for (const BillRow& row : bill.rows)
            if (row.cid == cid && !row.con.isEmpty()) contents.emplace_back(bill.number, row.con);
    }
    std::sort(contents.begin(), contents.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return contents;
}

}  // namespace automation
