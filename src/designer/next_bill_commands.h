#pragma once
// What the canvas menu's "添加下一张单据" and "打印并添加单据" run: the main
// window files (and prints) the bill and starts the next one, which it
// installs while it exists (the designer knows neither the boxes, the
// history nor the printer). Unset, the items do nothing.
#include <functional>

namespace designer {

struct NextBillCommands {
    std::function<void()> addBill;          // `mAddBills_Click`
    std::function<void()> addBillAndPrint;  // `mAddBillsAndPrint_Click`
};
void SetNextBillCommands(NextBillCommands commands);

}  // namespace designer
