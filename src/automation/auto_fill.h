#pragma once
// The automatic contents of the open format's text boxes, filled when a
// format opens (after its remembered contents) and after printing when
// "打印后自动清空" is ticked: automatic numbers and custom-list defaults,
// today's dates and times, invoice cipher zones. A failure reaches the
// caller.
namespace automation {

// `FillAutoNumberBoxes`: the next automatic number after the newest one
// printed, and the first item of a custom list.
void FillAutoNumberBoxes();

// The automatic numbers alone: each number box shows the next number, the
// other boxes stay as they are. After bills put back and printed again,
// whose numbers the next bill must not take.
void FillAutoNumbers();

// `AutoFillBoxes`: today's year, month, day, date, or date and time in the
// format's own layout.
void AutoFillBoxes();

// `FillCipherBoxes`: a new random cipher-zone text.
void FillCipherBoxes();

}  // namespace automation
