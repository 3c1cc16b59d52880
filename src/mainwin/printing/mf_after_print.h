#pragma once
// What follows a bill printed from the bill tab: the history grid marked
// stale, the next page of a multi-page format, and, when the set is
// through, the bill cleared and its automatic contents made anew.
#include <QString>

namespace mainwin {

// `JumpToNextPage` on the main window: "多页自动跳转" (`mPagesAutoJump`)
// of the open format decides, and a page opens with `OpenFmt`(name, not
// forced). False only when the next higher page was opened. A database
// failure throws DbError.
bool JumpToNextPage(const QString& format);

// Steps 4-6 of printing the bill shown, once `PrintBill` printed it or
// left it waiting in its queue (numbered as printed, held_bills.h):
// `MSF`(2).Tag = "" (the history reloads when next shown); then
// `JumpToNextPage`(`LFMT`(0)); when no later page opened and
// "打印后自动清空" (`mClearAfterPrint`) is ticked (on the format open by
// then), `菜单.mClearCtl_Click`, `FillAutoNumberBoxes`, `AutoFillBoxes`
// and `FillCipherBoxes`, in this order. A page list that cannot be read
// counts as no later page, with a warning; a failing clear or fill is
// skipped with a warning and the next one runs.
void AfterBillPrinted();

// The order of the automatic fills of a fresh bill: after a print from the
// bill tab the numbers come first, after the canvas menu's commands the
// dates.
enum class RefillOrder { kNumbersFirst, kDatesFirst };

// A fresh bill on the format open now: `菜单.mClearCtl_Click`, then
// `FillAutoNumberBoxes` and `AutoFillBoxes` in the order asked, then
// `FillCipherBoxes`. A failing clear or fill is skipped with a warning and
// the next one runs.
void ClearAndRefill(RefillOrder order);

}  // namespace mainwin
