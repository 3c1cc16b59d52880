#pragma once
#include "automation/held_bills.h"
#include "store/format_name.h"

#include <vector>

namespace linktest {

// Bills held for their jobs, as the store gives them back to the held
// bills' reader (automation/held_bills.h) while this lives: the history,
// which reads them from the store, is not linked here.
class HeldInTest {
public:
    explicit HeldInTest(std::vector<automation::HeldBill> bills) : bills_(std::move(bills)) {
        automation::SetHeldBillsReader([this](const QString& format) {
            std::vector<automation::HeldBill> held;
            for (const automation::HeldBill& bill : bills_)
                if (store::SameFormatName(bill.format, format)) held.push_back(bill);
            return held;
        });
    }
    ~HeldInTest() { automation::SetHeldBillsReader({}); }
    HeldInTest(const HeldInTest&) = delete;
    HeldInTest& operator=(const HeldInTest&) = delete;

private:
    std::vector<automation::HeldBill> bills_;
};

}  // namespace linktest
