#pragma once
// The canvas menu's commands that finish the bill on the canvas and start
// the next one: "添加下一张单据" files it, "打印并添加单据" prints and files
// it. The next bill is the same one cleared (the selected boxes, or all)
// with its dates, automatic numbers and cipher zones made anew, and the
// history grid marked stale.
namespace mainwin {

// `mAddBills_Click`: the bill filed under the open format (`SaveHistory`),
// then the next one started. A bill the history does not take stays on
// the canvas as it is, and the user is told (kBillNotFiled). A bill with
// nothing in it takes no number; the next one starts all the same.
void AddNextBill();

// `mAddBillsAndPrint_Click`: `PrintBill`(True, True), a print command like
// the print button; the next bill starts only when the bill was printed
// and filed. A cancelled printer choice, a failed print or a bill printed
// but not filed (both told by the print) leave the bill as it is. Does
// nothing while another print command runs.
void AddBillAndPrint();

// What the user is told when "添加下一张单据" could not file the bill.
inline constexpr const char* kBillNotFiled = "单据未能存入历史记录，内容保持不变！";

}  // namespace mainwin
